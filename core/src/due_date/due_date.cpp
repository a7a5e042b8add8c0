#include "due_date/due_date.h"

namespace veyl {

std::optional<int> veylDaysUntil(const std::optional<DateTime>& dueDate, const DateTime& day)
{
    if (!dueDate) return std::nullopt;
    // Counting between calendar dates is what counting between their UTC
    // midnights gives: no day is 23 or 25 hours long.
    return int(day.date().daysTo(dueDate->date()));
}

bool veylValidOn(const std::optional<DateTime>& dueDate, const DateTime& day)
{
    if (!dueDate) return true;
    return day.date() <= dueDate->date();
}

} // namespace veyl
