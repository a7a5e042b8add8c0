#include "device_unlock_controller.h"

#include "log/shell_log.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "device/device_authenticator.h"
#include "errors/errors.h"
#include "errors/failure_text.h"
#include "prefs/preferences.h"

#include <QTimer>

namespace veyl {

QString deviceUnlockFailureText(DeviceUnlockFailure failure)
{
    const VeylLocalizations& t = veylTexts();
    switch (failure) {
    case DeviceUnlockFailure::unavailable: return t.deviceUnlockUnsupported();
    case DeviceUnlockFailure::authentication: return t.deviceUnlockFailed();
    case DeviceUnlockFailure::storage: return t.deviceUnlockStorageFailed();
    }
    return {};
}

QString PreferencesDeviceUnlockStore::keyFor(const QString& userKey)
{
    return QStringLiteral("veyl_device_unlock_v1_")
        + QString::fromLatin1(userKey.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
}

bool PreferencesDeviceUnlockStore::load(const QString& userKey)
{
    return m_preferences.getBool(keyFor(userKey)).value_or(false);
}

void PreferencesDeviceUnlockStore::save(const QString& userKey, bool enabled)
{
    const QString key = keyFor(userKey);
    bool written = false;
    try {
        m_preferences.setBool(key, enabled);
        written = m_preferences.getBool(key) == enabled;
    } catch (const std::exception&) {
        written = false;
    }
    if (!written)
        throw StateError(QStringLiteral("Device unlock preference could not be saved"));
}

DeviceUnlockController::DeviceUnlockController(DeviceAuthenticator& authenticator, DeviceUnlockStore& store,
                                               std::chrono::milliseconds proofHold, QObject* parent)
    : VeylDeviceUnlock(parent), m_authenticator(authenticator), m_store(store), m_proofHold(proofHold),
      m_proofTimer(new QTimer(this))
{
    m_proofTimer->setSingleShot(true);
    connect(m_proofTimer, &QTimer::timeout, this, [this] {
        m_heldProof = false;
        notify();
    });
}

DeviceUnlockController::~DeviceUnlockController()
{
    dispose();
}

void DeviceUnlockController::notify()
{
    if (!m_disposed)
        Q_EMIT changed();
}

void DeviceUnlockController::clearProof()
{
    m_proofTimer->stop();
    m_heldProof = false;
}

void DeviceUnlockController::acceptProof()
{
    if (m_inForeground || !m_enabled) {
        m_locked = false;
        return;
    }
    // The system's prompt may itself send the application to the
    // background: the success that arrives there unlocks on a quick return.
    m_locked = true;
    m_heldProof = true;
    m_proofTimer->start(m_proofHold);
}

QCoro::Task<void> DeviceUnlockController::selectAccount(std::optional<QString> accountKey, std::optional<QString> userKey)
{
    if (m_disposed || (m_accountKey == accountKey && m_ready))
        co_return;
    const quint64 generation = ++m_generation;
    clearProof();
    m_accountKey = accountKey;
    m_userKey = accountKey ? (userKey ? userKey : accountKey) : std::nullopt;
    m_ready = false;
    m_enabled = false;
    m_supported = false;
    m_locked = true;
    m_busy = false;
    m_failure.reset();
    notify();
    if (!accountKey) {
        m_ready = true;
        m_locked = false;
        notify();
        co_return;
    }

    QPointer<DeviceUnlockController> self(this);
    const QString key = *m_userKey;
    bool stored = false;
    bool supported = false;
    bool failed = false;
    try {
        stored = m_store.load(key);
        supported = co_await m_authenticator.isSupported();
    } catch (const std::exception&) {
        veylLogFailure(veylShellLog(), QStringLiteral("Gerätesperre nicht gelesen"), std::current_exception());
        failed = true;
    }
    if (!self || m_disposed || m_generation != generation)
        co_return;
    if (failed) {
        // Fail closed: a setting that cannot be read counts as on.
        m_enabled = true;
        m_locked = true;
        m_failure = DeviceUnlockFailure::storage;
    } else {
        m_supported = supported;
        m_enabled = stored;
        m_locked = stored;
    }
    m_ready = true;
    notify();
}

QCoro::Task<void> DeviceUnlockController::authenticate(QString reason, std::optional<bool> setting)
{
    if (m_disposed || m_busy || !m_ready || !m_accountKey)
        co_return;
    QPointer<DeviceUnlockController> self(this);
    const quint64 generation = m_generation;
    const QString userKey = m_userKey.value_or(QString());
    const auto current = [&] { return self && !m_disposed && m_generation == generation; };
    m_busy = true;
    m_failure.reset();
    notify();

    bool supported = false;
    try {
        supported = co_await m_authenticator.isSupported();
    } catch (const std::exception&) {
        veylLogFailure(veylShellLog(), QStringLiteral("Gerätesperre nicht verfügbar"), std::current_exception());
    }
    if (!current())
        co_return;
    if (!supported) {
        m_failure = DeviceUnlockFailure::unavailable;
        m_busy = false;
        notify();
        co_return;
    }

    bool failed = false;
    bool granted = false;
    try {
        granted = co_await m_authenticator.authenticate(reason);
    } catch (const std::exception&) {
        veylLogFailure(veylShellLog(), QStringLiteral("Entsperren fehlgeschlagen"), std::current_exception());
        failed = true;
    }
    if (!current())
        co_return;
    if (failed) {
        m_failure = DeviceUnlockFailure::authentication;
    } else if (!granted) {
        m_failure = DeviceUnlockFailure::authentication;
        m_busy = false;
        notify();
        co_return;
    } else {
        if (setting) {
            try {
                m_store.save(userKey, *setting);
            } catch (const std::exception&) {
                veylLogFailure(veylShellLog(), QStringLiteral("Gerätesperre nicht gespeichert"), std::current_exception());
                m_failure = DeviceUnlockFailure::storage;
                m_busy = false;
                notify();
                co_return;
            }
            m_enabled = *setting;
        }
        acceptProof();
    }
    m_busy = false;
    notify();
}

void DeviceUnlockController::background()
{
    m_inForeground = false;
    // A proof that arrives for a running authentication must survive.
    if (!m_busy)
        clearProof();
    if (m_enabled)
        m_locked = true;
    notify();
}

void DeviceUnlockController::resume()
{
    m_inForeground = true;
    if (m_heldProof) {
        m_locked = false;
        clearProof();
    }
    notify();
}

bool DeviceUnlockController::blocksContent() const
{
    if (!m_ready)
        return true;
    if (!m_accountKey)
        return false;
    return m_locked;
}

void DeviceUnlockController::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    ++m_generation;
    clearProof();
    disconnect(this, &VeylDeviceUnlock::changed, nullptr, nullptr);
}

} // namespace veyl
