#pragma once

#include "identity/identity.h"
#include "identity/sign_in_error.h"

#include "async/veyl_stream.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

namespace veyl::docdb {
class Database;
struct DocSnapshot;
} // namespace veyl::docdb

namespace veyl::identity {
class AuthClient;
class AuthError;
} // namespace veyl::identity

namespace veyl {

class VeylMap;

// Turns the signed-in account and its user document (users/<uid>) into the
// current session, or into the reason why there is none. Follows the user
// document live, so an administrator's correction (tenant set, lock lifted,
// validity extended) takes effect without a new sign-in, and ends a session
// at the exact end of its access validity.
class FirebaseSessionSource : public QObject, public VeylSessionSource {
    Q_OBJECT
public:
    using Clock = std::function<DateTime()>;

    FirebaseSessionSource(identity::AuthClient& auth, docdb::Database& db, Clock clock = &DateTime::now,
                          QObject* parent = nullptr);
    ~FirebaseSessionSource() override;

    std::optional<VeylSession> sessionOrNull() const override { return m_session; }
    // StateError "Keine Sitzung: " + the reason's name when there is none.
    VeylSession requireSession() const override;
    VeylSignedOutReason signedOutReason() const override { return m_reason; }
    // Follows changed().
    VeylSubscription onChanged(std::function<void()> listener) const override;
    const std::optional<QString>& displayName() const { return m_displayName; }
    // Set when a sign-in was started in this run; cleared when it failed.
    bool isSigningIn() const { return m_signingIn; }

    // Signs in with the trimmed address; a refusal of the account service
    // reaches the caller as VeylSignInError (signInErrorFrom). The session
    // itself arrives through changed().
    [[nodiscard]] QCoro::Task<void> signIn(QString email, QString password) override;
    [[nodiscard]] QCoro::Task<void> signOut() override;
    // "user-not-found" and "invalid-email" are swallowed, so the caller
    // cannot learn whether an account exists; other refusals as signIn.
    [[nodiscard]] QCoro::Task<void> sendPasswordReset(QString email) override;

    // The online check of the signed-in account: reloads it, forces a new
    // identity token and reads the user document from the database itself.
    // A disabled, deleted or revoked account ends the session as
    // accessLocked (invalid); a check that cannot be made changes nothing
    // (offline). Never raises.
    [[nodiscard]] QCoro::Task<VeylAccountCheck> verifyOnServer();

    // Stops following the account and its document.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    void onAuthStateChanged();
    void onUserDocument(const QString& uid, const std::optional<QString>& email, const docdb::DocSnapshot& snapshot);
    void endSessionAsLocked();
    void armExpiry(const DateTime& until);
    void publish(std::optional<VeylSession> session, VeylSignedOutReason reason, std::optional<QString> name);
    void publishReason(VeylSignedOutReason reason) { publish(std::nullopt, reason, std::nullopt); }

    identity::AuthClient& m_auth;
    docdb::Database& m_db;
    Clock m_clock;
    QMetaObject::Connection m_authConnection;
    VeylSubscription m_userDocument;
    QTimer m_expiry;
    std::optional<DateTime> m_validUntil;
    std::optional<VeylSession> m_session;
    VeylSignedOutReason m_reason = VeylSignedOutReason::unknown;
    std::optional<QString> m_displayName;
    bool m_signingIn = false;
    bool m_disposed = false;
};

// What a user document (users/<uid>) makes of its user: the session, or
// the reason why there is none (no tenant, locked, ended contract, access
// expired at `now`). The session source follows it live; the server
// functions of this installation take their caller's tenant and roles from
// it.
struct UserDocumentSession {
    std::optional<VeylSession> session;
    VeylSignedOutReason reason = VeylSignedOutReason::unknown;
    std::optional<DateTime> validUntil;
    std::optional<QString> displayName;
};
UserDocumentSession sessionOfUserDocument(const QString& uid, const VeylMap& data, const DateTime& now);

// The account service's refusal in the terms of the sign-in page: its code
// mapped to VeylSignInError::Code (other for codes the page has no text
// for), the code and message kept.
VeylSignInError signInErrorFrom(const identity::AuthError& error);

// Reads a user document's "accessValidUntil" as an instant: a timestamp,
// whole milliseconds since 1970 UTC, or ISO-8601 text; none when absent or
// unreadable.
std::optional<DateTime> readAccessValidUntil(const class VeylValue& value);

} // namespace veyl
