#pragma once

#include "time/date_time.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace veyl::identity {

// A sign-in account. The password itself is never held, only its hash.
struct Account {
    QString uid;
    QString email;
    bool disabled = false;
    DateTime createdAt;
    std::optional<DateTime> lastSignInAt;
};

// What an identity token says about its holder. The sign-in time is that of
// the password sign-in or the latest re-authentication, so a function can ask
// for a recent one; a token refresh keeps it.
struct IdTokenClaims {
    QString uid;
    QString email;
    DateTime authTime;
    DateTime issuedAt;
    DateTime expiresAt;
};

struct IdToken {
    QString token;
    IdTokenClaims claims;
};

// The accounts of one installation, kept in the database file beside the
// documents (in tables of their own, never visible as documents). This is the
// "server" side of sign-in: it checks passwords and issues tokens; the device
// side (AuthClient) keeps the token of the signed-in account.
//
// Two kinds of token, both random and stored only as SHA-256 hashes: the
// sign-in token, which the device keeps until sign-out, and short-lived
// identity tokens issued from it, which callers present to the function host.
// Ending a sign-in (sign-out, new password, disabling, deletion) ends its
// identity tokens with it.
//
// Failed password checks are counted per address: after kMaxFailedAttempts
// failures within kFailureWindow further attempts for that address are
// refused with "too-many-requests" until the oldest failure has left the
// window, whether or not the address has an account.
class IdentityStore {
public:
    using Clock = std::function<DateTime()>;

    static constexpr int kMaxFailedAttempts = 5;
    static constexpr std::chrono::minutes kFailureWindow{15};
    static constexpr std::chrono::minutes kIdTokenLifetime{60};

    // Opens the accounts tables in the given database file, creating them when
    // missing. The file must already be a document database of ours.
    static std::unique_ptr<IdentityStore> open(const QString& databaseFile, Clock clock = &DateTime::now);
    ~IdentityStore();

    DateTime now() const;

    // Creates an account; AuthError "invalid-email", "weak-password" (fewer
    // than 8 characters) or "email-already-in-use".
    Account createAccount(const QString& email, const QString& password);
    void setPassword(const QString& uid, const QString& password);
    // Disabling also ends every sign-in of the account.
    void setDisabled(const QString& uid, bool disabled);
    // Removes the account with all its sign-ins; AuthError "user-not-found".
    void deleteAccount(const QString& uid);

    std::optional<Account> findByEmail(const QString& email) const;
    std::optional<Account> findByUid(const QString& uid) const;
    QList<Account> accounts() const;

    // Checks e-mail and password and issues a new sign-in token. AuthError
    // "invalid-email", "too-many-requests", "invalid-credential" (unknown
    // address or wrong password alike, so addresses cannot be probed) or
    // "user-disabled".
    QString signIn(const QString& email, const QString& password);
    // The account a sign-in token belongs to, while the token is valid.
    std::optional<Account> accountForToken(const QString& token) const;
    void revokeToken(const QString& token);

    // Checks the password again for the account of a sign-in token and renews
    // the token's sign-in time. AuthError "user-token-expired" (the sign-in
    // has ended), "invalid-email", "too-many-requests", "invalid-credential",
    // "user-disabled" or "user-mismatch" (the credential is another account's).
    void reauthenticate(const QString& signInToken, const QString& email, const QString& password);

    // A new identity token for a sign-in token. AuthError "user-token-expired"
    // (the sign-in has ended), "user-not-found" or "user-disabled".
    IdToken issueIdToken(const QString& signInToken);
    // The claims of a valid identity token. AuthError "invalid-user-token"
    // (unknown or ended with its sign-in), "user-token-expired",
    // "user-not-found" or "user-disabled".
    IdTokenClaims verifyIdToken(const QString& idToken) const;

    static QString normalisedEmail(const QString& email);
    static bool isValidEmail(const QString& email);

private:
    struct Private;
    explicit IdentityStore(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

} // namespace veyl::identity
