#include "calendar_zone.h"

#include "errors/errors.h"

#include <QRegularExpression>

namespace veyl::calendar {

namespace {

using std::chrono::hours;
using std::chrono::minutes;

DateTime lastSundayAtOneUtc(int year, int month)
{
    const DateTime lastDay = DateTime::utc(year, month + 1, 0, 1);
    return lastDay - hours(24) * (lastDay.weekday() % 7);
}

} // namespace

std::optional<CalendarZone> CalendarZone::tryParse(const QString& name)
{
    if (name == QLatin1String("Europe/London"))
        return CalendarZone(name, 0, true);
    if (name == QLatin1String("Europe/Berlin"))
        return CalendarZone(name, 60, true);
    if (name == QLatin1String("Europe/Helsinki"))
        return CalendarZone(name, 120, true);
    if (name == QLatin1String("UTC"))
        return CalendarZone(name, 0, false);
    static const QRegularExpression etc(QStringLiteral("^Etc/GMT([+-])([1-9][0-9]?)$"));
    const auto m = etc.match(name);
    if (!m.hasMatch())
        return std::nullopt;
    const int n = m.captured(2).toInt();
    if (n > 14)
        return std::nullopt;
    return fixedHours(m.captured(1) == QLatin1String("-") ? n : -n);
}

CalendarZone CalendarZone::of(const QString& name)
{
    if (auto zone = tryParse(name))
        return *zone;
    return *tryParse(QStringLiteral("Europe/Berlin"));
}

CalendarZone CalendarZone::fixedHours(int offsetHours)
{
    if (offsetHours < -14 || offsetHours > 14)
        throw ArgumentError(QStringLiteral("nicht zwischen -14 und 14"), QStringLiteral("offsetHours"),
                            offsetHours);
    if (offsetHours == 0)
        return CalendarZone(QStringLiteral("UTC"), 0, false);
    const QString sign = offsetHours > 0 ? QStringLiteral("-") : QStringLiteral("+");
    return CalendarZone(QStringLiteral("Etc/GMT") + sign + QString::number(qAbs(offsetHours)),
                        60 * offsetHours, false);
}

CalendarZone CalendarZone::detect(const std::function<int(const DateTime&)>& localOffsetMinutes, int year)
{
    const int january = localOffsetMinutes(DateTime::utc(year, 1, 15, 12));
    const int july = localOffsetMinutes(DateTime::utc(year, 7, 15, 12));
    for (const QString& name : {QStringLiteral("Europe/London"), QStringLiteral("Europe/Berlin"),
                                QStringLiteral("Europe/Helsinki")}) {
        const CalendarZone zone = *tryParse(name);
        if (zone.m_standardOffsetMinutes == january && zone.m_standardOffsetMinutes + 60 == july)
            return zone;
    }
    if (january % 60 != 0)
        return *tryParse(QStringLiteral("UTC"));
    const int hoursOffset = january / 60;
    // Offsets beyond the fixed zones cannot be named; UTC is the honest fallback.
    if (hoursOffset < -14 || hoursOffset > 14)
        return *tryParse(QStringLiteral("UTC"));
    return fixedHours(hoursOffset);
}

DateTime CalendarZone::summerTimeStart(int year)
{
    return lastSundayAtOneUtc(year, 3);
}

DateTime CalendarZone::summerTimeEnd(int year)
{
    return lastSundayAtOneUtc(year, 10);
}

bool CalendarZone::isSummerTime(const DateTime& instant) const
{
    if (!m_euSummerTime)
        return false;
    const int year = instant.toUtc().year();
    return !instant.isBefore(summerTimeStart(year)) && instant.isBefore(summerTimeEnd(year));
}

int CalendarZone::offsetMinutesAt(const DateTime& instant) const
{
    return m_standardOffsetMinutes + (isSummerTime(instant) ? 60 : 0);
}

DateTime CalendarZone::wallClock(const DateTime& instant) const
{
    return DateTime::fromMicrosecondsSinceEpoch(instant.microsecondsSinceEpoch(), true)
        + minutes(offsetMinutesAt(instant));
}

DateTime CalendarZone::instantOf(int year, int month, int day, int hour, int minute, int second,
                                 int millisecond) const
{
    const DateTime standard
        = DateTime::utc(year, month, day, hour, minute, second, millisecond) - minutes(m_standardOffsetMinutes);
    if (m_euSummerTime) {
        const DateTime summer = standard - hours(1);
        if (isSummerTime(summer))
            return summer;
    }
    return standard;
}

} // namespace veyl::calendar
