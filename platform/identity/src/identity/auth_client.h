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
    // administrator, so this always refuses with "operation-not-allowed".
    void sendPasswordReset(const QString& email);

Q_SIGNALS:
    void authStateChanged();

private:
    void setAccount(std::optional<Account> account);

    IdentityStore& m_store;
    prefs::Preferences& m_device;
    std::optional<Account> m_account;
    bool m_started = false;
};

} // namespace veyl::identity
