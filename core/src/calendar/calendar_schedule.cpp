#include "calendar_schedule.h"

#include "calendar/calendar_zone.h"

namespace veyl::calendar {

namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;

// The UTC midnight of a day's calendar date read in its own basis.
DateTime utcDateOf(const DateTime& t)
{
    const QDate d = t.date();
    return DateTime::utc(d.year(), d.month(), d.day());
}

// The first value of the series, as a UTC value whose fields are the date
// (all-day) or the wall-clock time in the event's zone (timed).
DateTime anchorOf(const CalendarEvent& event)
{
    if (event.allDay())
        return utcDateOf(event.start());
    return CalendarZone::of(event.timeZone()).wallClock(event.start());
}

// The date of the i-th step; none when a monthly step lands in a month that
// is too short.
std::optional<DateTime> stepDate(const CalendarEvent& event, const DateTime& anchor, int index)
{
    const int y = anchor.year();
    const int m = anchor.month();
    const int d = anchor.day();
    switch (event.recurrence()) {
    case CalendarRecurrence::none:
        return DateTime::utc(y, m, d);
    case CalendarRecurrence::daily:
        return DateTime::utc(y, m, d + index);
    case CalendarRecurrence::weekly:
        return DateTime::utc(y, m, d + 7 * index);
    case CalendarRecurrence::monthly: {
        const DateTime date = DateTime::utc(y, m + index, d);
        if (date.day() != d)
            return std::nullopt;
        return date;
    }
    }
    return std::nullopt;
}

// Whether index i lies beyond the series; stops the loops. A monthly series
// compares the first of the i-th month, so a skipped short month does not end
// the loop early.
bool isPastEnd(const CalendarEvent& event, const DateTime& anchor, int index)
{
    if (!event.isRecurring())
        return index > 0;
    if (!event.recurrenceUntil())
        return false;
    DateTime date;
    if (event.recurrence() == CalendarRecurrence::monthly)
        date = DateTime::utc(anchor.year(), anchor.month() + index, 1);
    else
        date = *stepDate(event, anchor, index);
    return date.isAfter(*event.recurrenceUntil());
}

// An index early enough never to skip an occurrence that matters at t.
int firstIndexWorthTesting(const CalendarEvent& event, const DateTime& t)
{
    const Duration since = t - event.start();
    if (since < milliseconds(1))
        return 0;
    qint64 index = 0;
    switch (event.recurrence()) {
    case CalendarRecurrence::none:
        return 0;
    case CalendarRecurrence::daily:
        index = since / days(1) - 2;
        break;
    case CalendarRecurrence::weekly:
        index = since / days(7) - 1;
        break;
    case CalendarRecurrence::monthly:
        index = since / days(31) - 1;
        break;
    }
    return int(std::max<qint64>(0, index));
}

std::optional<CalendarOccurrence> occurrenceWithAnchor(const CalendarEvent& event, const DateTime& anchor,
                                                       int index)
{
    if (index < 0 || (!event.isRecurring() && index != 0))
        return std::nullopt;
    const auto date = stepDate(event, anchor, index);
    if (!date)
        return std::nullopt;
    if (event.isRecurring() && event.recurrenceUntil() && date->isAfter(*event.recurrenceUntil()))
        return std::nullopt;
    DateTime start = event.start();
    if (index > 0) {
        if (event.allDay()) {
            start = *date;
        } else {
            // The wall-clock time stays; the UTC time moves with summer time.
            start = CalendarZone::of(event.timeZone())
                        .instantOf(date->year(), date->month(), date->day(), anchor.hour(), anchor.minute(),
                                   anchor.second(), anchor.millisecond());
        }
    }
    return CalendarOccurrence{event, start, start + event.duration(), index};
}

} // namespace

namespace CalendarSchedule {

std::optional<CalendarOccurrence> occurrenceAt(const CalendarEvent& event, int index)
{
    return occurrenceWithAnchor(event, anchorOf(event), index);
}

std::vector<CalendarOccurrence> occurrencesBetween(const CalendarEvent& event, const DateTime& from,
                                                   const DateTime& to)
{
    std::vector<CalendarOccurrence> result;
    if (event.deleted())
        return result;
    const DateTime anchor = anchorOf(event);
    const int first = firstIndexWorthTesting(event, from - event.duration());
    for (int tested = 0; tested < CalendarLimits::kMaxIndicesTested
         && int(result.size()) < CalendarLimits::kMaxOccurrences;
         ++tested) {
        const int index = first + tested;
        if (isPastEnd(event, anchor, index))
            break;
        const auto occurrence = occurrenceWithAnchor(event, anchor, index);
        if (!occurrence)
            continue;
        if (!occurrence->start.isBefore(to))
            break;
        const bool zeroLength = occurrence->start.isAtSameMomentAs(occurrence->end);
        if (occurrence->end.isAfter(from) || (zeroLength && !occurrence->start.isBefore(from)))
            result.push_back(*occurrence);
    }
    return result;
}

std::optional<DateTime> nextReminderAfter(const CalendarEvent& event, const DateTime& t)
{
    const auto reminderMinutes = minutesOf(event.reminder());
    if (event.deleted() || !reminderMinutes)
        return std::nullopt;
    const minutes lead(*reminderMinutes);
    const DateTime anchor = anchorOf(event);
    const int first = firstIndexWorthTesting(event, t + lead - days(2));
    for (int tested = 0; tested < CalendarLimits::kMaxIndicesTested; ++tested) {
        const int index = first + tested;
        if (isPastEnd(event, anchor, index))
            break;
        const auto occurrence = occurrenceWithAnchor(event, anchor, index);
        if (!occurrence)
            continue;
        const DateTime at = reminderAnchor(*occurrence) - lead;
        if (at.isAfter(t))
            return at.toUtc();
    }
    return std::nullopt;
}

DateTime reminderAnchor(const CalendarOccurrence& occurrence)
{
    if (!occurrence.event.allDay())
        return occurrence.start;
    const DateTime day = occurrence.start.toUtc();
    return CalendarZone::of(occurrence.event.timeZone()).instantOf(day.year(), day.month(), day.day(), 9);
}

bool touchesDay(const CalendarOccurrence& occurrence, const DateTime& day, const DateTime& dayStart,
                const DateTime& dayEnd)
{
    if (occurrence.event.allDay()) {
        const DateTime date = utcDateOf(day);
        return !date.isBefore(occurrence.start) && date.isBefore(occurrence.end);
    }
    if (occurrence.start.isAtSameMomentAs(occurrence.end))
        return !occurrence.start.isBefore(dayStart) && occurrence.start.isBefore(dayEnd);
    return occurrence.start.isBefore(dayEnd) && occurrence.end.isAfter(dayStart);
}

std::pair<DateTime, DateTime> allDayRange(const DateTime& firstDay, const DateTime& lastDay)
{
    const QDate last = lastDay.date();
    return {utcDateOf(firstDay), DateTime::utc(last.year(), last.month(), last.day() + 1)};
}

DateTime allDayLastDay(const CalendarEvent& event)
{
    const DateTime firstDay = utcDateOf(event.start());
    const DateTime endDay = utcDateOf(event.end());
    const DateTime lastDay = DateTime::utc(endDay.year(), endDay.month(), endDay.day() - 1);
    return lastDay.isBefore(firstDay) ? firstDay : lastDay;
}

std::vector<DateTime> monthGrid(int year, int month)
{
    const DateTime first = DateTime::utc(year, month, 1);
    const DateTime monday = first - days(first.weekday() - 1);
    const DateTime lastOfMonth = DateTime::utc(year, month + 1, 0);
    const qint64 weeks = ((lastOfMonth - monday) / days(1) + 7) / 7;
    std::vector<DateTime> dates;
    for (qint64 i = 0; i < weeks * 7; ++i)
        dates.push_back(DateTime::utc(monday.year(), monday.month(), monday.day() + int(i)));
    return dates;
}

std::vector<DateTime> weekOf(const DateTime& day)
{
    const DateTime date = utcDateOf(day);
    const int offset = date.weekday() - 1;
    std::vector<DateTime> dates;
    for (int i = 0; i < 7; ++i)
        dates.push_back(DateTime::utc(date.year(), date.month(), date.day() - offset + i));
    return dates;
}

std::vector<CalendarEventProblem> problems(const CalendarEvent& event)
{
    std::vector<CalendarEventProblem> found;
    const QString title = event.title().trimmed();
    if (title.isEmpty())
        found.push_back(CalendarEventProblem::titleMissing);
    else if (title.size() > CalendarLimits::kTitleMaxLength)
        found.push_back(CalendarEventProblem::titleTooLong);
    if (event.location() && event.location()->trimmed().size() > CalendarLimits::kLocationMaxLength)
        found.push_back(CalendarEventProblem::locationTooLong);
    if (event.notes() && event.notes()->trimmed().size() > CalendarLimits::kNotesMaxLength)
        found.push_back(CalendarEventProblem::notesTooLong);
    // A timed event may last no time at all (a point in time); an all-day
    // event covers at least one day.
    const bool endBeforeStart = event.allDay() ? !event.end().isAfter(event.start())
                                               : event.end().isBefore(event.start());
    if (endBeforeStart)
        found.push_back(CalendarEventProblem::endBeforeStart);
    if (event.duration() > days(CalendarLimits::kMaxEventDays))
        found.push_back(CalendarEventProblem::tooLong);
    if (event.isRecurring() && event.recurrenceUntil()) {
        const DateTime anchor = anchorOf(event);
        const DateTime anchorDate = DateTime::utc(anchor.year(), anchor.month(), anchor.day());
        if (event.recurrenceUntil()->isBefore(anchorDate))
            found.push_back(CalendarEventProblem::untilBeforeStart);
    }
    return found;
}

} // namespace CalendarSchedule

} // namespace veyl::calendar
