#include "auth_client.h"

#include "auth_error.h"

#include "prefs/preferences.h"

#include <QTimer>

#include <chrono>

namespace veyl::identity {

namespace {
// A cached identity token with less time than this left is renewed first,
// so it does not expire on its way to the function host.
constexpr std::chrono::minutes kRenewBeforeExpiry{5};
} // namespace

AuthClient::AuthClient(IdentityStore& store, prefs::Preferences& device, QObject* parent)
    : QObject(parent), m_store(store), m_device(device)
{
}

AuthClient::~AuthClient() = default;

void AuthClient::start()
{
    std::optional<Account> restored;
    if (const auto token = m_device.getText(QString::fromLatin1(kTokenKey))) {
        restored = m_store.accountForToken(*token);
        if (!restored || restored->disabled) {
            // The sign-in was revoked meanwhile: forget it on this device.
            m_device.remove(QString::fromLatin1(kTokenKey));
            restored.reset();
        }
    }
    m_started = true;
    setAccount(restored);
}

void AuthClient::signIn(const QString& email, const QString& password)
{
    const QString token = m_store.signIn(email, password);
    const auto account = m_store.accountForToken(token);
    if (!account)
        throw AuthError(QStringLiteral("internal-error"), QStringLiteral("Anmeldung ging verloren."));
    if (const auto old = m_device.getText(QString::fromLatin1(kTokenKey)))
        m_store.revokeToken(*old);
    m_device.setText(QString::fromLatin1(kTokenKey), token);
    setAccount(account);
}

void AuthClient::signOut()
{
    if (const auto token = m_device.getText(QString::fromLatin1(kTokenKey))) {
        m_store.revokeToken(*token);
        m_device.remove(QString::fromLatin1(kTokenKey));
    }
    setAccount(std::nullopt);
}

void AuthClient::sendPasswordReset(const QString& email)
{
    Q_UNUSED(email);
    throw AuthError(QStringLiteral("operation-not-allowed"),
                    QStringLiteral("Kennwörter setzt hier die Verwaltung zurück."));
}

void AuthClient::reload()
{
    if (!m_account)
        return;
    const auto fresh = m_store.findByUid(m_account->uid);
    if (!fresh)
        throw AuthError(QStringLiteral("user-not-found"), QStringLiteral("Das Konto gibt es nicht mehr."));
    if (fresh->disabled)
        throw AuthError(QStringLiteral("user-disabled"), QStringLiteral("Das Konto ist gesperrt."));
    m_account = fresh;
}

std::optional<IdToken> AuthClient::idTokenResult(bool forceRefresh)
{
    if (!m_account)
        return std::nullopt;
    if (!forceRefresh && m_idToken && m_idToken->claims.uid == m_account->uid
        && m_store.now().add(kRenewBeforeExpiry).isBefore(m_idToken->claims.expiresAt))
        return m_idToken;
    const auto signInToken = m_device.getText(QString::fromLatin1(kTokenKey));
    if (!signInToken)
        throw AuthError(QStringLiteral("user-token-expired"), QStringLiteral("Die Anmeldung ist abgelaufen."));
    m_idToken = m_store.issueIdToken(*signInToken);
    return m_idToken;
}

std::optional<QString> AuthClient::idToken(bool forceRefresh)
{
    const auto result = idTokenResult(forceRefresh);
    if (!result)
        return std::nullopt;
    return result->token;
}

void AuthClient::reauthenticate(const QString& email, const QString& password)
{
    if (!m_account)
        throw AuthError(QStringLiteral("no-current-user"), QStringLiteral("Niemand angemeldet."));
    const auto signInToken = m_device.getText(QString::fromLatin1(kTokenKey));
    if (!signInToken)
        throw AuthError(QStringLiteral("user-token-expired"), QStringLiteral("Die Anmeldung ist abgelaufen."));
    reload();
    m_store.reauthenticate(*signInToken, email, password);
    // Tokens issued before carry the old sign-in time.
    m_idToken.reset();
}

void AuthClient::setAccount(std::optional<Account> account)
{
    m_idToken.reset();
    m_account = std::move(account);
    QTimer::singleShot(0, this, [this] { Q_EMIT authStateChanged(); });
}

} // namespace veyl::identity
