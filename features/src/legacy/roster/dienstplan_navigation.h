#pragma once

#include "time/date_time.h"

#include <QDate>
#include <QString>

#include <optional>

namespace veyl::legacy::roster {

// How the roster page moves between its day pages: which page it opens on,
// where the day and month buttons lead and the week number of the header.
// Every move to a date stays inside the roster's pages.

// The page of today: 0 before the anchor date, else today's page clamped.
int initialPageFor(const DateTime& now);
// The clamped page of a date (pushed day, route argument, month jump).
int clampedPageFor(const DateTime& date);
// clamp(current + delta).
int pageAfterDays(int current, int delta);

// A move to the first day of another month: an optional jump without
// animation that leaves at most 7 pages to animate, then the animated target.
struct MonthJump {
    std::optional<int> jumpFirst;
    int target = 0;
    bool operator==(const MonthJump&) const = default;
};
MonthJump monthJumpFrom(int current, int deltaMonths);

// The ISO 8601 week (1 … 53) of the date's calendar day.
int isoWeekNumber(const QDate& date);

// "EEEE, dd.MM.yyyy" in German ("Mittwoch, 01.01.2025").
QString dayLabel(const QDate& date);

} // namespace veyl::legacy::roster
