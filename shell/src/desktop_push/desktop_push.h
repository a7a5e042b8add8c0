#pragma once

#include "home/push/veyl_push_target.h"
#include "home/veyl_home_services.h"

#include "async/veyl_stream.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace veyl {

class VeylSessionSource;
class VeylStore;
class VeylDocument;
namespace prefs {
class Preferences;
}
namespace device {
class Notifications;
}

// One entry of the user's desktop inbox ("desktop_mitteilungen").
struct DesktopInboxItem {
    QString id;
    QString title;
    QString body;
    // Absent when the entry names no route.
    std::optional<VeylPushTarget> target;
    std::optional<DateTime> createdAt;
};

// The signed-in user's desktop inbox: written by the server for the user,
// read and emptied by the desktop program.
class DesktopInboxRepository {
public:
    DesktopInboxRepository(VeylStore& store, const VeylSessionSource& sessions) : m_store(store), m_sessions(sessions) {}

    // The user's entries, oldest first ("createdAt" ascending); fails without a session.
    VeylStream<QList<DesktopInboxItem>> watchOwn() const;
    [[nodiscard]] QCoro::Task<void> remove(QString id) const;
    // An inbox document as the program reads it.
    static DesktopInboxItem read(const VeylDocument& document);

private:
    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
};

// The device's registration under the user ("push_tokens"), so that the
// server knows a desktop device exists. A token that is empty after trimming
// or contains "/" is neither written nor deleted.
class PushTokenRepository {
public:
    PushTokenRepository(VeylStore& store, const VeylSessionSource& sessions) : m_store(store), m_sessions(sessions) {}
    [[nodiscard]] QCoro::Task<void> save(QString token, QString platform) const;
    [[nodiscard]] QCoro::Task<void> remove(QString token) const;

private:
    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
};

// The desktop's notifications as the push service uses them: set up once
// under the program's identity, messages with a key, and a click that first
// brings the main window to the front and then runs the action remembered
// under the message's key.
class SystemToaster {
public:
    SystemToaster(device::Notifications& notifications, std::function<void()> bringWindowToFront);

    // "Morvane." and the name without anything but A-Z, a-z and 0-9 ("ZQKVeyl"
    // when nothing remains).
    static QString identifierFor(const QString& applicationName);
    // The activation GUID: two 64-bit FNV-1a hashes of the identifier's
    // UTF-16 units (offset basis XOR 1 and XOR 2) as 8-4-4-4-12 digits.
    static QString guidFor(const QString& identifier);

    // StateError "Windows-Benachrichtigungen nicht eingerichtet (<identifier>)"
    // when the desktop declines.
    void setup(const QString& applicationName);
    void show(const QString& title, const QString& body, const QString& key, std::function<void()> onClick = {});
    // What a click on the message with the payload does.
    void clicked(const QString& payload);

private:
    device::Notifications& m_notifications;
    std::function<void()> m_bringWindowToFront;
    // Kept for the life of the process.
    QHash<QString, std::function<void()>> m_actions;
    int m_nextNumber = 1;
};

// Desktop push: while the program runs it watches the user's inbox, shows
// each new entry (up to 48 hours old) as a desktop notification and deletes
// it; older entries are deleted without one. It registers the device under
// the user and greets the user once per device. Every failure is a debug
// line and nothing more: push never shows an error.
class DesktopPushService : public VeylPushService {
public:
    using Clock = std::function<DateTime()>;
    // n cryptographically secure random bytes.
    using RandomBytes = std::function<QByteArray(int)>;

    DesktopPushService(VeylStore& store, const VeylSessionSource& sessions, SystemToaster& toaster,
                       prefs::Preferences& preferences, Clock clock = {}, RandomBytes random = {});
    ~DesktopPushService() override;

    VeylStream<VeylPushTarget> taps() const override { return m_taps.stream(); }
    // Never emits: every message goes to the desktop.
    VeylStream<VeylPushMessage> foreground() const override { return m_foreground.stream(); }
    [[nodiscard]] QCoro::Task<void> start() override;
    void setApplicationName(const QString& name) override { m_applicationName = name; }
    // Stops watching and removes the device's token (the sign-out clean-up "push").
    [[nodiscard]] QCoro::Task<void> stop();

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool started() const { return m_started; }
    const QString& applicationName() const { return m_applicationName; }

    // Takes one list of the inbox as the watch delivers it: shows what is
    // new and at most 48 hours old, deletes every new entry.
    void handleInbox(const QList<DesktopInboxItem>& items);

private:
    QString deviceId();
    void greetOnce();

    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
    SystemToaster& m_toaster;
    prefs::Preferences& m_preferences;
    Clock m_clock;
    RandomBytes m_random;
    DesktopInboxRepository m_inbox;
    PushTokenRepository m_tokens;
    bool m_enabled = true;
    QString m_applicationName = QStringLiteral("ZQK Veyl");
    VeylStreamController<VeylPushTarget> m_taps;
    VeylStreamController<VeylPushMessage> m_foreground;
    QSet<QString> m_handled;
    VeylSubscription m_subscription;
    std::optional<QString> m_deviceId;
    bool m_started = false;
    bool m_toasterReady = false;
    std::shared_ptr<bool> m_alive;
};

} // namespace veyl
