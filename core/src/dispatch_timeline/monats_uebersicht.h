#pragma once

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

namespace veyl::personnel_file {
struct TrainDriver;
}

namespace veyl::dispatch {
struct TrainRun;
}

namespace veyl::working_time {
class WorkingTimeLimits;
}

namespace veyl::dispatch_timeline {

// One employee's figures of a month as the month panel shows them: a
// planning aid in plain clock time, no payroll result. Immutable.
struct RcMonatsUebersicht {
    double geplantStunden = 0;
    double erfasstStunden = 0;
    int schichten = 0;
    int diensttage = 0;
    int zugfahrten = 0;
    int ausfaelle = 0;
    int krankTage = 0;
    int urlaubTage = 0;
    int freiTage = 0;
    int verfuegbarTage = 0;
    int nachtdienste = 0;
    int wochenendDienste = 0;
    int kurzeRuhezeiten = 0;
    int konflikte = 0;
    int unbestaetigteTage = 0;
    Duration mindestRuhezeit = std::chrono::hours(11);

    // The tenant set a minimum rest of its own (not the statutory 11 hours).
    bool mindestRuhezeitEigen() const { return mindestRuhezeit != Duration(std::chrono::hours(11)); }

    bool operator==(const RcMonatsUebersicht&) const = default;

    // Computes the figures over data the caller has loaded; reads nothing.
    //
    // `mitarbeiterIds` holds the employee's trimmed account id and train-
    // driver record id; `fahrten` are the tenant's planned runs of the month
    // (all employees; the drivers only feed the conflict check);
    // `tagDokumente` maps day keys "yyyyMMdd" to the raw day documents;
    // `vortag` is the raw document of the last day of the previous month.
    // Keys that are no day of the month and documents that do not read are
    // left out; nothing here throws for unusable data.
    static RcMonatsUebersicht berechnen(const QList<personnel_file::TrainDriver>& fahrer,
                                        const QSet<QString>& mitarbeiterIds,
                                        const QList<dispatch::TrainRun>& fahrten,
                                        const working_time::WorkingTimeLimits& grenzen, const QDate& monat,
                                        const QMap<QString, VeylValue>& tagDokumente,
                                        const std::optional<VeylMap>& vortag);
};

// The pieces of the computation, open for the panel and for tests.
namespace MonatsZahlen {

// A key "yyyyMMdd" that names a real calendar date; else none.
std::optional<QDate> tagAus(const QString& key);

struct Spanne {
    DateTime start;
    DateTime ende;

    // Elapsed whole minutes (truncated).
    qint64 minuten() const;
    double stunden() const { return minuten() / 60.0; }
};

// None when a time is missing. An end before the start lies at the same
// hour and minute on the next calendar day (seconds dropped); never plus
// 24 hours, so a night across a clock change is 7 or 9 hours long.
std::optional<Spanne> spanne(const std::optional<DateTime>& start, const std::optional<DateTime>& ende);

// Minutes of the span inside the nightly windows 23:00–06:00 local time,
// truncated to whole minutes per window.
qint64 nachtMinuten(const DateTime& start, const DateTime& ende);

// A shift with more night minutes than this is a night shift.
inline constexpr qint64 kNachtdienstAbMinuten = 120;

} // namespace MonatsZahlen

} // namespace veyl::dispatch_timeline
