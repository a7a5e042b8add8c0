#include "calendar_duty.h"

#include "calendar/calendar_schedule.h"

#include <QHashFunctions>

namespace veyl::calendar {

QString name(CalendarDutyKind kind)
{
    switch (kind) {
    case CalendarDutyKind::shift:
        return QStringLiteral("shift");
    case CalendarDutyKind::standby:
        return QStringLiteral("standby");
    case CalendarDutyKind::vacation:
        return QStringLiteral("vacation");
    case CalendarDutyKind::wishOff:
        return QStringLiteral("wishOff");
    case CalendarDutyKind::off:
        return QStringLiteral("off");
    }
    return {};
}

QString CalendarDuty::key() const
{
    if (shiftIndex == kTrainRunIndex)
        return id + QStringLiteral("-t");
    return id + u'-' + QString::number(shiftIndex);
}

bool CalendarDuty::touchesDay(const DateTime& day, const DateTime& dayStart, const DateTime& dayEnd) const
{
    // The duty as an occurrence of a one-off event, so both follow one rule.
    const CalendarEvent event(CalendarEventFields{.id = key(), .start = start, .end = end, .allDay = allDay});
    return CalendarSchedule::touchesDay(CalendarOccurrence{event, start.toUtc(), end.toUtc(), 0}, day, dayStart,
                                        dayEnd);
}

CalendarEvent CalendarDuty::toDeviceEvent(const QString& title, const QString& timeZoneName) const
{
    const bool isAbsence
        = kind == CalendarDutyKind::vacation || kind == CalendarDutyKind::wishOff || kind == CalendarDutyKind::off;
    return CalendarEvent(CalendarEventFields{
        .id = QStringLiteral("dienst-") + key(),
        .title = title,
        .start = start,
        .end = end,
        .timeZone = timeZoneName,
        .allDay = allDay,
        .location = isAbsence ? std::nullopt : place,
    });
}

bool CalendarDuty::operator==(const CalendarDuty& other) const
{
    return key() == other.key() && kind == other.kind && start.isAtSameMomentAs(other.start)
        && end.isAtSameMomentAs(other.end) && allDay == other.allDay && activity == other.activity
        && customer == other.customer && place == other.place;
}

QString CalendarDuty::toString() const
{
    return QStringLiteral("CalendarDuty(") + key() + QStringLiteral(", ") + name(kind) + u')';
}

std::size_t qHash(const CalendarDuty& duty, std::size_t seed)
{
    return qHashMulti(seed, duty.key(), int(duty.kind), duty.start.microsecondsSinceEpoch(),
                      duty.end.microsecondsSinceEpoch(), duty.allDay, duty.activity.value_or(QString()),
                      duty.customer.value_or(QString()), duty.place.value_or(QString()));
}

CalendarDutyWindow CalendarDutyWindow::around(const DateTime& day, int back)
{
    const QDate d = day.date();
    return CalendarDutyWindow{DateTime::local(d.year(), d.month(), d.day() - back),
                              DateTime::local(d.year(), d.month(), d.day() + kAhead)};
}

QString CalendarDutyWindow::toString() const
{
    return QStringLiteral("CalendarDutyWindow(") + firstDay.dayKey() + QStringLiteral(" - ") + endDay.dayKey() + u')';
}

} // namespace veyl::calendar
