#pragma once

#include "time/date_time.h"
#include "working_time/time_span.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace veyl::day_document {
class DayData;
struct ShiftSpecificData;
} // namespace veyl::day_document

namespace veyl::time_off {
struct TimeAccountEntry;
}

namespace veyl::roster {

struct WorkTimePolicy;

// A start and an end as a user entered them. An end before the start on the
// same calendar date lies on the next day at the same clock time (22:00 to
// 06:00), so the night of a clock change lasts 7 or 9 hours of real time.
struct ShiftSpan {
    DateTime start;
    DateTime end;
    std::optional<working_time::ShiftSpanProblem> problem;
    bool overMidnight = false;

    static ShiftSpan resolve(const std::optional<DateTime>& start, const std::optional<DateTime>& end);
    // End minus start; none when the span has a problem.
    std::optional<Duration> duration() const;
};

struct TimeSpanEntry {
    std::optional<DateTime> start;
    std::optional<DateTime> end;
};

// What the work time of one shift is computed from.
struct ShiftTimes {
    std::optional<DateTime> plannedStart;
    std::optional<DateTime> plannedEnd;
    std::optional<DateTime> actualStart;
    std::optional<DateTime> actualEnd;
    // One per train run: departure, arrival.
    std::vector<TimeSpanEntry> runs;
    std::vector<TimeSpanEntry> pauseEntries;
    // The pause stamps in pairs; an odd last stamp is left out.
    std::vector<TimeSpanEntry> pauseStamps;

    static ShiftTimes of(const day_document::ShiftSpecificData& shift);
};

struct ShiftWorkTime {
    Duration worked = Duration::zero();
    Duration planned = Duration::zero();

    // The actual span (missing sides from the plan when the tenant counts
    // planned time), widened by the train runs; breaks are taken off only
    // when the tenant said breaks are unpaid.
    static ShiftWorkTime of(const ShiftTimes& times, const WorkTimePolicy& policy);
};

// The hour figures of one roster day.
struct DailyHourStats {
    Duration workTime = Duration::zero();
    Duration plannedTime = Duration::zero();
    Duration travelTime = Duration::zero();
    bool isStandby = false;
    bool sundayStandbyPassive = false;
    bool sundayStandbyActive = false;
    bool hasWork = false;

    static DailyHourStats empty() { return {}; }
    bool operator==(const DailyHourStats&) const = default;
};

// A day with a status other than `none` has no figures.
DailyHourStats calculateStatsForDay(const day_document::DayData& day, const QDate& date,
                                    const WorkTimePolicy& policy);

using HolidayTest = std::function<bool(const QDate&)>;
using HolidayName = std::function<std::optional<QString>(const QDate&)>;

// The roster's own count of one month over the days at hand.
struct RosterMonthCount {
    int bereitschaftstage = 0;
    int freieTage = 0;
    int diensttage = 0;
    int soBereitschaftPassiv = 0;
    int soBereitschaftAktiv = 0;
    int urlaubstage = 0;
    int kranktage = 0;
    std::vector<QDate> sonntagsdienste;
    std::vector<QDate> feiertagsdienste;
    Duration normal = Duration::zero();
    Duration special = Duration::zero();
    Duration travel = Duration::zero();
    // The time account up to the month's last day, cancelled bookings left out.
    double zeitkontoStand = 0;
};

// Days of other months are skipped. A day whose shifts are all marked as
// special hours counts there; a holiday with work is a holiday duty only.
RosterMonthCount countRosterMonth(int year, int month, const std::vector<std::pair<QDate, const day_document::DayData*>>& days,
                                  const WorkTimePolicy& policy, const HolidayTest& isHoliday,
                                  const std::vector<time_off::TimeAccountEntry>& bookings);

// "07:05", "152:30"; "00:00" for a negative duration.
QString formatHours(Duration duration);
// "+03:15", "-12:00", "+00:00".
QString signedHoursText(double hours);
// Whole minutes over 60.
double durationToHours(Duration duration);
// Hours to the nearest whole minute.
Duration hoursToDuration(double hours);
// "2025-3".
QString monthKey(int year, int month);
// "dd.MM." joined by ", ".
QString sundayDutyLabel(const std::vector<QDate>& dates);
// "dd.MM." and the holiday's name when one is known, joined by ", ".
QString holidayDutyLabel(const std::vector<QDate>& dates, const HolidayName& holidayName);

} // namespace veyl::roster
