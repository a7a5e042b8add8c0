#pragma once

#include "time/date_time.h"

#include <optional>

namespace veyl {

// Due dates of deadlines (medical fitness, licences, supervision, documents)
// compared by calendar day only: the time of day never decides whether a
// deadline has passed. Each value is read as the calendar day in its own
// basis (local or UTC).

// Whole days from the day's date to the due date's date (negative once the
// due date has passed); absent without due date.
std::optional<int> veylDaysUntil(const std::optional<DateTime>& dueDate, const DateTime& day);

// Valid up to and including the due date; an absent due date is valid on
// every day.
bool veylValidOn(const std::optional<DateTime>& dueDate, const DateTime& day);

} // namespace veyl
