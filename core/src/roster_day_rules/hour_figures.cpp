#include "hour_figures.h"

#include "day_document/day_data.h"
#include "roster/tenant_roster_settings.h"
#include "time_off/time_off.h"

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace veyl::roster {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ShiftSpecificData;
using working_time::nextCalendarDay;
using working_time::ShiftSpanProblem;

namespace {

qint64 wholeMinutes(Duration d)
{
    return std::chrono::duration_cast<std::chrono::minutes>(d).count();
}

Duration breakTotal(const std::vector<TimeSpanEntry>& entries, const DateTime& from, const DateTime& to)
{
    Duration total = Duration::zero();
    for (const TimeSpanEntry& entry : entries) {
        if (!entry.start || !entry.end)
            continue;
        const ShiftSpan span = ShiftSpan::resolve(entry.start, entry.end);
        if (span.problem)
            continue;
        if (span.overMidnight && (span.start.isBefore(from) || span.end.isAfter(to)))
            continue;
        total += span.end - span.start;
    }
    return total;
}

bool isSunday(const QDate& date)
{
    return date.dayOfWeek() == Qt::Sunday;
}

} // namespace

ShiftSpan ShiftSpan::resolve(const std::optional<DateTime>& start, const std::optional<DateTime>& end)
{
    if (!start || !end)
        return {start.value_or(DateTime()), end.value_or(DateTime()), ShiftSpanProblem::missing};
    if (start->isAtSameMomentAs(*end))
        return {*start, *end, ShiftSpanProblem::zeroLength};
    if (end->isAfter(*start))
        return {*start, *end};
    if (end->date() == start->date())
        return {*start, nextCalendarDay(*end), std::nullopt, true};
    return {*start, *end, ShiftSpanProblem::endOnEarlierDay};
}

std::optional<Duration> ShiftSpan::duration() const
{
    if (problem)
        return std::nullopt;
    return end - start;
}

ShiftTimes ShiftTimes::of(const ShiftSpecificData& shift)
{
    ShiftTimes times{shift.scheduleStartTime, shift.scheduleEndTime, shift.startTime, shift.endTime, {}, {}, {}};
    for (const auto& run : shift.trainRuns)
        times.runs.push_back({run.departureTime, run.arrivalTime});
    for (const auto& entry : shift.pauseEntries)
        times.pauseEntries.push_back({entry.startTime, entry.endTime});
    for (std::size_t k = 0; k + 1 < shift.pauseTimes.size(); k += 2)
        times.pauseStamps.push_back({shift.pauseTimes[k], shift.pauseTimes[k + 1]});
    return times;
}

ShiftWorkTime ShiftWorkTime::of(const ShiftTimes& times, const WorkTimePolicy& policy)
{
    ShiftWorkTime result;
    result.planned = ShiftSpan::resolve(times.plannedStart, times.plannedEnd).duration().value_or(Duration::zero());

    const bool fromPlan = policy.plannedTimeCountsWithoutActual.value_or(true);
    const auto actualStart = times.actualStart ? times.actualStart : (fromPlan ? times.plannedStart : std::nullopt);
    const auto actualEnd = times.actualEnd ? times.actualEnd : (fromPlan ? times.plannedEnd : std::nullopt);
    const ShiftSpan span = ShiftSpan::resolve(actualStart, actualEnd);
    if (span.problem)
        return result;

    DateTime start = span.start;
    DateTime end = span.end;
    for (const TimeSpanEntry& run : times.runs) {
        if (run.start && run.start->isBefore(start))
            start = *run.start;
        if (!run.end)
            continue;
        const ShiftSpan ride = ShiftSpan::resolve(run.start ? run.start : std::optional<DateTime>(start), run.end);
        std::optional<DateTime> arrival;
        if (!ride.problem)
            arrival = ride.end;
        else if (*ride.problem == ShiftSpanProblem::zeroLength)
            arrival = *run.end;
        if (arrival && arrival->isAfter(end))
            end = *arrival;
    }
    result.worked = end - start;

    if (policy.payBreakTime == std::optional<bool>(false)) {
        Duration breaks = breakTotal(times.pauseEntries, start, end);
        if (breaks == Duration::zero())
            breaks = breakTotal(times.pauseStamps, start, end);
        result.worked = std::max(Duration::zero(), result.worked - breaks);
    }
    return result;
}

DailyHourStats calculateStatsForDay(const DayData& day, const QDate& date, const WorkTimePolicy& policy)
{
    if (day.dayStatus != DayStatus::none)
        return DailyHourStats::empty();
    DailyHourStats stats;
    bool worked = false;
    for (const ShiftSpecificData& shift : day.shifts) {
        const ShiftWorkTime time = ShiftWorkTime::of(ShiftTimes::of(shift), policy);
        stats.workTime += time.worked;
        stats.plannedTime += time.planned;
        for (const auto& leg : {shift.travelBefore, shift.travelAfter}) {
            if (!leg || !leg->startTime || !leg->endTime)
                continue;
            const DateTime end = leg->endTime->isBefore(*leg->startTime) ? nextCalendarDay(*leg->endTime) : *leg->endTime;
            if (end.isAfter(*leg->startTime))
                stats.travelTime += end - *leg->startTime;
        }
        const QString texts =
            (shift.clientName.text() + u' ' + shift.activity.text() + u' ' + shift.remarks.text()).toLower();
        if (texts.contains(u"bereitschaft"))
            stats.isStandby = true;
        if (shift.startTime && shift.endTime
            && std::abs(wholeMinutes(*shift.endTime - *shift.startTime)) >= 1)
            worked = true;
    }
    const bool sundayStandby = isSunday(date) && stats.isStandby;
    stats.sundayStandbyPassive = sundayStandby && !worked;
    stats.sundayStandbyActive = sundayStandby && worked;
    stats.hasWork = wholeMinutes(stats.workTime) >= 1;
    return stats;
}

RosterMonthCount countRosterMonth(int year, int month, const std::vector<std::pair<QDate, const DayData*>>& days,
                                  const WorkTimePolicy& policy, const HolidayTest& isHoliday,
                                  const std::vector<time_off::TimeAccountEntry>& bookings)
{
    RosterMonthCount count;
    for (const auto& [date, day] : days) {
        if (!day || date.year() != year || date.month() != month)
            continue;
        const DailyHourStats stats = calculateStatsForDay(*day, date, policy);
        count.travel += stats.travelTime;
        switch (day->dayStatus) {
        case DayStatus::urlaub:
            ++count.urlaubstage;
            continue;
        case DayStatus::krank:
            ++count.kranktage;
            continue;
        case DayStatus::frei:
        case DayStatus::wunschfrei:
            ++count.freieTage;
            continue;
        default:
            break;
        }
        if (stats.isStandby) {
            ++count.bereitschaftstage;
            if (stats.sundayStandbyActive)
                ++count.soBereitschaftAktiv;
            if (stats.sundayStandbyPassive)
                ++count.soBereitschaftPassiv;
        }
        if (!stats.hasWork)
            continue;
        ++count.diensttage;
        if (isHoliday && isHoliday(date))
            count.feiertagsdienste.push_back(date);
        else if (isSunday(date) && !stats.isStandby)
            count.sonntagsdienste.push_back(date);
        const bool special = !day->shifts.empty()
            && std::all_of(day->shifts.begin(), day->shifts.end(),
                           [](const ShiftSpecificData& s) { return s.isSonderstunden; });
        (special ? count.special : count.normal) += stats.workTime;
    }
    std::sort(count.sonntagsdienste.begin(), count.sonntagsdienste.end());
    std::sort(count.feiertagsdienste.begin(), count.feiertagsdienste.end());
    const QDate last(year, month, QDate(year, month, 1).daysInMonth());
    count.zeitkontoStand =
        time_off::TimeAccountEntry::sum(bookings, DateTime::local(last.year(), last.month(), last.day()));
    return count;
}

QString formatHours(Duration duration)
{
    if (duration < Duration::zero())
        return QStringLiteral("00:00");
    const qint64 minutes = wholeMinutes(duration);
    return QString::asprintf("%02lld:%02lld", minutes / 60, minutes % 60);
}

QString signedHoursText(double hours)
{
    const QString sign = hours >= 0 ? QStringLiteral("+") : QStringLiteral("-");
    return sign + formatHours(hoursToDuration(std::abs(hours)));
}

double durationToHours(Duration duration)
{
    return double(wholeMinutes(duration)) / 60.0;
}

Duration hoursToDuration(double hours)
{
    return std::chrono::minutes(std::llround(hours * 60.0));
}

QString monthKey(int year, int month)
{
    return QString::number(year) + u'-' + QString::number(month);
}

QString sundayDutyLabel(const std::vector<QDate>& dates)
{
    QStringList parts;
    for (const QDate& d : dates)
        parts.append(d.toString(QStringLiteral("dd.MM.")));
    return parts.join(QStringLiteral(", "));
}

QString holidayDutyLabel(const std::vector<QDate>& dates, const HolidayName& holidayName)
{
    QStringList parts;
    for (const QDate& d : dates) {
        QString part = d.toString(QStringLiteral("dd.MM."));
        if (holidayName) {
            if (const auto name = holidayName(d))
                part += u' ' + *name;
        }
        parts.append(part);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace veyl::roster
