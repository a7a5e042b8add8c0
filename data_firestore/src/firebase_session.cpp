#include "firebase_session.h"

#include "firestore_log.h"

#include "docdb/database.h"
#include "errors/errors.h"
#include "identity/auth_client.h"
#include "identity/auth_error.h"
#include "value/veyl_value.h"


#include <chrono>

namespace veyl {

namespace {
// Longest single wait of the expiry timer; a later end is reached in steps.
constexpr std::chrono::milliseconds kLongestTimerStep = std::chrono::hours(24);

struct SignInCode {
    const char* serviceCode;
    VeylSignInError::Code code;
};

// The account service's codes that the sign-in page tells apart.
constexpr SignInCode kSignInCodes[] = {
    {"invalid-email", VeylSignInError::Code::invalidEmail},
    {"user-disabled", VeylSignInError::Code::accountDisabled},
    {"invalid-credential", VeylSignInError::Code::wrongCredentials},
    {"wrong-password", VeylSignInError::Code::wrongCredentials},
    {"user-not-found", VeylSignInError::Code::wrongCredentials},
    {"too-many-requests", VeylSignInError::Code::tooManyAttempts},
    {"network-request-failed", VeylSignInError::Code::networkFailed},
    {"operation-not-allowed", VeylSignInError::Code::operationNotAllowed},
};

// Refusals of the sign-in service that mean the account can no longer be used.
bool endsTheSession(const QString& code)
{
    return code == u"user-disabled" || code == u"user-not-found" || code == u"user-token-expired"
        || code == u"invalid-user-token";
}
} // namespace

VeylSignInError signInErrorFrom(const identity::AuthError& error)
{
    VeylSignInError::Code code = VeylSignInError::Code::other;
    for (const SignInCode& known : kSignInCodes) {
        if (error.code() == QLatin1String(known.serviceCode))
            code = known.code;
    }
    return VeylSignInError(code, error.code(), error.message());
}

std::optional<DateTime> readAccessValidUntil(const VeylValue& value)
{
    if (value.isNull())
        return std::nullopt;
    if (const auto t = value.toTimestamp())
        return t->toUtc();
    if (value.isInt())
        return DateTime::fromMillisecondsSinceEpoch(value.toInt(), true);
    if (const auto text = value.textForm())
        if (const auto parsed = DateTime::tryParse(*text))
            return parsed->toUtc();
    return std::nullopt;
}

FirebaseSessionSource::FirebaseSessionSource(identity::AuthClient& auth, docdb::Database& db, Clock clock,
                                             QObject* parent)
    : QObject(parent), m_auth(auth), m_db(db), m_clock(std::move(clock))
{
    m_expiry.setSingleShot(true);
    connect(&m_expiry, &QTimer::timeout, this, [this] {
        if (!m_validUntil)
            return;
        const auto now = m_clock();
        if (!m_validUntil->isAfter(now)) {
            publishReason(VeylSignedOutReason::accessExpired);
            m_validUntil.reset();
        } else {
            armExpiry(*m_validUntil);
        }
    });
    m_authConnection = connect(&m_auth, &identity::AuthClient::authStateChanged, this,
                               &FirebaseSessionSource::onAuthStateChanged);
    if (m_auth.isStarted())
        QTimer::singleShot(0, this, &FirebaseSessionSource::onAuthStateChanged);
}

FirebaseSessionSource::~FirebaseSessionSource()
{
    dispose();
}

VeylSession FirebaseSessionSource::requireSession() const
{
    if (!m_session)
        throw StateError(QStringLiteral("Keine Sitzung: ") + signedOutReasonName(m_reason));
    return *m_session;
}

void FirebaseSessionSource::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    disconnect(m_authConnection);
    m_userDocument.cancel();
    m_expiry.stop();
}

VeylSubscription FirebaseSessionSource::onChanged(std::function<void()> listener) const
{
    const QMetaObject::Connection connection = connect(this, &FirebaseSessionSource::changed, std::move(listener));
    return VeylSubscription([connection] { QObject::disconnect(connection); });
}

QCoro::Task<void> FirebaseSessionSource::signIn(QString email, QString password)
{
    m_signingIn = true;
    try {
        m_auth.signIn(email.trimmed(), password);
    } catch (const identity::AuthError& e) {
        m_signingIn = false;
        throw signInErrorFrom(e);
    } catch (...) {
        m_signingIn = false;
        throw;
    }
    co_return;
}

QCoro::Task<void> FirebaseSessionSource::signOut()
{
    try {
        m_auth.signOut();
    } catch (const identity::AuthError& e) {
        throw signInErrorFrom(e);
    }
    co_return;
}

QCoro::Task<void> FirebaseSessionSource::sendPasswordReset(QString email)
{
    try {
        m_auth.sendPasswordReset(email.trimmed());
    } catch (const identity::AuthError& e) {
        if (e.code() != u"user-not-found" && e.code() != u"invalid-email")
            throw signInErrorFrom(e);
    }
    co_return;
}

QCoro::Task<VeylAccountCheck> FirebaseSessionSource::verifyOnServer()
{
    if (m_disposed || !m_auth.currentAccount())
        co_return VeylAccountCheck::invalid;
    const identity::Account account = *m_auth.currentAccount();
    try {
        m_auth.reload();
        m_auth.idToken(true);
    } catch (const identity::AuthError& e) {
        if (!endsTheSession(e.code()))
            co_return VeylAccountCheck::offline;
        qCInfo(veylFirestoreLog).noquote() << QStringLiteral("Konto nicht mehr gueltig: ") + e.code();
        endSessionAsLocked();
        co_return VeylAccountCheck::invalid;
    } catch (...) {
        co_return VeylAccountCheck::offline;
    }

    docdb::DocSnapshot snapshot;
    try {
        snapshot = m_db.get(QStringLiteral("users/") + account.uid);
    } catch (const docdb::DocDbError& e) {
        if (e.code() != u"unauthenticated")
            co_return VeylAccountCheck::offline;
        endSessionAsLocked();
        co_return VeylAccountCheck::invalid;
    } catch (...) {
        co_return VeylAccountCheck::offline;
    }
    // Another account (or none) may have signed in meanwhile: its state is
    // not ours to decide.
    if (m_disposed || !m_auth.currentAccount() || m_auth.currentAccount()->uid != account.uid)
        co_return VeylAccountCheck::invalid;
    const std::optional<QString> email
        = account.email.isEmpty() ? std::nullopt : std::optional<QString>(account.email);
    onUserDocument(account.uid, email, snapshot);
    co_return m_session ? VeylAccountCheck::ok : VeylAccountCheck::invalid;
}

void FirebaseSessionSource::endSessionAsLocked()
{
    m_userDocument.cancel();
    m_expiry.stop();
    m_validUntil.reset();
    publishReason(VeylSignedOutReason::accessLocked);
}

void FirebaseSessionSource::onAuthStateChanged()
{
    if (m_disposed)
        return;
    // Whatever an earlier account's document says must not reach this one.
    m_userDocument.cancel();
    m_expiry.stop();
    m_validUntil.reset();

    const auto& account = m_auth.currentAccount();
    if (!account) {
        publish(std::nullopt, VeylSignedOutReason::noUser, std::nullopt);
        return;
    }
    const QString uid = account->uid;
    const std::optional<QString> email
        = account->email.isEmpty() ? std::nullopt : std::optional<QString>(account->email);
    m_userDocument = m_db.watchDocument(
        QStringLiteral("users/") + uid,
        [this, uid, email](const docdb::DocSnapshot& snapshot) { onUserDocument(uid, email, snapshot); },
        [this](const docdb::DocDbError& error) {
            qCWarning(veylFirestoreLog).noquote() << QStringLiteral("Nutzerdokument nicht lesbar: ") + error.message();
            publishReason(VeylSignedOutReason::noUserDocument);
        });
}

UserDocumentSession sessionOfUserDocument(const QString& uid, const VeylMap& data, const DateTime& now)
{
    UserDocumentSession result;
    if (data.isEmpty()) {
        result.reason = VeylSignedOutReason::noUserDocument;
        return result;
    }
    auto tenant = TenantId::tryParse(data.value(u"tenantId").textForm());
    if (!tenant)
        tenant = TenantId::tryParse(data.value(u"customerId").textForm());
    if (!tenant) {
        result.reason = VeylSignedOutReason::noTenant;
        return result;
    }
    if (data.value(u"isAccessLocked").isTrue()) {
        result.reason = data.value(u"terminationLock").isMap() ? VeylSignedOutReason::contractEnded
                                                               : VeylSignedOutReason::accessLocked;
        return result;
    }
    result.validUntil = readAccessValidUntil(data.value(u"accessValidUntil"));
    if (result.validUntil && !result.validUntil->isAfter(now)) {
        result.reason = VeylSignedOutReason::accessExpired;
        return result;
    }

    QSet<VeylRole> roles;
    if (data.value(u"roles").isList())
        roles = VeylRoles::parseAll(data.value(u"roles").toList());
    if (const auto role = VeylRoles::tryParse(data.value(u"role").textForm()))
        roles.insert(*role);
    if (data.value(u"isAdmin").isTrue())
        roles.insert(VeylRole::admin);
    if (data.value(u"isKastelor").isTrue())
        roles.insert(VeylRole::kastelor);
    if (data.value(u"isDriver").isTrue())
        roles.insert(VeylRole::driver);
    if (roles.isEmpty())
        roles.insert(VeylRole::user);
    result.session = VeylSession(*tenant, UserId(uid), roles);
    result.displayName = data.value(u"displayName").textForm();
    return result;
}

void FirebaseSessionSource::onUserDocument(const QString& uid, const std::optional<QString>& email,
                                           const docdb::DocSnapshot& snapshot)
{
    m_expiry.stop();
    m_validUntil.reset();
    if (!snapshot.exists || snapshot.data.isEmpty()) {
        publishReason(VeylSignedOutReason::noUserDocument);
        return;
    }
    const UserDocumentSession evaluated = sessionOfUserDocument(uid, snapshot.data, m_clock());
    if (!evaluated.session) {
        publishReason(evaluated.reason);
        return;
    }
    if (evaluated.validUntil)
        armExpiry(*evaluated.validUntil);
    std::optional<QString> name = evaluated.displayName;
    if (!name)
        name = email;
    publish(evaluated.session, VeylSignedOutReason::unknown, std::move(name));
}

void FirebaseSessionSource::armExpiry(const DateTime& until)
{
    m_validUntil = until;
    const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(until.difference(m_clock()));
    m_expiry.start(std::clamp(remaining, std::chrono::milliseconds(0), kLongestTimerStep));
}

void FirebaseSessionSource::publish(std::optional<VeylSession> session, VeylSignedOutReason reason,
                                    std::optional<QString> name)
{
    if (session == m_session && reason == m_reason && name == m_displayName)
        return;
    m_session = std::move(session);
    m_reason = reason;
    m_displayName = std::move(name);
    Q_EMIT changed();
}

} // namespace veyl
