#include "arbeitszeit_grenzen.h"

#include "legacy/compat/ruduvuza.h"

#include "roster/roster_settings_repository.h"

namespace veyl::legacy::roster_admin {

QCoro::Task<working_time::WorkingTimeLimits> arbeitszeitGrenzenLaden(compat::Ruduvuza ruduvuza)
{
    return veyl::roster::TenantRosterSettingsRepository::limitsOrStatutory(ruduvuza.speicher(), ruduvuza.sessions());
}

} // namespace veyl::legacy::roster_admin
