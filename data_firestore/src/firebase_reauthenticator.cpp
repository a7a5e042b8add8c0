#include "firebase_reauthenticator.h"

#include "identity/auth_client.h"
#include "identity/auth_error.h"

namespace veyl {

FirebaseReauthenticator::FirebaseReauthenticator(identity::AuthClient& auth) : m_auth(auth) {}

ReleasePublishFailure FirebaseReauthenticator::authFailureOf(const QString& code)
{
    static const QStringList wrongPassword{QStringLiteral("wrong-password"),          QStringLiteral("invalid-credential"),
                                           QStringLiteral("invalid-login-credentials"), QStringLiteral("INVALID_LOGIN_CREDENTIALS"),
                                           QStringLiteral("user-mismatch"),           QStringLiteral("invalid-password")};
    static const QStringList notSignedIn{QStringLiteral("user-disabled"), QStringLiteral("user-not-found"),
                                         QStringLiteral("user-token-expired"), QStringLiteral("requires-recent-login")};
    if (wrongPassword.contains(code))
        return ReleasePublishFailure::wrongPassword;
    if (code == u"too-many-requests")
        return ReleasePublishFailure::tooManyAttempts;
    if (code == u"network-request-failed")
        return ReleasePublishFailure::unavailable;
    if (notSignedIn.contains(code))
        return ReleasePublishFailure::notSignedIn;
    return ReleasePublishFailure::server;
}

QCoro::Task<void> FirebaseReauthenticator::reauthenticate(QString password)
{
    const auto& account = m_auth.currentAccount();
    if (!account || account->email.isEmpty())
        throw ReleasePublishException(ReleasePublishFailure::notSignedIn);
    const QString email = account->email;
    try {
        m_auth.reauthenticate(email, password);
        m_auth.idToken(true);
    } catch (const identity::AuthError& e) {
        throw ReleasePublishException(authFailureOf(e.code()));
    }
    co_return;
}

} // namespace veyl
