#pragma once

#include "working_time/time_span.h"
#include "working_time/working_time_limits.h"

#include <optional>
#include <utility>
#include <vector>

namespace veyl::working_time {

// The evaluation of one working day built from its shifts and breaks.
struct WorkingDay {
    // From the start of the earliest to the end of the latest shift; none
    // when the day has no shift.
    std::optional<TimeSpan> span;
    // The span's length minus the counted breaks.
    Duration worked = Duration::zero();
    // The sum of the counted breaks.
    Duration breaks = Duration::zero();
    // The longest stretch of work between counted breaks.
    Duration longestStretch = Duration::zero();
    // Indexes (i < j) into the periods the day was built from, one pair for
    // each two periods that overlap.
    std::vector<std::pair<int, int>> overlappingPairs;

    Duration requiredBreak(const WorkingTimeLimits& limits = WorkingTimeLimits()) const;
    bool tooLong(const WorkingTimeLimits& limits = WorkingTimeLimits()) const;
    bool uninterruptedTooLong(const WorkingTimeLimits& limits = WorkingTimeLimits()) const;
    bool breakTooShort(const WorkingTimeLimits& limits = WorkingTimeLimits()) const;

    bool operator==(const WorkingDay&) const = default;
    QString toString() const;
};

// A rest between two working days that is shorter than the minimum rest.
struct RestGap {
    TimeSpan earlier;
    TimeSpan later;

    // The later start minus the earlier end.
    Duration rest() const { return later.start - earlier.end; }

    bool operator==(const RestGap&) const = default;
    QString toString() const;
};

// The rules of the working-time act as the roster notes apply them. The
// results only feed notes; nothing here ever blocks saving a roster.
namespace WorkingTimeAct {

// A gap of less than this between shifts, or a break shorter than this,
// counts as work.
inline constexpr Duration kMinCountedBreak = std::chrono::minutes(15);

WorkingDay workingDay(const std::vector<WorkPeriod>& periods);
// Too short when 0 <= rest < minimum; overlapping days are not a rest problem.
bool isRestTooShort(const DateTime& previousEnd, const DateTime& nextStart, Duration minRest);
std::optional<RestGap> shortRestBetween(const WorkingDay& before, const WorkingDay& after,
                                        Duration minRest);
// The short rests between neighbouring days of a list in date order; a day
// without shifts breaks the chain at its place.
std::vector<RestGap> shortRestsBetweenWorkingDays(const std::vector<WorkingDay>& days,
                                                  Duration minRest);

} // namespace WorkingTimeAct

} // namespace veyl::working_time
