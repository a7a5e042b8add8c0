#include "arbeitszeit_grenzen.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/ruduvuza.h"

#include "errors/failure_text.h"
#include "roster/roster_settings_repository.h"
#include "store/veyl_store.h"

namespace veyl::legacy::roster_admin {

namespace {

void grenzenNichtLesbar(std::exception_ptr failure)
{
    compat::compatLog(QStringLiteral("Hinweise zur Arbeitszeit: Grenzwerte nicht lesbar, es gelten die gesetzlichen: ")
                      + veylFailureText(failure));
}

} // namespace

QCoro::Task<working_time::WorkingTimeLimits> arbeitszeitGrenzenLaden(compat::Ruduvuza ruduvuza)
{
    VeylStore* store = ruduvuza.speicher();
    const VeylSessionSource* sessions = ruduvuza.sessions();
    if (!store || !sessions)
        co_return working_time::WorkingTimeLimits::statutory();
    std::exception_ptr failure;
    try {
        veyl::roster::TenantRosterSettingsRepository settings(*store, *sessions);
        const veyl::roster::TenantRosterSettings own = co_await settings.own();
        co_return own.workingTimeLimits;
    } catch (...) {
        failure = std::current_exception();
    }
    grenzenNichtLesbar(failure);
    co_return working_time::WorkingTimeLimits::statutory();
}

} // namespace veyl::legacy::roster_admin
