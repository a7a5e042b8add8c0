#pragma once

#include "home/layout/veyl_home_layout.h"

namespace veyl::calendar {

// The calendar's card for the home board, the only home card of the field
// application: offered to everybody, large by default, small or large.
VeylHomeCard calendarHomeCard();

} // namespace veyl::calendar
