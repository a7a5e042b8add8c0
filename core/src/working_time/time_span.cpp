#include "time_span.h"

#include <QHashFunctions>

namespace veyl::working_time {

DateTime dateOnly(const DateTime& t)
{
    const QDate d = t.date();
    return DateTime::local(d.year(), d.month(), d.day());
}

DateTime nextCalendarDay(const DateTime& t)
{
    const int ms = t.millisecond();
    const int us = t.microsecond();
    if (t.isUtc())
        return DateTime::utc(t.year(), t.month(), t.day() + 1, t.hour(), t.minute(), t.second(), ms, us);
    return DateTime::local(t.year(), t.month(), t.day() + 1, t.hour(), t.minute(), t.second(), ms, us);
}

QString name(ShiftSpanProblem problem)
{
    switch (problem) {
    case ShiftSpanProblem::missing:
        return QStringLiteral("missing");
    case ShiftSpanProblem::zeroLength:
        return QStringLiteral("zeroLength");
    case ShiftSpanProblem::endOnEarlierDay:
        return QStringLiteral("endOnEarlierDay");
    }
    return {};
}

std::optional<TimeSpan> TimeSpan::resolve(const std::optional<DateTime>& start,
                                          const std::optional<DateTime>& end)
{
    if (!start || !end || start->isAtSameMomentAs(*end))
        return std::nullopt;
    if (end->isAfter(*start))
        return TimeSpan{*start, *end};
    if (start->date() == end->date())
        return TimeSpan{*start, nextCalendarDay(*end)};
    return std::nullopt;
}

Duration TimeSpan::duration() const
{
    return end.isAfter(start) ? end - start : Duration::zero();
}

bool TimeSpan::overlaps(const TimeSpan& other) const
{
    return start.isBefore(other.end) && other.start.isBefore(end);
}

bool TimeSpan::contains(const TimeSpan& other) const
{
    return !other.start.isBefore(start) && !other.end.isAfter(end);
}

std::optional<TimeSpan> TimeSpan::clippedTo(const TimeSpan& other) const
{
    const DateTime s = start.isAfter(other.start) ? start : other.start;
    const DateTime e = end.isBefore(other.end) ? end : other.end;
    if (!e.isAfter(s))
        return std::nullopt;
    return TimeSpan{s, e};
}

bool TimeSpan::operator==(const TimeSpan& other) const
{
    return start.isAtSameMomentAs(other.start) && end.isAtSameMomentAs(other.end);
}

QString TimeSpan::toString() const
{
    return QStringLiteral("TimeSpan(") + start.toString() + QStringLiteral(" - ") + end.toString() + u')';
}

std::size_t qHash(const TimeSpan& span, std::size_t seed)
{
    return qHashMulti(seed, span.start.microsecondsSinceEpoch(), span.end.microsecondsSinceEpoch());
}

WorkPeriod WorkPeriod::anchored(const TimeSpan& span, const std::vector<TimeSpan>& breaks)
{
    WorkPeriod result{span, {}};
    for (const TimeSpan& original : breaks) {
        TimeSpan b = original;
        if (!b.overlaps(span) && !b.end.isAfter(span.start)) {
            const TimeSpan moved{nextCalendarDay(b.start), nextCalendarDay(b.end)};
            if (moved.overlaps(span))
                b = moved;
        }
        if (auto clipped = b.clippedTo(span))
            result.breaks.push_back(*clipped);
    }
    return result;
}

} // namespace veyl::working_time
