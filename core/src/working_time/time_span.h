#pragma once

#include "time/date_time.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace veyl::working_time {

// The date only of an instant: its calendar date read in its own basis, as
// local midnight. Roster, staff and time-off rules compare days this way.
DateTime dateOnly(const DateTime& t);

// The same wall-clock time on the next calendar date, in the instant's own
// basis. Across a summer-time change the step is 23 or 25 hours of real time.
DateTime nextCalendarDay(const DateTime& t);

// Why a shift's start and end give no usable span.
enum class ShiftSpanProblem { missing, zeroLength, endOnEarlierDay };

QString name(ShiftSpanProblem problem);

// A span between two instants. Equality is by moment, whatever the basis of
// either end.
struct TimeSpan {
    DateTime start;
    DateTime end;

    // A span from what a user entered: an end before the start on the same
    // calendar date runs into the next day (22:00–06:00); none for a missing
    // end, a zero-length span or an end on an earlier date.
    static std::optional<TimeSpan> resolve(const std::optional<DateTime>& start,
                                           const std::optional<DateTime>& end);

    // Zero when the end is not after the start.
    Duration duration() const;
    // Touching spans do not overlap.
    bool overlaps(const TimeSpan& other) const;
    bool contains(const TimeSpan& other) const;
    std::optional<TimeSpan> clippedTo(const TimeSpan& other) const;

    bool operator==(const TimeSpan& other) const;
    QString toString() const;
};

std::size_t qHash(const TimeSpan& span, std::size_t seed = 0);

// One shift and its breaks.
struct WorkPeriod {
    TimeSpan span;
    std::vector<TimeSpan> breaks;

    // A period whose breaks are moved into the span: a break that ends before
    // an overnight shift starts is taken to be on the next day (02:00 of a
    // shift from 22:00), and every break is clipped to the span. Breaks left
    // empty are dropped; the others keep their order.
    static WorkPeriod anchored(const TimeSpan& span, const std::vector<TimeSpan>& breaks);
};

} // namespace veyl::working_time
