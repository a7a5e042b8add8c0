#pragma once

#include "working_time/working_time_limits.h"

#include <QCoroTask>

namespace veyl::compat {
class Ruduvuza;
}

namespace veyl::legacy::roster_admin {

// The tenant's working-time limits from its roster settings. Never fails:
// without store or session source, and when the read fails (logged
// "Hinweise zur Arbeitszeit: Grenzwerte nicht lesbar, es gelten die
// gesetzlichen: " and the failure), the statutory values.
[[nodiscard]] QCoro::Task<working_time::WorkingTimeLimits> arbeitszeitGrenzenLaden(compat::Ruduvuza ruduvuza);

} // namespace veyl::legacy::roster_admin
