#include "tf_vorschlag.h"

#include "legacy/compat/ruduvuza.h"
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"

#include "dispatch/planner_service.h"
#include "errors/failure_text.h"
#include "identity/identity.h"
#include "roster_admin/dienstplan_warnungen.h"
#include "staff/train_driver.h"

#include <QDebug>
#include <QSet>

#include <algorithm>

namespace veyl::veyl_commander {

using personnel_file::TrainDriver;
using staff::AssignmentHintTier;

namespace {

void vorschlagLog(const QString& text)
{
    qDebug().noquote() << QStringLiteral("Vorschlag: ") + text;
}

int vorschlagStufe(const AssignmentCandidate& c, AssignmentHintTier tier)
{
    if (tier == AssignmentHintTier::availability) {
        if (!c.available())
            return 2;
        return c.hasTier(tier) ? 1 : 0;
    }
    return c.hasTier(tier) ? 1 : 0;
}

DateTime vorschlagTag(const QDate& d)
{
    return DateTime::local(d.year(), d.month(), d.day());
}

std::optional<VeylMap> vorschlagDokument(const std::optional<VorschlagTage>& tage, const QDate& d)
{
    if (!tage)
        return std::nullopt;
    const auto it = tage->find(dayKeyOf(d));
    if (it == tage->end())
        return std::nullopt;
    return it->second;
}

} // namespace

bool AssignmentCandidate::hasTier(AssignmentHintTier tier) const
{
    return std::any_of(hints.begin(), hints.end(), [tier](const auto& h) { return h && h->tier() == tier; });
}

bool AssignmentCandidate::available() const
{
    return std::none_of(hints.begin(), hints.end(), [](const auto& h) { return h && h->excludes(); });
}

QString AssignmentCandidate::toString() const
{
    QStringList texte;
    for (const auto& h : hints)
        texte.append(h ? h->toString() : QStringLiteral("null"));
    return QStringLiteral("AssignmentCandidate(") + id + QStringLiteral(", [") + texte.join(QStringLiteral(", "))
           + QStringLiteral("])");
}

int AssignmentRanking::compare(const AssignmentCandidate& a, const AssignmentCandidate& b)
{
    for (const AssignmentHintTier tier : {AssignmentHintTier::availability, AssignmentHintTier::workingTime,
                                          AssignmentHintTier::qualification, AssignmentHintTier::evu}) {
        const int d = vorschlagStufe(a, tier) - vorschlagStufe(b, tier);
        if (d != 0)
            return d;
    }
    if (a.monthHours != b.monthHours) {
        if (!a.monthHours)
            return 1;
        if (!b.monthHours)
            return -1;
        return *a.monthHours < *b.monthHours ? -1 : 1;
    }
    const int n = a.name.toLower().compare(b.name.toLower());
    if (n != 0)
        return n;
    return a.id.compare(b.id);
}

QList<AssignmentCandidate> AssignmentRanking::rank(QList<AssignmentCandidate> candidates)
{
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const AssignmentCandidate& a, const AssignmentCandidate& b) { return compare(a, b) < 0; });
    return candidates;
}

Duration TfVorschlagLader::monatsArbeitszeit(const std::optional<VorschlagTage>& tage, const DateTime& erster,
                                             const DateTime& letzter)
{
    Duration summe = Duration::zero();
    if (!tage)
        return summe;
    const QDate ende = letzter.date();
    for (QDate d = erster.date(); d <= ende; d = d.addDays(1)) {
        const auto it = tage->find(dayKeyOf(d));
        if (it == tage->end())
            continue;
        const DateTime tag = vorschlagTag(d);
        summe += roster_admin::WarnTag::ausRoh(it->second, tag).arbeitstagZahlen().worked;
    }
    return summe;
}

// Coroutines below follow core/src/async/README.md#coroutine-rules.

QCoro::Task<QList<TfVorschlag>> TfVorschlagLader::laden(QList<TrainDriver> drivers, std::optional<QString> excluded,
                                                        dispatch::TrainRun run) const
{
    const compat::Ruduvuza basis;
    const std::optional<VeylSession> sitzung = basis.sitzung();
    if (!sitzung)
        co_return QList<TfVorschlag>();

    QList<TrainDriver> kandidaten;
    for (const TrainDriver& d : drivers) {
        if (d.firebaseUserId.trimmed().isEmpty())
            continue;
        if (excluded && (d.id == *excluded || d.firebaseUserId == *excluded))
            continue;
        kandidaten.append(d);
    }
    if (kandidaten.isEmpty())
        co_return QList<TfVorschlag>();

    const QDate planTag = run.scheduledDeparture.toLocal().date();
    const QDate vortag = planTag.addDays(-1);
    const QDate folgetag = planTag.addDays(1);
    const QDate monatsAnfang(planTag.year(), planTag.month(), 1);
    const QDate monatsEnde(planTag.year(), planTag.month(), planTag.daysInMonth());
    const QDate vonTag = std::min(vortag, monatsAnfang);
    const QDate bisTag = std::max(folgetag, monatsEnde);

    QStringList uids;
    for (const TrainDriver& d : kandidaten)
        uids.append(d.firebaseUserId.trimmed());

    const legacy::roster_admin::DienstplanVerwaltungDaten daten(basis);
    const DateTime von = vorschlagTag(vonTag);
    const DateTime bis = vorschlagTag(bisTag);
    auto tageLesen = daten.tageAllerMitFehlern(uids, von, bis);

    const QString mandant = sitzung->tenant().value();
    const DateTime fahrtenVon = vorschlagTag(vortag);
    const DateTime fahrtenBis = vorschlagTag(planTag.addDays(2)).subtract(std::chrono::milliseconds(1));
    dispatch::PlannerService service(basis.speicher(), basis.sessions());
    auto fahrtenLesen = service.runsForRange(mandant, fahrtenVon, fahrtenBis);

    std::optional<QMap<QString, roster_admin::EvuFreigaben>> freigaben;
    try {
        freigaben = co_await daten.evuFreigabenAller();
    } catch (...) {
        vorschlagLog(QStringLiteral("EVU-Freigaben nicht lesbar: ") + veylFailureText(std::current_exception()));
    }
    const working_time::WorkingTimeLimits grenzen = co_await daten.arbeitszeitGrenzen();

    const legacy::roster_admin::TageAllerMitFehlern tage = co_await std::move(tageLesen);
    QList<dispatch::TrainRun> andere;
    try {
        const dispatch::TrainRunRange gelesen = co_await std::move(fahrtenLesen);
        andere = gelesen.runs;
    } catch (...) {
        vorschlagLog(QStringLiteral("Zugfahrten nicht lesbar: ") + veylFailureText(std::current_exception()));
    }
    if (!run.id.isEmpty())
        andere.removeIf([&run](const dispatch::TrainRun& r) { return r.id == run.id; });

    const bool buero = sitzung->hasAnyRole({VeylRole::owner, VeylRole::admin, VeylRole::dispatcher,
                                            VeylRole::accounting});
    bool gepflegt = false;
    if (freigaben) {
        for (const auto& e : *freigaben) {
            if (!e.freigaben.isEmpty() || !e.sperren.isEmpty()) {
                gepflegt = true;
                break;
            }
        }
    }

    const DateTime planStart = run.scheduledDeparture.subtract(std::chrono::minutes(30));
    const DateTime planEnde = run.scheduledArrival.add(std::chrono::minutes(30));
    const VeylMap planSchicht = roster_admin::EinsatzPruefung::planSchicht(planStart, planEnde, run.partnerId.trimmed());

    QList<AssignmentCandidate> bewertet;
    QList<TfVorschlag> vorschlaege;
    for (const TrainDriver& d : kandidaten) {
        const QString uid = d.firebaseUserId.trimmed();
        const QList<QString> kennungen = staff::personenKennungen(uid, drivers);
        const bool unlesbar = tage.fehler.contains(uid);
        std::optional<VorschlagTage> personTage;
        if (tage.tage.contains(uid))
            personTage = tage.tage.value(uid);

        QList<dispatch::TrainRun> eigene;
        for (const dispatch::TrainRun& r : andere) {
            const QString fahrer = r.driverId.value_or(QString()).trimmed();
            const QString kastelor = r.kastelorId.value_or(QString()).trimmed();
            if (kennungen.contains(fahrer) || kennungen.contains(kastelor))
                eigene.append(r);
        }

        roster_admin::EvuFreigabenStand evu = roster_admin::EvuFreigabenStand::unbekannt();
        if (freigaben && freigaben->contains(uid)) {
            const roster_admin::EvuFreigaben e = freigaben->value(uid);
            const bool leer = e.freigaben.isEmpty() && e.sperren.isEmpty();
            if (!leer || gepflegt)
                evu = roster_admin::EvuFreigabenStand::bekannt(e.freigaben, e.sperren);
        }

        roster_admin::EinsatzFrage frage;
        frage.akte = d;
        frage.eigeneFirmen = QStringList{mandant};
        frage.evu = evu;
        frage.aktuelleFahrten = eigene;
        frage.folgetag = vorschlagDokument(personTage, folgetag);
        frage.grenzen = grenzen;
        frage.gruendeZeigen = buero;
        frage.kennungen = QStringList(kennungen.begin(), kennungen.end());
        dispatch::TrainRun neu = run;
        neu.driverId = d.id;
        frage.neueFahrten = {neu};
        frage.neueSchichten = {planSchicht};
        frage.tag = vorschlagTag(planTag);
        frage.tagDokument = vorschlagDokument(personTage, planTag);
        frage.dienstplanFehler = unlesbar;
        frage.vortag = vorschlagDokument(personTage, vortag);
        frage.alsLokfuehrer = true;

        AssignmentCandidate c;
        c.id = d.id;
        c.name = (d.firstName + u' ' + d.lastName).trimmed();
        c.hints = roster_admin::EinsatzPruefung::pruefen(frage);
        if (!unlesbar)
            c.monthHours = monatsArbeitszeit(personTage, vorschlagTag(monatsAnfang), vorschlagTag(monatsEnde));
        bewertet.append(c);
        vorschlaege.append(TfVorschlag{d, c});
    }

    QList<TfVorschlag> ergebnis;
    for (const AssignmentCandidate& c : AssignmentRanking::rank(bewertet)) {
        const auto it = std::find_if(vorschlaege.begin(), vorschlaege.end(),
                                     [&c](const TfVorschlag& v) { return v.candidate.id == c.id; });
        if (it != vorschlaege.end())
            ergebnis.append(*it);
    }
    co_return ergebnis;
}

} // namespace veyl::veyl_commander
