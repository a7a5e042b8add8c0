#pragma once

#include "legacy/roster/dienstplan_view_model.h"

#include <memory>

namespace veyl::roster {
class MonatsrechnungQuelle;
} // namespace veyl::roster

namespace veyl::legacy::roster {

// Every rule the roster page's view model runs, in one set: the day check
// and the month figures (payroll months from `quelle`; none: the roster's
// own count only), the takeover of planned runs and the standby times, and
// the live tenant choice lists.
DienstplanRegeln dienstplanRegeln(std::shared_ptr<veyl::roster::MonatsrechnungQuelle> quelle = {});

} // namespace veyl::legacy::roster
