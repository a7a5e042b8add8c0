#include "calendar_event.h"

#include <QHashFunctions>
#include <QRegularExpression>

namespace veyl::calendar {

namespace {

std::optional<DateTime> utcOf(const std::optional<DateTime>& t)
{
    if (!t)
        return std::nullopt;
    return t->toUtc();
}

} // namespace

namespace CalendarLimits {

bool isValidId(const QString& id)
{
    static const QRegularExpression pattern(QString::fromLatin1(kIdPattern));
    return pattern.match(id).hasMatch();
}

} // namespace CalendarLimits

QString name(CalendarRecurrence recurrence)
{
    switch (recurrence) {
    case CalendarRecurrence::none:
        return QStringLiteral("none");
    case CalendarRecurrence::daily:
        return QStringLiteral("daily");
    case CalendarRecurrence::weekly:
        return QStringLiteral("weekly");
    case CalendarRecurrence::monthly:
        return QStringLiteral("monthly");
    }
    return {};
}

std::optional<QString> code(CalendarRecurrence recurrence)
{
    if (recurrence == CalendarRecurrence::none)
        return std::nullopt;
    return name(recurrence);
}

CalendarRecurrence parseCalendarRecurrence(const std::optional<QString>& stored)
{
    for (CalendarRecurrence r : {CalendarRecurrence::daily, CalendarRecurrence::weekly, CalendarRecurrence::monthly}) {
        if (stored && code(r) == *stored)
            return r;
    }
    return CalendarRecurrence::none;
}

QString name(CalendarReminder reminder)
{
    switch (reminder) {
    case CalendarReminder::none:
        return QStringLiteral("none");
    case CalendarReminder::minutes5:
        return QStringLiteral("minutes5");
    case CalendarReminder::minutes15:
        return QStringLiteral("minutes15");
    case CalendarReminder::minutes30:
        return QStringLiteral("minutes30");
    case CalendarReminder::minutes60:
        return QStringLiteral("minutes60");
    case CalendarReminder::oneDay:
        return QStringLiteral("oneDay");
    }
    return {};
}

std::optional<int> minutesOf(CalendarReminder reminder)
{
    switch (reminder) {
    case CalendarReminder::none:
        return std::nullopt;
    case CalendarReminder::minutes5:
        return 5;
    case CalendarReminder::minutes15:
        return 15;
    case CalendarReminder::minutes30:
        return 30;
    case CalendarReminder::minutes60:
        return 60;
    case CalendarReminder::oneDay:
        return 1440;
    }
    return std::nullopt;
}

CalendarReminder calendarReminderFromMinutes(const std::optional<int>& minutes)
{
    for (CalendarReminder r : {CalendarReminder::minutes5, CalendarReminder::minutes15, CalendarReminder::minutes30,
                               CalendarReminder::minutes60, CalendarReminder::oneDay}) {
        if (minutes && minutesOf(r) == *minutes)
            return r;
    }
    return CalendarReminder::none;
}

QString name(CalendarEventProblem problem)
{
    switch (problem) {
    case CalendarEventProblem::titleMissing:
        return QStringLiteral("titleMissing");
    case CalendarEventProblem::titleTooLong:
        return QStringLiteral("titleTooLong");
    case CalendarEventProblem::locationTooLong:
        return QStringLiteral("locationTooLong");
    case CalendarEventProblem::notesTooLong:
        return QStringLiteral("notesTooLong");
    case CalendarEventProblem::endBeforeStart:
        return QStringLiteral("endBeforeStart");
    case CalendarEventProblem::tooLong:
        return QStringLiteral("tooLong");
    case CalendarEventProblem::untilBeforeStart:
        return QStringLiteral("untilBeforeStart");
    }
    return {};
}

CalendarEvent::CalendarEvent(CalendarEventFields fields) : m_f(std::move(fields))
{
    m_f.start = m_f.start.toUtc();
    m_f.end = m_f.end.toUtc();
    if (m_f.recurrenceUntil) {
        const DateTime u = m_f.recurrenceUntil->toUtc();
        m_f.recurrenceUntil = DateTime::utc(u.year(), u.month(), u.day());
    }
    m_f.reminderAt = utcOf(m_f.reminderAt);
    m_f.reminderSentAt = utcOf(m_f.reminderSentAt);
    m_f.createdAt = utcOf(m_f.createdAt);
    m_f.updatedAt = utcOf(m_f.updatedAt);
    m_f.deletedAt = utcOf(m_f.deletedAt);
}

CalendarEvent CalendarEvent::tombstone(QString id, QMap<QString, QString> deviceLinks,
                                       std::optional<DateTime> createdAt, std::optional<DateTime> updatedAt,
                                       std::optional<DateTime> deletedAt)
{
    CalendarEventFields f;
    f.id = std::move(id);
    f.start = DateTime::utc(1970);
    f.end = DateTime::utc(1970);
    f.deviceLinks = std::move(deviceLinks);
    f.createdAt = createdAt;
    f.updatedAt = updatedAt;
    f.deletedAt = deletedAt;
    f.deleted = true;
    return CalendarEvent(std::move(f));
}

CalendarEvent CalendarEvent::copyWith(const CalendarEventChanges& c) const
{
    CalendarEventFields f = m_f;
    if (c.id)
        f.id = *c.id;
    if (c.title)
        f.title = *c.title;
    if (c.start)
        f.start = *c.start;
    if (c.end)
        f.end = *c.end;
    if (c.timeZone)
        f.timeZone = *c.timeZone;
    if (c.allDay)
        f.allDay = *c.allDay;
    if (c.location)
        f.location = *c.location;
    if (c.notes)
        f.notes = *c.notes;
    if (c.reminder)
        f.reminder = *c.reminder;
    if (c.recurrence)
        f.recurrence = *c.recurrence;
    if (c.recurrenceUntil)
        f.recurrenceUntil = *c.recurrenceUntil;
    if (c.reminderAt)
        f.reminderAt = *c.reminderAt;
    if (c.deviceLinks)
        f.deviceLinks = *c.deviceLinks;
    return CalendarEvent(std::move(f));
}

QString CalendarEvent::toString() const
{
    return QStringLiteral("CalendarEvent(") + m_f.id + (m_f.deleted ? QStringLiteral(", geloescht") : QString())
        + u')';
}

QString CalendarOccurrence::toString() const
{
    return QStringLiteral("CalendarOccurrence(") + event.id() + u'#' + QString::number(index) + QStringLiteral(", ")
        + start.toIso8601String() + u')';
}

std::size_t qHash(const CalendarOccurrence& occurrence, std::size_t seed)
{
    return qHashMulti(seed, occurrence.event.id(), occurrence.index);
}

} // namespace veyl::calendar
