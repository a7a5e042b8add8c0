#include "surcharge_window.h"

#include <QHash>

namespace veyl::payroll {

namespace {

bool isHour(std::optional<int> hour)
{
    return hour && *hour >= 0 && *hour <= 23;
}

bool isNightHour(int hour, int startHour, int endHour)
{
    if (endHour < startHour)
        return hour >= startHour || hour < endHour;
    return startHour <= hour && hour < endHour;
}

} // namespace

SurchargeWindow SurchargeWindow::resolve(std::optional<int> employeeEndHour, std::optional<int> employeeStartHour,
                                         std::optional<int> tenantEndHour, std::optional<int> tenantStartHour)
{
    if (isHour(employeeStartHour) && isHour(employeeEndHour))
        return {*employeeStartHour, *employeeEndHour};
    if (isHour(tenantStartHour) && isHour(tenantEndHour))
        return {*tenantStartHour, *tenantEndHour};
    return {};
}

QString SurchargeWindow::toString() const
{
    return QStringLiteral("%1:00–%2:00")
        .arg(surchargeStartHour, 2, 10, QLatin1Char('0'))
        .arg(surchargeEndHour, 2, 10, QLatin1Char('0'));
}

ZuschlagZeitlage berechneZeitlage(const QString& federalState, const DateTime& end, bool cumulate,
                                  int windowEndHour, int windowStartHour,
                                  const std::vector<std::pair<DateTime, DateTime>>& pauses,
                                  const DateTime& start, const IsPublicHoliday& isPublicHoliday)
{
    constexpr Duration kMinute = std::chrono::minutes(1);
    ZuschlagZeitlage result;
    QHash<int, bool> holidays;
    for (DateTime m = start; m.isBefore(end); m = m.add(kMinute)) {
        bool paused = false;
        for (const auto& [pauseStart, pauseEnd] : pauses) {
            if (!m.isBefore(pauseStart) && m.isBefore(pauseEnd)) {
                paused = true;
                break;
            }
        }
        if (paused)
            continue;

        const bool night = isNightHour(m.hour(), windowStartHour, windowEndHour);
        const int dayKey = m.year() * 10000 + m.month() * 100 + m.day();
        auto cached = holidays.constFind(dayKey);
        if (cached == holidays.cend()) {
            const bool answer = isPublicHoliday && isPublicHoliday(QDate(m.year(), m.month(), m.day()), federalState);
            cached = holidays.insert(dayKey, answer);
        }
        const bool holiday = *cached;
        const bool sunday = !holiday && m.weekday() == 7;
        if (holiday)
            ++result.feiertag;
        else if (sunday)
            ++result.sonntag;
        if (night && (cumulate || (!holiday && !sunday)))
            ++result.nacht;
    }
    return result;
}

} // namespace veyl::payroll
