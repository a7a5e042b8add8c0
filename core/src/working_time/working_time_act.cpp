#include "working_time_act.h"

#include <QStringList>

#include <algorithm>

namespace veyl::working_time {

namespace {

// Drops empty spans, sorts by start and joins spans that overlap or touch.
std::vector<TimeSpan> mergeSpans(std::vector<TimeSpan> spans)
{
    std::erase_if(spans, [](const TimeSpan& s) { return !s.end.isAfter(s.start); });
    std::stable_sort(spans.begin(), spans.end(),
                     [](const TimeSpan& a, const TimeSpan& b) { return a.start.isBefore(b.start); });
    std::vector<TimeSpan> merged;
    for (const TimeSpan& span : spans) {
        if (!merged.empty() && !merged.back().end.isBefore(span.start)) {
            if (span.end.isAfter(merged.back().end))
                merged.back().end = span.end;
        } else {
            merged.push_back(span);
        }
    }
    return merged;
}

QString minutesText(Duration d)
{
    return QString::number(double(d.count()) / 60e6) + QStringLiteral(" min");
}

} // namespace

Duration WorkingDay::requiredBreak(const WorkingTimeLimits& limits) const
{
    return limits.requiredBreak(worked);
}

bool WorkingDay::tooLong(const WorkingTimeLimits& limits) const
{
    return worked > limits[WorkingTimeLimit::maxDaily];
}

bool WorkingDay::uninterruptedTooLong(const WorkingTimeLimits& limits) const
{
    return longestStretch > limits[WorkingTimeLimit::maxUninterrupted];
}

bool WorkingDay::breakTooShort(const WorkingTimeLimits& limits) const
{
    return breaks < requiredBreak(limits);
}

QString WorkingDay::toString() const
{
    return QStringLiteral("WorkingDay(") + (span ? span->toString() : QStringLiteral("-"))
        + QStringLiteral(", worked ") + minutesText(worked) + QStringLiteral(", breaks ")
        + minutesText(breaks) + u')';
}

QString RestGap::toString() const
{
    return QStringLiteral("RestGap(") + earlier.toString() + QStringLiteral(", ") + later.toString()
        + u')';
}

namespace WorkingTimeAct {

WorkingDay workingDay(const std::vector<WorkPeriod>& periods)
{
    WorkingDay day;
    std::vector<TimeSpan> spans;
    for (const WorkPeriod& p : periods)
        spans.push_back(p.span);
    const std::vector<TimeSpan> merged = mergeSpans(spans);
    if (merged.empty())
        return day;

    for (std::size_t i = 0; i < periods.size(); ++i) {
        for (std::size_t j = i + 1; j < periods.size(); ++j) {
            if (periods[i].span.overlaps(periods[j].span))
                day.overlappingPairs.emplace_back(int(i), int(j));
        }
    }

    const TimeSpan daySpan{merged.front().start, merged.back().end};
    day.span = daySpan;

    // The gaps between shifts and the entered breaks are one pool: a break
    // that reaches into a gap joins it rather than being counted twice.
    std::vector<TimeSpan> candidates;
    for (std::size_t i = 1; i < merged.size(); ++i)
        candidates.push_back(TimeSpan{merged[i - 1].end, merged[i].start});
    for (const WorkPeriod& p : periods)
        candidates.insert(candidates.end(), p.breaks.begin(), p.breaks.end());

    std::vector<TimeSpan> counted;
    for (const TimeSpan& c : mergeSpans(candidates)) {
        if (c.duration() >= kMinCountedBreak)
            counted.push_back(c);
    }

    for (const TimeSpan& b : counted)
        day.breaks += b.duration();
    day.worked = daySpan.duration() - day.breaks;

    DateTime cursor = daySpan.start;
    Duration longest = Duration::zero();
    for (const TimeSpan& b : counted) {
        longest = std::max(longest, b.start - cursor);
        cursor = b.end;
    }
    day.longestStretch = std::max(longest, daySpan.end - cursor);
    return day;
}

bool isRestTooShort(const DateTime& previousEnd, const DateTime& nextStart, Duration minRest)
{
    const Duration rest = nextStart - previousEnd;
    return rest >= Duration::zero() && rest < minRest;
}

std::optional<RestGap> shortRestBetween(const WorkingDay& before, const WorkingDay& after,
                                        Duration minRest)
{
    if (!before.span || !after.span)
        return std::nullopt;
    if (!isRestTooShort(before.span->end, after.span->start, minRest))
        return std::nullopt;
    return RestGap{*before.span, *after.span};
}

std::vector<RestGap> shortRestsBetweenWorkingDays(const std::vector<WorkingDay>& days,
                                                  Duration minRest)
{
    std::vector<RestGap> gaps;
    for (std::size_t i = 1; i < days.size(); ++i) {
        if (auto gap = shortRestBetween(days[i - 1], days[i], minRest))
            gaps.push_back(*gap);
    }
    return gaps;
}

} // namespace WorkingTimeAct

} // namespace veyl::working_time
