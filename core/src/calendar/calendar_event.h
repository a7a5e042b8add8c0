#pragma once

#include "time/date_time.h"

#include <QMap>
#include <QString>

#include <optional>
#include <vector>

namespace veyl::calendar {

// The limits of the personal calendar.
namespace CalendarLimits {

// 8 to 64 characters of A–Z, a–z, 0–9, "_" and "-".
inline constexpr const char* kIdPattern = "^[A-Za-z0-9_-]{8,64}$";
bool isValidId(const QString& id);

inline constexpr int kTitleMaxLength = 200;
inline constexpr int kLocationMaxLength = 200;
inline constexpr int kNotesMaxLength = 2000;
inline constexpr int kMaxEventDays = 400;
// How far the series loops look and how much they return at most.
inline constexpr int kMaxIndicesTested = 5000;
inline constexpr int kMaxOccurrences = 1000;

} // namespace CalendarLimits

// The stored code is the value's own name; `none` has no code, so an event
// without recurrence has no recurrence field.
enum class CalendarRecurrence { none, daily, weekly, monthly };

QString name(CalendarRecurrence recurrence);
std::optional<QString> code(CalendarRecurrence recurrence);
// `none` for an absent text or one that matches no code.
CalendarRecurrence parseCalendarRecurrence(const std::optional<QString>& stored);

// A reminder, with its minutes before the anchor.
enum class CalendarReminder { none, minutes5, minutes15, minutes30, minutes60, oneDay };

QString name(CalendarReminder reminder);
// None for `none`.
std::optional<int> minutesOf(CalendarReminder reminder);
// `none` for any other number and for none.
CalendarReminder calendarReminderFromMinutes(const std::optional<int>& minutes);

// What `CalendarSchedule::problems` reports about an event before it is saved.
enum class CalendarEventProblem {
    titleMissing,
    titleTooLong,
    locationTooLong,
    notesTooLong,
    endBeforeStart,
    tooLong,
    untilBeforeStart,
};

QString name(CalendarEventProblem problem);

// The fields of a new event. Instants may be given in either basis.
struct CalendarEventFields {
    QString id;
    QString title;
    DateTime start;
    // For an all-day event the exclusive end: the midnight after the last day.
    DateTime end;
    // The zone in whose wall-clock time a timed series repeats.
    QString timeZone;
    bool allDay = false;
    std::optional<QString> location;
    std::optional<QString> notes;
    CalendarReminder reminder = CalendarReminder::none;
    CalendarRecurrence recurrence = CalendarRecurrence::none;
    // The last day of a series.
    std::optional<DateTime> recurrenceUntil;
    // The next reminder to send.
    std::optional<DateTime> reminderAt;
    std::optional<DateTime> reminderSentAt;
    // Per device key: device calendar id, "|", device entry id.
    QMap<QString, QString> deviceLinks;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    std::optional<DateTime> deletedAt;
    // A tombstone, kept so the deletion reaches other devices.
    bool deleted = false;
};

// The changes of `copyWith`: an absent member keeps the old value. For the
// four clearable fields the inner value is the new one, so
// `.location = std::optional<QString>()` clears the location while leaving
// `.location` out keeps it.
struct CalendarEventChanges {
    std::optional<QString> id;
    std::optional<QString> title;
    std::optional<DateTime> start;
    std::optional<DateTime> end;
    std::optional<QString> timeZone;
    std::optional<bool> allDay;
    std::optional<std::optional<QString>> location;
    std::optional<std::optional<QString>> notes;
    std::optional<CalendarReminder> reminder;
    std::optional<CalendarRecurrence> recurrence;
    std::optional<std::optional<DateTime>> recurrenceUntil;
    std::optional<std::optional<DateTime>> reminderAt;
    std::optional<QMap<QString, QString>> deviceLinks;
};

// An appointment of the personal calendar. Every instant is held in UTC; the
// series end is the UTC midnight of its UTC date.
class CalendarEvent {
public:
    explicit CalendarEvent(CalendarEventFields fields);

    // The deleted form of an event: no title, zone, reminder or recurrence,
    // start and end at the epoch.
    static CalendarEvent tombstone(QString id, QMap<QString, QString> deviceLinks = {},
                                   std::optional<DateTime> createdAt = std::nullopt,
                                   std::optional<DateTime> updatedAt = std::nullopt,
                                   std::optional<DateTime> deletedAt = std::nullopt);

    // Replaces the given fields; the reminder sent, the timestamps and the
    // deletion state always stay.
    CalendarEvent copyWith(const CalendarEventChanges& changes) const;

    const QString& id() const { return m_f.id; }
    const QString& title() const { return m_f.title; }
    const DateTime& start() const { return m_f.start; }
    const DateTime& end() const { return m_f.end; }
    const QString& timeZone() const { return m_f.timeZone; }
    bool allDay() const { return m_f.allDay; }
    const std::optional<QString>& location() const { return m_f.location; }
    const std::optional<QString>& notes() const { return m_f.notes; }
    CalendarReminder reminder() const { return m_f.reminder; }
    CalendarRecurrence recurrence() const { return m_f.recurrence; }
    const std::optional<DateTime>& recurrenceUntil() const { return m_f.recurrenceUntil; }
    const std::optional<DateTime>& reminderAt() const { return m_f.reminderAt; }
    const std::optional<DateTime>& reminderSentAt() const { return m_f.reminderSentAt; }
    const QMap<QString, QString>& deviceLinks() const { return m_f.deviceLinks; }
    const std::optional<DateTime>& createdAt() const { return m_f.createdAt; }
    const std::optional<DateTime>& updatedAt() const { return m_f.updatedAt; }
    const std::optional<DateTime>& deletedAt() const { return m_f.deletedAt; }
    bool deleted() const { return m_f.deleted; }

    Duration duration() const { return m_f.end - m_f.start; }
    bool isRecurring() const { return m_f.recurrence != CalendarRecurrence::none; }
    const CalendarEventFields& fields() const { return m_f; }

    QString toString() const;

private:
    CalendarEventFields m_f;
};

// One occurrence of an event's series. Identity is the event id and the index.
struct CalendarOccurrence {
    CalendarEvent event;
    DateTime start;
    DateTime end;
    // 0 for the first occurrence of the series.
    int index = 0;

    bool operator==(const CalendarOccurrence& other) const
    {
        return event.id() == other.event.id() && index == other.index;
    }
    QString toString() const;
};

std::size_t qHash(const CalendarOccurrence& occurrence, std::size_t seed = 0);

} // namespace veyl::calendar
