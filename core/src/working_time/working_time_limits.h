#pragma once

#include "time/date_time.h"

#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace veyl::working_time {

// The seven limits a tenant may set; the order is the iteration order and the
// order of the text form.
enum class WorkingTimeLimit {
    minRest,
    firstBreakAfter,
    firstBreak,
    secondBreakAfter,
    secondBreak,
    maxUninterrupted,
    maxDaily,
};

inline constexpr std::array<WorkingTimeLimit, 7> kWorkingTimeLimits = {
    WorkingTimeLimit::minRest,          WorkingTimeLimit::firstBreakAfter,
    WorkingTimeLimit::firstBreak,       WorkingTimeLimit::secondBreakAfter,
    WorkingTimeLimit::secondBreak,      WorkingTimeLimit::maxUninterrupted,
    WorkingTimeLimit::maxDaily,
};

// Whether the statutory value is a floor (a lower value is laxer) or a ceiling
// (a higher value is laxer).
enum class WorkingTimeLimitKind { minimum, maximum };

// Why the storing layer refuses a change of the tenant's limits.
enum class WorkingTimeLimitsRejection { role, outOfRange, inconsistent };

QString name(WorkingTimeLimit limit);
QString name(WorkingTimeLimitKind kind);
QString name(WorkingTimeLimitsRejection rejection);

// The constants of each limit; all durations are whole minutes.
Duration statutoryValue(WorkingTimeLimit limit);
Duration lowestValue(WorkingTimeLimit limit);
Duration highestValue(WorkingTimeLimit limit);
Duration stepOf(WorkingTimeLimit limit);
WorkingTimeLimitKind kindOf(WorkingTimeLimit limit);
// The other limit of the same break level pair; none for the unpaired three.
std::optional<WorkingTimeLimit> partner(WorkingTimeLimit limit);

// Within the bounds (both included) and a whole number of minutes.
bool allows(WorkingTimeLimit limit, Duration value);
// The grid from the lowest to the highest value by the step.
std::vector<Duration> steps(WorkingTimeLimit limit);
// A ceiling raised or a floor lowered against the statutory value.
bool isLaxerThanStatutory(WorkingTimeLimit limit, Duration value);

// The tenant's working-time limits. A plain value: every change is a copy, and
// no operation but `sanitized` checks anything, so a stored set off the grid
// survives reading until someone sanitises it.
class WorkingTimeLimits {
public:
    // The statutory values of the working-time act.
    WorkingTimeLimits();

    static WorkingTimeLimits statutory() { return WorkingTimeLimits(); }
    // The statutory defaults with each given entry put in (the map may be partial).
    static WorkingTimeLimits of(const std::map<WorkingTimeLimit, Duration>& values);

    Duration operator[](WorkingTimeLimit limit) const { return m_values[index(limit)]; }
    Duration value(WorkingTimeLimit limit) const { return (*this)[limit]; }

    WorkingTimeLimits withValue(WorkingTimeLimit limit, Duration value) const;
    // Every value allowed, and both break levels fitting together.
    WorkingTimeLimits sanitized() const;
    // The limit back to its statutory value; its partner too when the pair
    // would no longer fit.
    WorkingTimeLimits resetting(WorkingTimeLimit limit) const;

    // The break a day of this much work needs.
    Duration requiredBreak(Duration worked) const;

    bool isStatutory(WorkingTimeLimit limit) const;
    bool isLaxerThanStatutory(WorkingTimeLimit limit) const;
    // Whether setting this value would be accepted.
    bool fits(WorkingTimeLimit limit, Duration value) const;
    // What a picker offers: the grid values that fit, plus the current value.
    std::vector<Duration> choicesFor(WorkingTimeLimit limit) const;

    bool operator==(const WorkingTimeLimits&) const = default;
    QString toString() const;

private:
    static std::size_t index(WorkingTimeLimit limit) { return std::size_t(limit); }
    bool isPairConsistent(WorkingTimeLimit limit) const;

    std::array<Duration, 7> m_values;
};

} // namespace veyl::working_time
