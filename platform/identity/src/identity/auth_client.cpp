#include "auth_client.h"

#include "auth_error.h"

#include "prefs/preferences.h"

#include <QTimer>

namespace veyl::identity {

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

void AuthClient::setAccount(std::optional<Account> account)
{
    m_account = std::move(account);
    QTimer::singleShot(0, this, [this] { Q_EMIT authStateChanged(); });
}

} // namespace veyl::identity
