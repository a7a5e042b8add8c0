#include "working_time_limits.h"

#include <QStringList>

#include <algorithm>

namespace veyl::working_time {

namespace {

using std::chrono::hours;
using std::chrono::minutes;

struct LimitConstants {
    const char* name;
    Duration statutory;
    Duration lowest;
    Duration highest;
    Duration step;
    WorkingTimeLimitKind kind;
};

constexpr LimitConstants kConstants[] = {
    {"minRest", hours(11), hours(8), hours(14), minutes(30), WorkingTimeLimitKind::minimum},
    {"firstBreakAfter", hours(6), hours(4), hours(9), minutes(30), WorkingTimeLimitKind::maximum},
    {"firstBreak", minutes(30), minutes(15), minutes(60), minutes(5), WorkingTimeLimitKind::minimum},
    {"secondBreakAfter", hours(9), hours(6), hours(12), minutes(30), WorkingTimeLimitKind::maximum},
    {"secondBreak", minutes(45), minutes(15), minutes(90), minutes(5), WorkingTimeLimitKind::minimum},
    {"maxUninterrupted", hours(6), hours(4), hours(10), minutes(30), WorkingTimeLimitKind::maximum},
    {"maxDaily", hours(10), hours(6), hours(14), minutes(30), WorkingTimeLimitKind::maximum},
};

const LimitConstants& constantsOf(WorkingTimeLimit limit)
{
    return kConstants[std::size_t(limit)];
}

} // namespace

QString name(WorkingTimeLimit limit)
{
    return QString::fromLatin1(constantsOf(limit).name);
}

QString name(WorkingTimeLimitKind kind)
{
    return kind == WorkingTimeLimitKind::minimum ? QStringLiteral("minimum") : QStringLiteral("maximum");
}

QString name(WorkingTimeLimitsRejection rejection)
{
    switch (rejection) {
    case WorkingTimeLimitsRejection::role:
        return QStringLiteral("role");
    case WorkingTimeLimitsRejection::outOfRange:
        return QStringLiteral("outOfRange");
    case WorkingTimeLimitsRejection::inconsistent:
        return QStringLiteral("inconsistent");
    }
    return {};
}

Duration statutoryValue(WorkingTimeLimit limit) { return constantsOf(limit).statutory; }
Duration lowestValue(WorkingTimeLimit limit) { return constantsOf(limit).lowest; }
Duration highestValue(WorkingTimeLimit limit) { return constantsOf(limit).highest; }
Duration stepOf(WorkingTimeLimit limit) { return constantsOf(limit).step; }
WorkingTimeLimitKind kindOf(WorkingTimeLimit limit) { return constantsOf(limit).kind; }

std::optional<WorkingTimeLimit> partner(WorkingTimeLimit limit)
{
    switch (limit) {
    case WorkingTimeLimit::firstBreakAfter:
        return WorkingTimeLimit::secondBreakAfter;
    case WorkingTimeLimit::secondBreakAfter:
        return WorkingTimeLimit::firstBreakAfter;
    case WorkingTimeLimit::firstBreak:
        return WorkingTimeLimit::secondBreak;
    case WorkingTimeLimit::secondBreak:
        return WorkingTimeLimit::firstBreak;
    default:
        return std::nullopt;
    }
}

bool allows(WorkingTimeLimit limit, Duration value)
{
    return value >= lowestValue(limit) && value <= highestValue(limit)
        && value % minutes(1) == Duration::zero();
}

std::vector<Duration> steps(WorkingTimeLimit limit)
{
    std::vector<Duration> result;
    for (Duration v = lowestValue(limit); v <= highestValue(limit); v += stepOf(limit))
        result.push_back(v);
    return result;
}

bool isLaxerThanStatutory(WorkingTimeLimit limit, Duration value)
{
    return kindOf(limit) == WorkingTimeLimitKind::maximum ? value > statutoryValue(limit)
                                                          : value < statutoryValue(limit);
}

WorkingTimeLimits::WorkingTimeLimits()
{
    for (WorkingTimeLimit limit : kWorkingTimeLimits)
        m_values[index(limit)] = statutoryValue(limit);
}

WorkingTimeLimits WorkingTimeLimits::of(const std::map<WorkingTimeLimit, Duration>& values)
{
    WorkingTimeLimits result;
    for (const auto& [limit, value] : values)
        result = result.withValue(limit, value);
    return result;
}

WorkingTimeLimits WorkingTimeLimits::withValue(WorkingTimeLimit limit, Duration value) const
{
    WorkingTimeLimits copy = *this;
    copy.m_values[index(limit)] = value;
    return copy;
}

WorkingTimeLimits WorkingTimeLimits::sanitized() const
{
    WorkingTimeLimits result = *this;
    for (WorkingTimeLimit limit : kWorkingTimeLimits) {
        if (!allows(limit, result[limit]))
            result.m_values[index(limit)] = statutoryValue(limit);
    }
    if (!result.isPairConsistent(WorkingTimeLimit::firstBreakAfter)) {
        result.m_values[index(WorkingTimeLimit::firstBreakAfter)] = statutoryValue(WorkingTimeLimit::firstBreakAfter);
        result.m_values[index(WorkingTimeLimit::secondBreakAfter)] = statutoryValue(WorkingTimeLimit::secondBreakAfter);
    }
    if (!result.isPairConsistent(WorkingTimeLimit::firstBreak)) {
        result.m_values[index(WorkingTimeLimit::firstBreak)] = statutoryValue(WorkingTimeLimit::firstBreak);
        result.m_values[index(WorkingTimeLimit::secondBreak)] = statutoryValue(WorkingTimeLimit::secondBreak);
    }
    return result;
}

WorkingTimeLimits WorkingTimeLimits::resetting(WorkingTimeLimit limit) const
{
    WorkingTimeLimits result = withValue(limit, statutoryValue(limit));
    const auto other = partner(limit);
    if (other && !result.isPairConsistent(limit))
        result = result.withValue(*other, statutoryValue(*other));
    return result;
}

Duration WorkingTimeLimits::requiredBreak(Duration worked) const
{
    if (worked > (*this)[WorkingTimeLimit::secondBreakAfter])
        return (*this)[WorkingTimeLimit::secondBreak];
    if (worked > (*this)[WorkingTimeLimit::firstBreakAfter])
        return (*this)[WorkingTimeLimit::firstBreak];
    return Duration::zero();
}

bool WorkingTimeLimits::isStatutory(WorkingTimeLimit limit) const
{
    return (*this)[limit] == statutoryValue(limit);
}

bool WorkingTimeLimits::isLaxerThanStatutory(WorkingTimeLimit limit) const
{
    return working_time::isLaxerThanStatutory(limit, (*this)[limit]);
}

bool WorkingTimeLimits::fits(WorkingTimeLimit limit, Duration value) const
{
    return allows(limit, value) && withValue(limit, value).isPairConsistent(limit);
}

std::vector<Duration> WorkingTimeLimits::choicesFor(WorkingTimeLimit limit) const
{
    std::vector<Duration> result;
    for (Duration value : steps(limit)) {
        if (allows(limit, value) && withValue(limit, value).isPairConsistent(limit))
            result.push_back(value);
    }
    // A stored value off the grid stays selectable, so opening the picker never
    // changes the tenant's setting on its own.
    result.push_back((*this)[limit]);
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

bool WorkingTimeLimits::isPairConsistent(WorkingTimeLimit limit) const
{
    switch (limit) {
    case WorkingTimeLimit::firstBreakAfter:
    case WorkingTimeLimit::secondBreakAfter:
        return (*this)[WorkingTimeLimit::firstBreakAfter] < (*this)[WorkingTimeLimit::secondBreakAfter];
    case WorkingTimeLimit::firstBreak:
    case WorkingTimeLimit::secondBreak:
        return (*this)[WorkingTimeLimit::secondBreak] >= (*this)[WorkingTimeLimit::firstBreak];
    default:
        return true;
    }
}

QString WorkingTimeLimits::toString() const
{
    QStringList parts;
    for (WorkingTimeLimit limit : kWorkingTimeLimits) {
        const auto micros = (*this)[limit].count();
        // Whole minutes print as such; a stored value off the minute shows its seconds.
        const QString value = micros % 60'000'000 == 0
            ? QStringLiteral("%1 min").arg(micros / 60'000'000)
            : QStringLiteral("%1 s").arg(double(micros) / 1e6);
        parts << name(limit) + QStringLiteral(": ") + value;
    }
    return QStringLiteral("WorkingTimeLimits(") + parts.join(QStringLiteral(", ")) + u')';
}

} // namespace veyl::working_time
