#pragma once

#include "release/release_publish_failure.h"

#include <QCoroTask>
#include <QString>

namespace veyl::identity {
class AuthClient;
}

namespace veyl {

// Asks the signed-in user for the password again before an operator action
// with far-reaching effects, so the functions see a fresh sign-in.
// Failures are ReleasePublishException without findings.
class VeylReauthenticator {
public:
    virtual ~VeylReauthenticator() = default;
    virtual QCoro::Task<void> reauthenticate(QString password) = 0;
};

// Re-authenticates with the account's own address and the given password,
// then forces a new identity token, so the next calls carry the fresh
// sign-in time.
class FirebaseReauthenticator : public VeylReauthenticator {
public:
    explicit FirebaseReauthenticator(identity::AuthClient& auth);

    // notSignedIn without an account or address; otherwise the sign-in
    // service's refusals by authFailureOf.
    QCoro::Task<void> reauthenticate(QString password) override;

    static ReleasePublishFailure authFailureOf(const QString& code);

private:
    identity::AuthClient& m_auth;
};

} // namespace veyl
