#include "shell_account.h"

#include "firebase_session.h"
#include "privacy/sign_out_cleanup.h"

namespace veyl {

FirebaseShellAccount::FirebaseShellAccount(FirebaseSessionSource& source, QObject* parent)
    : VeylShellAccount(parent), m_source(source)
{
    m_connection = connect(&m_source, &FirebaseSessionSource::changed, this, &VeylShellAccount::changed);
}

std::optional<VeylSession> FirebaseShellAccount::sessionOrNull() const
{
    return m_source.sessionOrNull();
}

std::optional<QString> FirebaseShellAccount::displayName() const
{
    return m_source.displayName();
}

bool FirebaseShellAccount::restoredSession() const
{
    return !m_source.isSigningIn();
}

QCoro::Task<VeylAccountCheck> FirebaseShellAccount::verifyAccount()
{
    return m_source.verifyOnServer();
}

QCoro::Task<void> FirebaseShellAccount::signOut()
{
    const std::optional<VeylSession> session = m_source.sessionOrNull();
    co_await VeylSignOutCleanup::run(session);
    co_await m_source.signOut();
    co_await VeylSignOutCleanup::runAfterSignOut(session);
}

void FirebaseShellAccount::dispose()
{
    disconnect(m_connection);
}

} // namespace veyl
