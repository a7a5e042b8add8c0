#include "identity_store.h"

#include "auth_error.h"
#include "passwords.h"

#include "errors/errors.h"
#include "sqlite/sqlite.h"

#include <QRegularExpression>

namespace veyl::identity {

namespace {

constexpr int kMinPasswordLength = 8;

Account readAccount(const sql::Statement& st)
{
    Account a;
    a.uid = st.text(0);
    a.email = st.text(1);
    a.disabled = st.int64(2) != 0;
    a.createdAt = DateTime::fromMicrosecondsSinceEpoch(st.int64(3), true);
    if (!st.isNull(4))
        a.lastSignInAt = DateTime::fromMicrosecondsSinceEpoch(st.int64(4), true);
    return a;
}

constexpr const char* kAccountColumns = "uid, email, disabled, created_at, last_sign_in_at";

QString newUid()
{
    // 28 characters like the ids of the cloud sign-in service.
    QString token = generateToken();
    token.remove(u'-').remove(u'_');
    return token.left(28);
}

} // namespace

struct IdentityStore::Private {
    std::unique_ptr<sql::Connection> db;
};

IdentityStore::IdentityStore(std::unique_ptr<Private> p) : d(std::move(p)) {}
IdentityStore::~IdentityStore() = default;

std::unique_ptr<IdentityStore> IdentityStore::open(const QString& databaseFile)
{
    auto p = std::make_unique<Private>();
    try {
        p->db = sql::Connection::open(databaseFile, false);
        p->db->exec(
            "CREATE TABLE IF NOT EXISTS identity_accounts ("
            " uid TEXT PRIMARY KEY,"
            " email TEXT NOT NULL UNIQUE,"
            " password_hash BLOB,"
            " disabled INTEGER NOT NULL DEFAULT 0,"
            " created_at INTEGER NOT NULL,"
            " last_sign_in_at INTEGER)");
        p->db->exec(
            "CREATE TABLE IF NOT EXISTS identity_tokens ("
            " token_hash TEXT PRIMARY KEY,"
            " uid TEXT NOT NULL REFERENCES identity_accounts(uid) ON DELETE CASCADE,"
            " created_at INTEGER NOT NULL)");
    } catch (const sql::Error& e) {
        throw StateError(QStringLiteral("Die Anmeldekonten in %1 lassen sich nicht öffnen: %2").arg(databaseFile, e.message()));
    }
    return std::unique_ptr<IdentityStore>(new IdentityStore(std::move(p)));
}

QString IdentityStore::normalisedEmail(const QString& email)
{
    return email.trimmed().toLower();
}

bool IdentityStore::isValidEmail(const QString& email)
{
    static const QRegularExpression re(QStringLiteral(R"(^[^@\s]+@[^@\s.]+(\.[^@\s.]+)+$)"));
    return re.match(email.trimmed()).hasMatch();
}

Account IdentityStore::createAccount(const QString& email, const QString& password)
{
    if (!isValidEmail(email))
        throw AuthError(QStringLiteral("invalid-email"), QStringLiteral("Keine gültige E-Mail-Adresse: ") + email);
    if (password.size() < kMinPasswordLength)
        throw AuthError(QStringLiteral("weak-password"),
                        QStringLiteral("Das Kennwort braucht mindestens %1 Zeichen.").arg(kMinPasswordLength));
    const QString normalised = normalisedEmail(email);
    if (findByEmail(normalised))
        throw AuthError(QStringLiteral("email-already-in-use"), QStringLiteral("Zu dieser Adresse gibt es schon ein Konto."));
    Account a;
    a.uid = newUid();
    a.email = normalised;
    a.createdAt = DateTime::now().toUtc();
    sql::Statement st(*d->db,
                         "INSERT INTO identity_accounts (uid, email, password_hash, disabled, created_at) "
                         "VALUES (?, ?, ?, 0, ?)");
    st.bind(1, a.uid).bind(2, a.email).bind(3, hashPassword(password)).bind(4, a.createdAt.microsecondsSinceEpoch());
    st.run();
    return a;
}

void IdentityStore::setPassword(const QString& uid, const QString& password)
{
    if (password.size() < kMinPasswordLength)
        throw AuthError(QStringLiteral("weak-password"),
                        QStringLiteral("Das Kennwort braucht mindestens %1 Zeichen.").arg(kMinPasswordLength));
    sql::Transaction tx(*d->db);
    sql::Statement st(*d->db, "UPDATE identity_accounts SET password_hash = ? WHERE uid = ?");
    st.bind(1, hashPassword(password)).bind(2, uid);
    st.run();
    if (d->db->changes() == 0)
        throw AuthError(QStringLiteral("user-not-found"), QStringLiteral("Kein Konto ") + uid);
    // A new password ends the sign-ins made with the old one.
    sql::Statement revoke(*d->db, "DELETE FROM identity_tokens WHERE uid = ?");
    revoke.bind(1, uid);
    revoke.run();
    tx.commit();
}

void IdentityStore::setDisabled(const QString& uid, bool disabled)
{
    sql::Transaction tx(*d->db);
    sql::Statement st(*d->db, "UPDATE identity_accounts SET disabled = ? WHERE uid = ?");
    st.bind(1, qint64(disabled ? 1 : 0)).bind(2, uid);
    st.run();
    if (d->db->changes() == 0)
        throw AuthError(QStringLiteral("user-not-found"), QStringLiteral("Kein Konto ") + uid);
    if (disabled) {
        sql::Statement revoke(*d->db, "DELETE FROM identity_tokens WHERE uid = ?");
        revoke.bind(1, uid);
        revoke.run();
    }
    tx.commit();
}

std::optional<Account> IdentityStore::findByEmail(const QString& email) const
{
    sql::Statement st(*d->db, (QByteArray("SELECT ") + kAccountColumns + " FROM identity_accounts WHERE email = ?").constData());
    st.bind(1, normalisedEmail(email));
    if (!st.step())
        return std::nullopt;
    return readAccount(st);
}

std::optional<Account> IdentityStore::findByUid(const QString& uid) const
{
    sql::Statement st(*d->db, (QByteArray("SELECT ") + kAccountColumns + " FROM identity_accounts WHERE uid = ?").constData());
    st.bind(1, uid);
    if (!st.step())
        return std::nullopt;
    return readAccount(st);
}

QList<Account> IdentityStore::accounts() const
{
    sql::Statement st(*d->db, (QByteArray("SELECT ") + kAccountColumns + " FROM identity_accounts ORDER BY email").constData());
    QList<Account> out;
    while (st.step())
        out.append(readAccount(st));
    return out;
}

QString IdentityStore::signIn(const QString& email, const QString& password)
{
    if (!isValidEmail(email))
        throw AuthError(QStringLiteral("invalid-email"), QStringLiteral("Keine gültige E-Mail-Adresse."));
    sql::Statement st(*d->db, "SELECT uid, password_hash, disabled FROM identity_accounts WHERE email = ?");
    st.bind(1, normalisedEmail(email));
    if (!st.step()) {
        // Spend the same effort as a real check, so timing does not tell
        // whether the address exists.
        verifyPassword(hashPassword(QStringLiteral("x")), password);
        throw AuthError(QStringLiteral("invalid-credential"), QStringLiteral("Anmeldedaten stimmen nicht."));
    }
    const QString uid = st.text(0);
    const QByteArray hash = st.blob(1);
    const bool disabled = st.int64(2) != 0;
    st.reset();
    if (!verifyPassword(hash, password))
        throw AuthError(QStringLiteral("invalid-credential"), QStringLiteral("Anmeldedaten stimmen nicht."));
    if (disabled)
        throw AuthError(QStringLiteral("user-disabled"), QStringLiteral("Das Konto ist gesperrt."));
    const QString token = generateToken();
    const qint64 now = DateTime::now().microsecondsSinceEpoch();
    sql::Transaction tx(*d->db);
    sql::Statement ins(*d->db, "INSERT INTO identity_tokens (token_hash, uid, created_at) VALUES (?, ?, ?)");
    ins.bind(1, QString::fromLatin1(tokenHash(token))).bind(2, uid).bind(3, now);
    ins.run();
    sql::Statement upd(*d->db, "UPDATE identity_accounts SET last_sign_in_at = ? WHERE uid = ?");
    upd.bind(1, now).bind(2, uid);
    upd.run();
    tx.commit();
    return token;
}

std::optional<Account> IdentityStore::accountForToken(const QString& token) const
{
    if (token.isEmpty())
        return std::nullopt;
    sql::Statement st(*d->db, "SELECT uid FROM identity_tokens WHERE token_hash = ?");
    st.bind(1, QString::fromLatin1(tokenHash(token)));
    if (!st.step())
        return std::nullopt;
    return findByUid(st.text(0));
}

void IdentityStore::revokeToken(const QString& token)
{
    sql::Statement st(*d->db, "DELETE FROM identity_tokens WHERE token_hash = ?");
    st.bind(1, QString::fromLatin1(tokenHash(token)));
    st.run();
}

} // namespace veyl::identity
