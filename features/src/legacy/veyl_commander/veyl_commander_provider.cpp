#include "veyl_commander_provider.h"

#include "konflikt_text.h"

#include "legacy/compat/ruduvuza.h"

#include "async/veyl_detach.h"
#include "dispatch/planner_data.h"
#include "dispatch/planner_service.h"
#include "dispatch/qualification_basis.h"
#include "errors/failure_text.h"

#include <QDebug>
#include <QPointer>

namespace veyl::veyl_commander {

using dispatch::TrainRun;
using personnel_file::TrainDriver;

namespace {

void providerLog(const QString& text)
{
    qDebug().noquote() << QStringLiteral("VeylCommanderProvider: ") + text;
}

} // namespace

PlanerQuellen planerQuellen(const compat::Ruduvuza& basis)
{
    PlanerQuellen quellen;
    quellen.fahrten = [basis](QString tenantId, DateTime start, DateTime ende) {
        dispatch::PlannerService service(basis.speicher(), basis.sessions());
        return service.getTrainRunsForRange(std::move(tenantId), start, ende);
    };
    quellen.tage = [basis](QStringList userIds, DateTime start, DateTime ende) {
        dispatch::PlannerData daten(basis.speicher(), basis.sessions());
        return daten.tageAllerLaufend(std::move(userIds), start, ende);
    };
    quellen.tauglichkeit = [basis] {
        return dispatch::EinsatzQualifikation::tauglichkeitAusStammLaden(basis.speicher(), basis.sessions());
    };
    quellen.qualiGrund = [basis](QList<TrainDriver> drivers, QMap<QString, DateTime> fitness) {
        std::optional<QMap<QString, DateTime>> medizinisch(std::move(fitness));
        return dispatch::EinsatzQualifikation::einsatzQualiGrundLaden(basis.speicher(), basis.sessions(),
                                                                       std::move(drivers), std::move(medizinisch));
    };
    quellen.stationen = [] { return data_files::OperatingPoints::load(); };
    quellen.uhr = &DateTime::now;
    return quellen;
}

VeylCommanderProvider::VeylCommanderProvider(PlanerQuellen quellen, QObject* parent)
    : QObject(parent), m_quellen(std::move(quellen))
{
}

VeylCommanderProvider::~VeylCommanderProvider()
{
    // Late deliveries of the reads find the load number changed.
    ++m_ladung;
}

void VeylCommanderProvider::init()
{
    if (!m_stations.isEmpty())
        return;
    m_isLoadingStations = true;
    Q_EMIT changed();
    try {
        m_stations = m_quellen.stationen();
    } catch (...) {
        providerLog(QStringLiteral("Error loading station data: ") + veylFailureText(std::current_exception()));
    }
    m_isLoadingStations = false;
    Q_EMIT changed();
}

std::optional<QMap<QString, DateTime>> VeylCommanderProvider::tauglichkeitFuer(const QString& tenantId) const
{
    if (m_fitnessTenantId && *m_fitnessTenantId == tenantId)
        return m_fitnessByPerson;
    return std::nullopt;
}

std::optional<QString> VeylCommanderProvider::langname(const QString& code) const
{
    return veyl_commander::langname(m_stations, code);
}

void VeylCommanderProvider::updateDateRange(QString tenantId, DateTime start, DateTime ende, QList<TrainDriver> drivers)
{
    qualiLaden(tenantId, drivers);

    if (m_hasRunSubscription && m_tenantId == tenantId && m_rangeStart == start && m_rangeEnd == ende) {
        // The same window: the merged runs are checked with the new drivers.
        // Checking the runs as read would lose the reports merged into them.
        m_conflicts = pruefen(m_mergedRuns, drivers);
        Q_EMIT changed();
        return;
    }

    m_tenantId = tenantId;
    m_rangeStart = start;
    m_rangeEnd = ende;
    m_isLoading = true;
    const quint64 ladung = ++m_ladung;
    m_runSubscription.cancel();
    m_daySubscription.cancel();
    Q_EMIT changed();

    QPointer<VeylCommanderProvider> self(this);
    const auto aktuell = [self, ladung] { return self && self->m_ladung == ladung; };

    VeylStream<dispatch::TrainRunRange> fahrten;
    try {
        fahrten = m_quellen.fahrten(tenantId, start, ende);
    } catch (...) {
        const std::exception_ptr fehler = std::current_exception();
        fahrten = VeylStream<dispatch::TrainRunRange>(
            [fehler](VeylStream<dispatch::TrainRunRange>::OnData, VeylStream<dispatch::TrainRunRange>::OnError onError) {
                onError(fehler);
                return VeylSubscription();
            });
    }
    m_hasRunSubscription = true;
    m_runSubscription = fahrten.listen(
        [self, aktuell, drivers](const dispatch::TrainRunRange& range) {
            if (aktuell())
                self->runsDelivered(range, drivers);
        },
        [self, aktuell](std::exception_ptr fehler) {
            if (!aktuell())
                return;
            providerLog(QStringLiteral("train_runs nicht lesbar: ") + veylFailureText(fehler));
            self->m_isLoading = false;
            Q_EMIT self->changed();
        });
    if (!aktuell())
        return;

    QStringList konten;
    for (const TrainDriver& fahrer : drivers)
        konten.append(fahrer.firebaseUserId);
    const auto tageFehler = [self, aktuell, drivers](std::exception_ptr fehler) {
        if (!aktuell())
            return;
        providerLog(QStringLiteral("dailyEntries nicht lesbar: ") + veylFailureText(fehler));
        self->m_reportedRuns.clear();
        self->m_reportLinks.clear();
        self->m_unreadableDays.clear();
        self->recalculate(drivers);
    };
    VeylStream<QList<dispatch::PlannerDay>> tage;
    try {
        tage = m_quellen.tage(konten, start, ende);
    } catch (...) {
        tageFehler(std::current_exception());
        return;
    }
    m_daySubscription = tage.listen(
        [self, aktuell, drivers](const QList<dispatch::PlannerDay>& days) {
            if (aktuell())
                self->daysDelivered(days, drivers);
        },
        tageFehler);
}

void VeylCommanderProvider::runsDelivered(const dispatch::TrainRunRange& range, const QList<TrainDriver>& drivers)
{
    m_plannedRuns.assign(range.runs.begin(), range.runs.end());
    m_unreadableRuns = range.unreadableCount;
    m_isLoading = false;
    recalculate(drivers);
}

void VeylCommanderProvider::daysDelivered(const QList<dispatch::PlannerDay>& days, const QList<TrainDriver>& drivers)
{
    GemeldeteFahrten gemeldet = gemeldeteFahrten(days, m_quellen.uhr());
    m_reportedRuns = std::move(gemeldet.fahrten);
    m_reportLinks = std::move(gemeldet.verweise);
    m_unreadableDays = std::move(gemeldet.unlesbareTage);
    recalculate(drivers);
}

void VeylCommanderProvider::recalculate(const QList<TrainDriver>& drivers)
{
    m_mergedRuns = zusammenfuehren(m_plannedRuns, m_reportedRuns, drivers, m_quellen.uhr(), m_reportLinks);
    m_conflicts = pruefen(m_mergedRuns, drivers);
    Q_EMIT changed();
}

std::vector<dispatch::ConflictRecord> VeylCommanderProvider::pruefen(const std::vector<TrainRun>& runs,
                                                                     const QList<TrainDriver>& drivers) const
{
    dispatch::ConflictCheck check;
    check.qualifikation = m_qualificationBasis ? &*m_qualificationBasis : nullptr;
    check.heute = m_quellen.uhr();
    const QList<data_files::OperatingPoint> stationen = m_stations;
    check.langname = [stationen](const QString& code) { return veyl_commander::langname(stationen, code); };
    check.qualiMessage = germanQualiMessage();
    return dispatch::ConflictEngine::checkConflicts(runs, drivers, check);
}

void VeylCommanderProvider::qualiLaden(const QString& tenantId, const QList<TrainDriver>& drivers)
{
    const QString schluessel = qualiSchluessel(tenantId, drivers);
    m_drivers = drivers;
    if (m_qualificationKey == schluessel)
        return;
    m_qualificationKey = schluessel;
    detach(qualiLadenLaeuft(schluessel, tenantId, drivers), this, QStringLiteral("VeylCommanderProvider: Qualifikation"));
}

// Coroutines here follow core/src/async/README.md#coroutine-rules.
QCoro::Task<void> VeylCommanderProvider::qualiLadenLaeuft(QString schluessel, QString tenantId,
                                                          QList<TrainDriver> drivers)
{
    QPointer<VeylCommanderProvider> self(this);
    const auto tauglichkeit = m_quellen.tauglichkeit;
    const auto qualiGrund = m_quellen.qualiGrund;
    QCoro::Task<QMap<QString, DateTime>> fitnessLaden = tauglichkeit();
    const QMap<QString, DateTime> fitness = co_await std::move(fitnessLaden);
    if (!self || self->m_qualificationKey != schluessel)
        co_return;
    if (!fitness.isEmpty()) {
        self->m_fitnessByPerson = fitness;
        self->m_fitnessTenantId = tenantId;
    }
    QCoro::Task<staff::EinsatzQualiGrund> grundLaden = qualiGrund(drivers, fitness);
    const staff::EinsatzQualiGrund grund = co_await std::move(grundLaden);
    if (!self || self->m_qualificationKey != schluessel)
        co_return;
    self->m_qualificationBasis = grund;
    self->m_conflicts = self->pruefen(self->m_mergedRuns, self->m_drivers);
    Q_EMIT self->changed();
}

} // namespace veyl::veyl_commander
