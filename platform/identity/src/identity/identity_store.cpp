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
    Clock clock;

    qint64 nowMicros() const { return clock().microsecondsSinceEpoch(); }

    // Failures of the address within the window; older ones are forgotten.
    int recentFailures(const QString& email)
    {
        const qint64 since = nowMicros() - std::chrono::duration_cast<std::chrono::microseconds>(kFailureWindow).count();
        sql::Statement prune(*db, "DELETE FROM identity_failed_attempts WHERE at <= ?");
        prune.bind(1, since);
        prune.run();
        sql::Statement st(*db, "SELECT COUNT(*) FROM identity_failed_attempts WHERE email = ?");
        st.bind(1, email);
        st.step();
        return int(st.int64(0));
    }

    void throwIfThrottled(const QString& email)
    {
        if (recentFailures(email) >= kMaxFailedAttempts)
            throw AuthError(QStringLiteral("too-many-requests"),
                            QStringLiteral("Zu viele Fehlversuche. Bitte später erneut versuchen."));
    }

    [[noreturn]] void failCredential(const QString& email)
    {
        sql::Statement st(*db, "INSERT INTO identity_failed_attempts (email, at) VALUES (?, ?)");
        st.bind(1, email).bind(2, nowMicros());
        st.run();
        throw AuthError(QStringLiteral("invalid-credential"), QStringLiteral("Anmeldedaten stimmen nicht."));
    }

    void clearFailures(const QString& email)
    {
        sql::Statement st(*db, "DELETE FROM identity_failed_attempts WHERE email = ?");
        st.bind(1, email);
        st.run();
    }

    // Checks the password of an address. The throttle comes first, so a
    // refused address costs no hashing; an unknown address costs one
    // verification like a known one, so timing does not tell whether it
    // exists.
    struct Checked {
        QString uid;
        bool disabled = false;
    };
    Checked checkPassword(const QString& rawEmail, const QString& password)
    {
        if (!isValidEmail(rawEmail))
            throw AuthError(QStringLiteral("invalid-email"), QStringLiteral("Keine gültige E-Mail-Adresse."));
        const QString email = normalisedEmail(rawEmail);
        throwIfThrottled(email);
        sql::Statement st(*db, "SELECT uid, password_hash, disabled FROM identity_accounts WHERE email = ?");
        st.bind(1, email);
        if (!st.step()) {
            verifyWithoutAccount(password);
            failCredential(email);
        }
        Checked out{st.text(0), st.int64(2) != 0};
        const QByteArray hash = st.blob(1);
        st.reset();
        if (!verifyPassword(hash, password))
            failCredential(email);
        clearFailures(email);
        return out;
    }

    struct SignInRow {
        QString uid;
        qint64 authTime = 0;
    };
    std::optional<SignInRow> signInRow(const QString& token) const
    {
        if (token.isEmpty())
            return std::nullopt;
        sql::Statement st(*db, "SELECT uid, COALESCE(auth_time, created_at) FROM identity_tokens WHERE token_hash = ?");
        st.bind(1, QString::fromLatin1(tokenHash(token)));
        if (!st.step())
            return std::nullopt;
        return SignInRow{st.text(0), st.int64(1)};
    }

    bool hasColumn(const char* table, const QString& column)
    {
        sql::Statement st(*db, (QByteArray("PRAGMA table_info(") + table + ")").constData());
        while (st.step())
            if (st.text(1) == column)
                return true;
        return false;
    }
};

IdentityStore::IdentityStore(std::unique_ptr<Private> p) : d(std::move(p)) {}
IdentityStore::~IdentityStore() = default;

std::unique_ptr<IdentityStore> IdentityStore::open(const QString& databaseFile, Clock clock)
{
    auto p = std::make_unique<Private>();
    p->clock = std::move(clock);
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
        // Sign-in time of the token: set at sign-in and by a re-authentication.
        // Tokens of older files have none and count from their creation.
        if (!p->hasColumn("identity_tokens", QStringLiteral("auth_time")))
            p->db->exec("ALTER TABLE identity_tokens ADD COLUMN auth_time INTEGER");
        p->db->exec(
            "CREATE TABLE IF NOT EXISTS identity_id_tokens ("
            " token_hash TEXT PRIMARY KEY,"
            " sign_in_hash TEXT NOT NULL REFERENCES identity_tokens(token_hash) ON DELETE CASCADE,"
            " uid TEXT NOT NULL,"
            " auth_time INTEGER NOT NULL,"
            " issued_at INTEGER NOT NULL,"
            " expires_at INTEGER NOT NULL)");
        p->db->exec("CREATE INDEX IF NOT EXISTS identity_id_tokens_sign_in ON identity_id_tokens(sign_in_hash)");
        p->db->exec(
            "CREATE TABLE IF NOT EXISTS identity_failed_attempts ("
            " email TEXT NOT NULL,"
            " at INTEGER NOT NULL)");
        p->db->exec("CREATE INDEX IF NOT EXISTS identity_failed_attempts_email ON identity_failed_attempts(email)");
    } catch (const sql::Error& e) {
        throw StateError(QStringLiteral("Die Anmeldekonten in %1 lassen sich nicht öffnen: %2").arg(databaseFile, e.message()));
    }
    return std::unique_ptr<IdentityStore>(new IdentityStore(std::move(p)));
}

DateTime IdentityStore::now() const
{
    return d->clock().toUtc();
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
    a.createdAt = now();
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

void IdentityStore::deleteAccount(const QString& uid)
{
    sql::Transaction tx(*d->db);
    // Sign-ins first: their identity tokens go with them.
    sql::Statement revoke(*d->db, "DELETE FROM identity_tokens WHERE uid = ?");
    revoke.bind(1, uid);
    revoke.run();
    sql::Statement st(*d->db, "DELETE FROM identity_accounts WHERE uid = ?");
    st.bind(1, uid);
    st.run();
    if (d->db->changes() == 0)
        throw AuthError(QStringLiteral("user-not-found"), QStringLiteral("Kein Konto ") + uid);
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
    const Private::Checked checked = d->checkPassword(email, password);
    if (checked.disabled)
        throw AuthError(QStringLiteral("user-disabled"), QStringLiteral("Das Konto ist gesperrt."));
    const QString token = generateToken();
    const qint64 now = d->nowMicros();
    sql::Transaction tx(*d->db);
    sql::Statement ins(*d->db,
                       "INSERT INTO identity_tokens (token_hash, uid, created_at, auth_time) VALUES (?, ?, ?, ?)");
    ins.bind(1, QString::fromLatin1(tokenHash(token))).bind(2, checked.uid).bind(3, now).bind(4, now);
    ins.run();
    sql::Statement upd(*d->db, "UPDATE identity_accounts SET last_sign_in_at = ? WHERE uid = ?");
    upd.bind(1, now).bind(2, checked.uid);
    upd.run();
    tx.commit();
    return token;
}

std::optional<Account> IdentityStore::accountForToken(const QString& token) const
{
    const auto row = d->signInRow(token);
    if (!row)
        return std::nullopt;
    return findByUid(row->uid);
}

void IdentityStore::revokeToken(const QString& token)
{
    sql::Statement st(*d->db, "DELETE FROM identity_tokens WHERE token_hash = ?");
    st.bind(1, QString::fromLatin1(tokenHash(token)));
    st.run();
}

void IdentityStore::reauthenticate(const QString& signInToken, const QString& email, const QString& password)
{
    const auto row = d->signInRow(signInToken);
    if (!row)
        throw AuthError(QStringLiteral("user-token-expired"), QStringLiteral("Die Anmeldung ist abgelaufen."));
    const Private::Checked checked = d->checkPassword(email, password);
    if (checked.disabled)
        throw AuthError(QStringLiteral("user-disabled"), QStringLiteral("Das Konto ist gesperrt."));
    if (checked.uid != row->uid)
        throw AuthError(QStringLiteral("user-mismatch"), QStringLiteral("Die Anmeldedaten gehören zu einem anderen Konto."));
    sql::Statement st(*d->db, "UPDATE identity_tokens SET auth_time = ? WHERE token_hash = ?");
    st.bind(1, d->nowMicros()).bind(2, QString::fromLatin1(tokenHash(signInToken)));
    st.run();
}

IdToken IdentityStore::issueIdToken(const QString& signInToken)
{
    const auto row = d->signInRow(signInToken);
    if (!row)
        throw AuthError(QStringLiteral("user-token-expired"), QStringLiteral("Die Anmeldung ist abgelaufen."));
    const auto account = findByUid(row->uid);
    if (!account)
        throw AuthError(QStringLiteral("user-not-found"), QStringLiteral("Das Konto gibt es nicht mehr."));
    if (account->disabled)
        throw AuthError(QStringLiteral("user-disabled"), QStringLiteral("Das Konto ist gesperrt."));
    const qint64 now = d->nowMicros();
    const qint64 expires = now + std::chrono::duration_cast<std::chrono::microseconds>(kIdTokenLifetime).count();
    IdToken out;
    out.token = generateToken();
    out.claims = {account->uid, account->email, DateTime::fromMicrosecondsSinceEpoch(row->authTime, true),
                  DateTime::fromMicrosecondsSinceEpoch(now, true), DateTime::fromMicrosecondsSinceEpoch(expires, true)};
    sql::Transaction tx(*d->db);
    sql::Statement prune(*d->db, "DELETE FROM identity_id_tokens WHERE expires_at <= ?");
    prune.bind(1, now);
    prune.run();
    sql::Statement ins(*d->db,
                       "INSERT INTO identity_id_tokens (token_hash, sign_in_hash, uid, auth_time, issued_at, expires_at)"
                       " VALUES (?, ?, ?, ?, ?, ?)");
    ins.bind(1, QString::fromLatin1(tokenHash(out.token)))
        .bind(2, QString::fromLatin1(tokenHash(signInToken)))
        .bind(3, account->uid)
        .bind(4, row->authTime)
        .bind(5, now)
        .bind(6, expires);
    ins.run();
    tx.commit();
    return out;
}

IdTokenClaims IdentityStore::verifyIdToken(const QString& idToken) const
{
    if (idToken.isEmpty())
        throw AuthError(QStringLiteral("invalid-user-token"), QStringLiteral("Kein Zugangsnachweis."));
    sql::Statement st(*d->db, "SELECT uid, auth_time, issued_at, expires_at FROM identity_id_tokens WHERE token_hash = ?");
    st.bind(1, QString::fromLatin1(tokenHash(idToken)));
    if (!st.step())
        throw AuthError(QStringLiteral("invalid-user-token"), QStringLiteral("Der Zugangsnachweis ist ungültig."));
    const QString uid = st.text(0);
    const qint64 authTime = st.int64(1);
    const qint64 issuedAt = st.int64(2);
    const qint64 expiresAt = st.int64(3);
    st.reset();
    if (expiresAt <= d->nowMicros())
        throw AuthError(QStringLiteral("user-token-expired"), QStringLiteral("Der Zugangsnachweis ist abgelaufen."));
    const auto account = findByUid(uid);
    if (!account)
        throw AuthError(QStringLiteral("user-not-found"), QStringLiteral("Das Konto gibt es nicht mehr."));
    if (account->disabled)
        throw AuthError(QStringLiteral("user-disabled"), QStringLiteral("Das Konto ist gesperrt."));
    return {uid, account->email, DateTime::fromMicrosecondsSinceEpoch(authTime, true),
            DateTime::fromMicrosecondsSinceEpoch(issuedAt, true), DateTime::fromMicrosecondsSinceEpoch(expiresAt, true)};
}

} // namespace veyl::identity
