#pragma once

#include <QDate>

namespace veyl {
class DateTime;
}

namespace veyl::compat {

// Calendar-day arithmetic that keeps the wall-clock time across summer-time
// changes (adding 24-hour durations would not), and the ISO 8601 week.

// The same wall-clock time n calendar days later (n may be negative), in the
// same basis (UTC stays UTC, local stays local); days roll over by the calendar.
DateTime umKalendertage(const DateTime& value, int days);
DateTime amFolgetag(const DateTime& value);
// Whole calendar days from a's date to b's date; negative when b's is earlier.
int kalendertageZwischen(const DateTime& a, const DateTime& b);
// The ISO 8601 week number (1 to 53) of the value's calendar date.
int isoKalenderwoche(const DateTime& value);
int isoKalenderwoche(const QDate& date);

} // namespace veyl::compat
