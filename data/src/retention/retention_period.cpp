#include "retention/retention_period.h"

#include "errors/errors.h"

#include <cmath>
#include <limits>

namespace veyl {

namespace {

// The calendar's range: 100,000,000 days either side of the epoch.
constexpr qint64 kMicrosPerDay = 86'400'000'000LL;
constexpr qint64 kMaxDaysFromEpoch = 100'000'000LL;
constexpr qint64 kMaxMicros = kMaxDaysFromEpoch * kMicrosPerDay;
constexpr qint64 kMinYear = -271821;
constexpr qint64 kMaxYear = 275760;

bool isLeapYear(qint64 year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(qint64 year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year))
        return 29;
    return kDays[month - 1];
}

// A whole number as a period part: whole numbers as they are, floating-point
// numbers only without a fraction; none for anything else.
std::optional<qint64> wholeNumber(const VeylValue& v)
{
    if (v.isInt())
        return v.toInt();
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (!std::isfinite(d) || d != std::trunc(d))
            return std::nullopt;
        if (d < double(std::numeric_limits<int>::min()) || d > double(std::numeric_limits<int>::max()))
            return std::nullopt;
        return qint64(d);
    }
    return std::nullopt;
}

[[noreturn]] void outOfRange()
{
    throw ArgumentError(QStringLiteral("Das Fristende liegt ausserhalb des Kalenders."));
}

} // namespace

RetentionPeriod::RetentionPeriod(int years, int months, int days) : m_years(years), m_months(months), m_days(days)
{
    if (years < 0 || months < 0 || days < 0)
        throw ArgumentError(QStringLiteral("Eine Aufbewahrungsfrist ist nie negativ."), QStringLiteral("period"),
                            QStringLiteral("%1y %2m %3d").arg(years).arg(months).arg(days));
}

int RetentionPeriod::compareTo(const RetentionPeriod& other) const
{
    const qint64 mine = qint64(m_years) * 12 + m_months;
    const qint64 theirs = qint64(other.m_years) * 12 + other.m_months;
    if (mine != theirs)
        return mine < theirs ? -1 : 1;
    if (m_days != other.m_days)
        return m_days < other.m_days ? -1 : 1;
    return 0;
}

QString RetentionPeriod::toString() const
{
    return QStringLiteral("RetentionPeriod(%1y %2m %3d)").arg(m_years).arg(m_months).arg(m_days);
}

VeylMap RetentionPeriod::toJson() const
{
    VeylMap json;
    if (m_years != 0)
        json.insert(QStringLiteral("years"), m_years);
    if (m_months != 0)
        json.insert(QStringLiteral("months"), m_months);
    if (m_days != 0)
        json.insert(QStringLiteral("days"), m_days);
    return json;
}

std::optional<RetentionPeriod> RetentionPeriod::tryParse(const VeylValue& stored)
{
    if (!stored.isMap())
        return std::nullopt;
    const VeylMap& map = stored.toMap();
    const auto years = wholeNumber(map.value(u"years"));
    const auto months = wholeNumber(map.value(u"months"));
    const auto days = wholeNumber(map.value(u"days"));
    if (!years || !months || !days)
        return std::nullopt;
    constexpr qint64 kMax = std::numeric_limits<int>::max();
    for (qint64 part : {*years, *months, *days}) {
        if (part < 0 || part > kMax)
            return std::nullopt;
    }
    if (*years == 0 && *months == 0 && *days == 0)
        return std::nullopt;
    return RetentionPeriod(int(*years), int(*months), int(*days));
}

DateTime RetentionPeriod::endFrom(const DateTime& start) const
{
    const qint64 m = qint64(start.month() - 1) + qint64(m_years) * 12 + m_months;
    const qint64 year = start.year() + m / 12;
    const int month = int(m % 12) + 1;
    if (year < kMinYear || year > kMaxYear)
        outOfRange();
    const int day = std::min(start.day(), daysInMonth(year, month));
    const DateTime base = start.isUtc()
        ? DateTime::utc(int(year), month, day, start.hour(), start.minute(), start.second())
        : DateTime::local(int(year), month, day, start.hour(), start.minute(), start.second());
    if (m_days > kMaxDaysFromEpoch * 2)
        outOfRange();
    const qint64 micros = base.microsecondsSinceEpoch() + qint64(m_days) * kMicrosPerDay;
    if (micros > kMaxMicros || micros < -kMaxMicros)
        outOfRange();
    return base.add(Duration(qint64(m_days) * kMicrosPerDay));
}

size_t qHash(const RetentionPeriod& period, size_t seed)
{
    return qHashMulti(seed, period.years(), period.months(), period.days());
}

QString retentionSourceName(RetentionSource source)
{
    switch (source) {
    case RetentionSource::table:
        return QStringLiteral("table");
    case RetentionSource::tenant:
        return QStringLiteral("tenant");
    case RetentionSource::statutoryMinimum:
        return QStringLiteral("statutoryMinimum");
    }
    return {};
}

} // namespace veyl
