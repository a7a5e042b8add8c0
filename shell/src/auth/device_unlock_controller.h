#pragma once

#include "home/veyl_home_services.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <chrono>
#include <optional>

class QTimer;

namespace veyl {

class DeviceAuthenticator;
namespace prefs {
class Preferences;
}

// Why the last unlock or change of the setting did not work.
enum class DeviceUnlockFailure {
    unavailable,    // the device offers no authentication of its user
    authentication, // cancelled, refused or failed
    storage,        // the stored setting could not be read or written
};

// The text of a failure in the current language.
QString deviceUnlockFailureText(DeviceUnlockFailure failure);

// Where the device unlock setting of each user is kept on this device.
class DeviceUnlockStore {
public:
    virtual ~DeviceUnlockStore() = default;
    // The stored setting; off when nothing is stored.
    virtual bool load(const QString& userKey) = 0;
    virtual void save(const QString& userKey, bool enabled) = 0;
};

// The setting in the device's preferences, one yes/no per user under
// "veyl_device_unlock_v1_" and the user key as UTF-8 in Base64url with
// padding: bound to the user id on this device, not to the tenant.
class PreferencesDeviceUnlockStore : public DeviceUnlockStore {
public:
    explicit PreferencesDeviceUnlockStore(prefs::Preferences& preferences) : m_preferences(preferences) {}

    static QString keyFor(const QString& userKey);

    bool load(const QString& userKey) override;
    // A value the preferences did not take raises StateError
    // "Device unlock preference could not be saved".
    void save(const QString& userKey, bool enabled) override;

private:
    prefs::Preferences& m_preferences;
};

// The device unlock of the account signed in at the moment: an application
// lock per user and device that opens only after the operating system has
// authenticated the device user, and closes again whenever the application
// leaves the foreground. Every account selection starts a new generation:
// an asynchronous step that resumes in another generation (or after
// dispose) drops its result. A setting that cannot be read counts as on, so
// the lock fails closed. Lives as long as the process.
class DeviceUnlockController : public VeylDeviceUnlock {
    Q_OBJECT
public:
    // How long a proof that arrived in the background stays good for the return.
    static constexpr std::chrono::milliseconds kProofHold{2000};

    DeviceUnlockController(DeviceAuthenticator& authenticator, DeviceUnlockStore& store,
                           std::chrono::milliseconds proofHold = kProofHold, QObject* parent = nullptr);
    ~DeviceUnlockController() override;

    // Selects the account whose setting applies (the gate passes the JSON
    // text of [tenant id, user id]); the setting is read under the user key,
    // else under the account key. None: nobody is signed in.
    [[nodiscard]] QCoro::Task<void> selectAccount(std::optional<QString> accountKey, std::optional<QString> userKey);
    // Unlocks after a successful authentication; with a setting, switches the
    // device unlock on or off instead (stored before it takes effect).
    // Ignored while busy, not ready, without an account or after dispose.
    [[nodiscard]] QCoro::Task<void> authenticate(QString reason, std::optional<bool> setting = std::nullopt);
    // The application left or regained the foreground.
    void background();
    void resume();
    void dispose();

    bool blocksContent() const override;

    const std::optional<QString>& accountKey() const { return m_accountKey; }
    const std::optional<QString>& userKey() const { return m_userKey; }
    quint64 generation() const { return m_generation; }
    bool isDisposed() const { return m_disposed; }
    bool inForeground() const { return m_inForeground; }
    bool heldProof() const { return m_heldProof; }
    bool isReady() const { return m_ready; }
    bool isEnabled() const { return m_enabled; }
    bool isLocked() const { return m_locked; }
    bool isBusy() const { return m_busy; }
    bool isSupported() const { return m_supported; }
    const std::optional<DeviceUnlockFailure>& failure() const { return m_failure; }
    DeviceUnlockStore& store() const { return m_store; }

private:
    void notify();
    void clearProof();
    void acceptProof();

    DeviceAuthenticator& m_authenticator;
    DeviceUnlockStore& m_store;
    std::chrono::milliseconds m_proofHold;
    QTimer* m_proofTimer;

    std::optional<QString> m_accountKey;
    std::optional<QString> m_userKey;
    quint64 m_generation = 0;
    bool m_disposed = false;
    bool m_inForeground = true;
    bool m_heldProof = false;
    bool m_ready = false;
    bool m_enabled = false;
    bool m_locked = true;
    bool m_busy = false;
    bool m_supported = false;
    std::optional<DeviceUnlockFailure> m_failure;
};

} // namespace veyl
