#include "monats_uebersicht.h"

#include "day_document/day_data.h"
#include "dispatch/conflict_engine.h"
#include "dispatch/train_run.h"
#include "personnel_file/train_driver.h"
#include "roster/roster_day.h"
#include "roster_admin/dienstplan_warnungen.h"
#include "working_time/working_time_act.h"
#include "working_time/working_time_limits.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace veyl::dispatch_timeline {

namespace {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ServiceType;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;

QString monatsZahlenFahrtSchluessel(const QString& dayKey, const QString& trainNumber)
{
    return dayKey + u'|' + trainNumber;
}

bool monatsZahlenImMonat(const DateTime& value, int year, int month)
{
    return value.year() == year && value.month() == month;
}

// Releases a read day when its counting ends, also when it fails.
struct MonatsZahlenTagFreigabe {
    DayData& tag;
    ~MonatsZahlenTagFreigabe() { tag.disposeControllers(); }
};

struct MonatsZahlenZaehlung {
    RcMonatsUebersicht& ergebnis;
    QSet<QString>& fahrtSchluessel;

    // One shift of a duty day; true when it counts.
    bool schicht(const ShiftSpecificData& shift, const QString& dayKey)
    {
        if (shift.istAusfall()) {
            ++ergebnis.ausfaelle;
            return false;
        }
        const auto geplant = MonatsZahlen::spanne(shift.scheduleStartTime, shift.scheduleEndTime);
        const auto ist = MonatsZahlen::spanne(shift.startTime, shift.endTime);
        if (!geplant && !ist && shift.trainRuns.empty())
            return false;
        if (geplant)
            ergebnis.geplantStunden += geplant->stunden();
        if (ist) {
            double pausen = 0;
            for (const auto& pause : shift.pauseEntries)
                if (const auto p = MonatsZahlen::spanne(pause.startTime, pause.endTime))
                    pausen += p->stunden();
            ergebnis.erfasstStunden += std::max(0.0, ist->stunden() - pausen);
        }
        if (const auto bezug = ist ? ist : geplant) {
            if (MonatsZahlen::nachtMinuten(bezug->start, bezug->ende) > MonatsZahlen::kNachtdienstAbMinuten)
                ++ergebnis.nachtdienste;
            if (bezug->start.toLocal().weekday() >= 6)
                ++ergebnis.wochenendDienste;
        }
        for (const TrainRunEntry& run : shift.trainRuns) {
            const QString train = run.trainNumber.trimmed();
            if (train.isEmpty() || run.serviceType == ServiceType::ausfall)
                continue;
            fahrtSchluessel.insert(
                monatsZahlenFahrtSchluessel(run.departureTime ? roster::dayKeyOf(*run.departureTime) : dayKey, train));
        }
        ++ergebnis.schichten;
        return true;
    }

    void tag(const DayData& day, const QString& dayKey)
    {
        switch (day.dayStatus) {
        case DayStatus::frei:
        case DayStatus::wunschfrei:
            ++ergebnis.freiTage;
            return;
        case DayStatus::urlaub:
            ++ergebnis.urlaubTage;
            return;
        case DayStatus::krank:
            ++ergebnis.krankTage;
            return;
        case DayStatus::storniert:
            ergebnis.ausfaelle += day.shifts.empty() ? 1 : int(day.shifts.size());
            return;
        case DayStatus::verfuegbar:
            ++ergebnis.verfuegbarTage;
            return;
        case DayStatus::none:
            break;
        }
        bool gezaehlt = false;
        for (const ShiftSpecificData& shift : day.shifts)
            gezaehlt = schicht(shift, dayKey) || gezaehlt;
        if (!gezaehlt)
            return;
        ++ergebnis.diensttage;
        if (!day.isConfirmed)
            ++ergebnis.unbestaetigteTage;
    }
};

} // namespace

namespace MonatsZahlen {

std::optional<QDate> tagAus(const QString& key)
{
    if (key.size() != 8)
        return std::nullopt;
    if (!std::all_of(key.cbegin(), key.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int year = key.left(4).toInt();
    const int month = key.mid(4, 2).toInt();
    const int day = key.mid(6, 2).toInt();
    const QDate date(year, month, day);
    if (!date.isValid() || date.year() != year || date.month() != month || date.day() != day)
        return std::nullopt;
    return date;
}

qint64 Spanne::minuten() const
{
    return std::chrono::duration_cast<std::chrono::minutes>(ende - start).count();
}

std::optional<Spanne> spanne(const std::optional<DateTime>& start, const std::optional<DateTime>& ende)
{
    if (!start || !ende)
        return std::nullopt;
    if (!ende->isBefore(*start))
        return Spanne{*start, *ende};
    // The local wall-clock time, also for a value stored in UTC.
    const DateTime lokal = ende->toLocal();
    const QDate naechster = lokal.date().addDays(1);
    const DateTime verschoben =
        DateTime::local(naechster.year(), naechster.month(), naechster.day(), lokal.hour(), lokal.minute());
    return Spanne{*start, ende->isUtc() ? verschoben.toUtc() : verschoben};
}

qint64 nachtMinuten(const DateTime& start, const DateTime& ende)
{
    const DateTime lokalStart = start.toLocal();
    const DateTime lokalEnde = ende.toLocal();
    qint64 summe = 0;
    QDate tag = QDate(lokalStart.year(), lokalStart.month(), lokalStart.day()).addDays(-1);
    while (!DateTime::local(tag.year(), tag.month(), tag.day()).isAfter(lokalEnde)) {
        const DateTime von = std::max(DateTime::local(tag.year(), tag.month(), tag.day(), 23), lokalStart);
        const DateTime bis = std::min(DateTime::local(tag.year(), tag.month(), tag.day() + 1, 6), lokalEnde);
        if (bis.isAfter(von))
            summe += std::chrono::duration_cast<std::chrono::minutes>(bis - von).count();
        tag = tag.addDays(1);
    }
    return summe;
}

} // namespace MonatsZahlen

RcMonatsUebersicht RcMonatsUebersicht::berechnen(const QList<personnel_file::TrainDriver>& fahrer,
                                                 const QSet<QString>& mitarbeiterIds,
                                                 const QList<dispatch::TrainRun>& fahrten,
                                                 const working_time::WorkingTimeLimits& grenzen, const QDate& monat,
                                                 const QMap<QString, VeylValue>& tagDokumente,
                                                 const std::optional<VeylMap>& vortag)
{
    const int year = monat.year();
    const int month = monat.month();
    RcMonatsUebersicht ergebnis;
    QSet<QString> fahrtSchluessel;
    MonatsZahlenZaehlung zaehlung{ergebnis, fahrtSchluessel};
    QMap<int, working_time::WorkingDay> arbeitstage;

    for (auto it = tagDokumente.cbegin(); it != tagDokumente.cend(); ++it) {
        const std::optional<QDate> datum = MonatsZahlen::tagAus(it.key());
        if (!datum || datum->year() != year || datum->month() != month || !it.value().isMap())
            continue;
        std::optional<DayData> tag;
        try {
            tag.emplace(DayData::fromJson(VeylMap(it.value().toMap())));
        } catch (const std::exception&) {
            continue;
        }
        MonatsZahlenTagFreigabe freigabe{*tag};
        const DateTime mitternacht = DateTime::local(datum->year(), datum->month(), datum->day());
        arbeitstage.insert(datum->day(), roster_admin::WarnTag::aus(*tag, mitternacht).arbeitstagZahlen());
        zaehlung.tag(*tag, it.key());
    }

    std::vector<dispatch::TrainRun> alle;
    alle.reserve(std::size_t(fahrten.size()));
    QSet<QString> eigeneFahrtIds;
    for (const dispatch::TrainRun& run : fahrten) {
        alle.push_back(run);
        const QString driver = run.driverId.value_or(QString()).trimmed();
        if (driver.isEmpty() || !mitarbeiterIds.contains(driver)
            || !monatsZahlenImMonat(run.scheduledDeparture, year, month))
            continue;
        eigeneFahrtIds.insert(run.id);
        if (run.status != dispatch::TrainRunStatus::cancelled)
            fahrtSchluessel.insert(
                monatsZahlenFahrtSchluessel(roster::dayKeyOf(run.scheduledDeparture), run.trainNumber.trimmed()));
    }
    ergebnis.zugfahrten = int(fahrtSchluessel.size());

    if (!eigeneFahrtIds.isEmpty()) {
        const auto records = dispatch::ConflictEngine::checkConflicts(alle, fahrer, dispatch::ConflictCheck{});
        ergebnis.konflikte = int(std::count_if(records.begin(), records.end(), [&](const dispatch::ConflictRecord& r) {
            return eigeneFahrtIds.contains(r.trainRunId);
        }));
    }

    const QDate erster(year, month, 1);
    const QDate letzterVorher = erster.addDays(-1);
    std::vector<working_time::WorkingDay> kette;
    kette.reserve(std::size_t(erster.daysInMonth()) + 1);
    kette.push_back(roster_admin::WarnTag::ausRoh(
                        vortag, DateTime::local(letzterVorher.year(), letzterVorher.month(), letzterVorher.day()))
                        .arbeitstagZahlen());
    for (int d = 1; d <= erster.daysInMonth(); ++d)
        kette.push_back(arbeitstage.value(d, working_time::WorkingDay()));
    ergebnis.mindestRuhezeit = grenzen[working_time::WorkingTimeLimit::minRest];
    ergebnis.kurzeRuhezeiten =
        int(working_time::WorkingTimeAct::shortRestsBetweenWorkingDays(kette, ergebnis.mindestRuhezeit).size());
    return ergebnis;
}

} // namespace veyl::dispatch_timeline
