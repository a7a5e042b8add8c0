#pragma once

#include "async/veyl_failure_reporter.h"
#include "async/veyl_stream.h"
#include "home/push/veyl_push_target.h"
#include "home/start_cards/readers/home_readers.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace veyl {

class VeylSideNavigationController;

// A notification that arrived while the application is in front.
struct VeylPushMessage {
    QString title;
    QString body;
    std::optional<VeylPushTarget> target;
};

// The push channel as the home page uses it. Taps and foreground messages
// are broadcast streams; the service runs on after the home page is gone
// (its end belongs to the sign-out).
class VeylPushService {
public:
    virtual ~VeylPushService() = default;

    // Notifications the user clicked.
    virtual VeylStream<VeylPushTarget> taps() const = 0;
    // Messages that arrive while the application is in front.
    virtual VeylStream<VeylPushMessage> foreground() const = 0;
    [[nodiscard]] virtual QCoro::Task<void> start() = 0;
    // The target the application was launched with; none by default.
    virtual std::optional<VeylPushTarget> launchTarget() const { return std::nullopt; }
    // The name under which the desktop service shows its notifications; the
    // home page sets it to the application's title before the start.
    // Services without such a name ignore it.
    virtual void setApplicationName(const QString& name) { Q_UNUSED(name); }
};

// A plain notifier: something that only says "changed".
class VeylNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void notify() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
};

// The device unlock as the home page sees it.
class VeylDeviceUnlock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // True while the application's content must stay hidden behind the unlock.
    virtual bool blocksContent() const = 0;

Q_SIGNALS:
    void changed();
};

// Reports the installation's sign-in once the device is unlocked.
class VeylSignInReporting {
public:
    virtual ~VeylSignInReporting() = default;
    // Waits until unlocked() answers yes (asking again whenever trigger
    // notifies), then reports once; answers whether it reported.
    [[nodiscard]] virtual QCoro::Task<bool> reportWhenUnlocked(std::function<bool()> unlocked, QPointer<VeylNotifier> trigger) = 0;
};

// Opens the settings sheet over the anchor's window, with the side
// navigation section bound to the controller and, when given, the entry that
// opens the home layout editor.
using VeylOpenSettings = std::function<void(QWidget* anchor, VeylSideNavigationController* sideNavigation,
                                            std::function<void()> onCustomizeHome)>;
// Opens a page of the account menu (privacy, personal-data export) from the widget.
using VeylOpenAccountPage = std::function<void(QWidget* context)>;

// The services of the application shell that the home page uses when they
// exist, handed to it by the composition root and by the home page to the
// pages below it. Every member may be absent: a missing service is skipped
// silently.
struct VeylHomeServices {
    VeylPushService* push = nullptr;
    // Binds the error reporter to the signed-in user and sends what it held back.
    std::function<void()> markErrorReporterReady;
    // Where failures that nobody waits for go besides the log: the menu's
    // failed preference writes, the home page's detached work.
    VeylFailureReporter errorReporter;
    VeylSignInReporting* signInReporting = nullptr;
    VeylDeviceUnlock* deviceUnlock = nullptr;

    // The user's settings: whether the bottom bar is wanted (yes without
    // settings) and the object whose changed() signal says it may differ now.
    std::function<bool()> bottomBarVisible;
    QPointer<QObject> settingsNotifier;

    // What the start cards read (the store and the session source behind
    // them outlive the home page). Without it every card shows nothing.
    start_cards::readers::HomeReaders startCardReaders;

    // Without these the home page opens its own forms: the settings sheet
    // with the side navigation section, and the shared placeholder pages.
    VeylOpenSettings openSettings;
    VeylOpenAccountPage openPrivacy;
    VeylOpenAccountPage openMyData;
};

} // namespace veyl
