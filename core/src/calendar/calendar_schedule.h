#pragma once

#include "calendar/calendar_event.h"

#include <optional>
#include <utility>
#include <vector>

namespace veyl::calendar {

// The rules that turn an event into occurrences, reminders and grid days.
// Dates here are UTC midnights; "now" is always passed in.
namespace CalendarSchedule {

// The i-th occurrence of the event's series, or none (negative index, past the
// series end, or a monthly step into a month without that day).
std::optional<CalendarOccurrence> occurrenceAt(const CalendarEvent& event, int index);
// The occurrences that overlap [from, to), at most 1,000. None for a tombstone.
std::vector<CalendarOccurrence> occurrencesBetween(const CalendarEvent& event, const DateTime& from,
                                                   const DateTime& to);
// The first reminder instant after t; none for a tombstone or without reminder.
std::optional<DateTime> nextReminderAfter(const CalendarEvent& event, const DateTime& t);
// What a reminder counts back from: the start, or 09:00 of the day in the
// event's zone for an all-day occurrence.
DateTime reminderAnchor(const CalendarOccurrence& occurrence);
bool touchesDay(const CalendarOccurrence& occurrence, const DateTime& day, const DateTime& dayStart,
                const DateTime& dayEnd);

// The stored range of an all-day event from its first to its last day: the
// midnight of the first and the midnight after the last.
std::pair<DateTime, DateTime> allDayRange(const DateTime& firstDay, const DateTime& lastDay);
// The last day an all-day event covers (never before its first).
DateTime allDayLastDay(const CalendarEvent& event);
// The dates of the month view: whole weeks from the Monday on or before the
// first of the month to the week holding its last day.
std::vector<DateTime> monthGrid(int year, int month);
// Monday to Sunday of the day's week.
std::vector<DateTime> weekOf(const DateTime& day);
// The checks before saving, each independent, in a fixed order.
std::vector<CalendarEventProblem> problems(const CalendarEvent& event);

} // namespace CalendarSchedule

} // namespace veyl::calendar
