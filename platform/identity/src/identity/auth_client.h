#pragma once

#include "identity_store.h"

#include <QObject>

#include <optional>

namespace veyl::prefs {
class Preferences;
}

namespace veyl::identity {

// The device side of sign-in: who is signed in on this device. The token of
// the signed-in account lives in the device preferences, so a sign-in is
// restored at the next start until it is signed out, revoked or the account
// is disabled.
//
// Changes of the signed-in account are announced through authStateChanged,
// always from the event loop and never inside the call that caused them, so
// a screen that signs in is never torn down in the middle of its own handler.
class AuthClient : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kTokenKey = "veyl_auth_token_v1";

    AuthClient(IdentityStore& store, prefs::Preferences& device, QObject* parent = nullptr);
    ~AuthClient() override;

    // The account signed in on this device, or none. None until start() ran.
    const std::optional<Account>& currentAccount() const { return m_account; }
    // Whether the first state has been decided (restored or none).
    bool isStarted() const { return m_started; }

    // Restores the stored sign-in and reports the first state.
    void start();
    // Throws AuthError with the sign-in screens' codes.
    void signIn(const QString& email, const QString& password);
    void signOut();
    // There is no mail channel on this installation: a reset is done by the
    // administrator, so this always refuses with "operation-not-allowed",
    // whatever the address (nothing tells whether it has an account).
    void sendPasswordReset(const QString& email);

    // Reads the signed-in account again. AuthError "user-not-found" when it
    // was deleted, "user-disabled" when it was disabled. Nothing happens
    // without an account. The sign-in itself stays: ending the session of
    // such an account is the session source's decision.
    void reload();
    // The identity token of the signed-in account, none when nobody is
    // signed in. A cached token is reused while it has at least a few
    // minutes left, unless a refresh is forced. AuthError
    // "user-token-expired", "user-not-found" or "user-disabled" when the
    // sign-in has ended on the account's side.
    std::optional<IdToken> idTokenResult(bool forceRefresh = false);
    std::optional<QString> idToken(bool forceRefresh = false);
    // Checks the password of the signed-in account again, so the next
    // identity token carries a fresh sign-in time. AuthError
    // "no-current-user", "user-token-expired", "user-not-found",
    // "user-disabled", "invalid-email", "too-many-requests",
    // "invalid-credential" or "user-mismatch".
    void reauthenticate(const QString& email, const QString& password);

Q_SIGNALS:
    void authStateChanged();

private:
    void setAccount(std::optional<Account> account);

    IdentityStore& m_store;
    prefs::Preferences& m_device;
    std::optional<Account> m_account;
    std::optional<IdToken> m_idToken;
    bool m_started = false;
};

} // namespace veyl::identity
