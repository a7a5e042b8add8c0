#pragma once

#include "time/date_time.h"

#include <QList>
#include <QString>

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

// The accounts of one installation, kept in the database file beside the
// documents (in tables of their own, never visible as documents). This is the
// "server" side of sign-in: it checks passwords and issues tokens; the device
// side (AuthClient) keeps the token of the signed-in account.
class IdentityStore {
public:
    // Opens the accounts tables in the given database file, creating them when
    // missing. The file must already be a document database of ours.
    static std::unique_ptr<IdentityStore> open(const QString& databaseFile);
    ~IdentityStore();

    // Creates an account; AuthError "invalid-email", "weak-password" (fewer
    // than 8 characters) or "email-already-in-use".
    Account createAccount(const QString& email, const QString& password);
    void setPassword(const QString& uid, const QString& password);
    // Disabling also ends every sign-in of the account.
    void setDisabled(const QString& uid, bool disabled);

    std::optional<Account> findByEmail(const QString& email) const;
    std::optional<Account> findByUid(const QString& uid) const;
    QList<Account> accounts() const;

    // Checks e-mail and password and issues a new token. AuthError
    // "invalid-email", "invalid-credential" (unknown address or wrong
    // password alike, so addresses cannot be probed) or "user-disabled".
    QString signIn(const QString& email, const QString& password);
    // The account a token belongs to, while the token is valid.
    std::optional<Account> accountForToken(const QString& token) const;
    void revokeToken(const QString& token);

    static QString normalisedEmail(const QString& email);
    static bool isValidEmail(const QString& email);

private:
    struct Private;
    explicit IdentityStore(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

} // namespace veyl::identity
