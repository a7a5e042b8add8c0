#pragma once

#include "time/date_time.h"

namespace veyl::roster_admin {

// Calendar steps of the weekly plan, by the calendar (never by 24-hour
// durations), so a week across a clock change still starts at midnight.
namespace WochenplanDatum {
// The Monday of the date's week at local midnight.
DateTime montag(const DateTime& date);
// The calendar date `tage` days later (earlier when negative) at local
// midnight.
DateTime tag(const DateTime& date, int tage = 0);
} // namespace WochenplanDatum

} // namespace veyl::roster_admin
