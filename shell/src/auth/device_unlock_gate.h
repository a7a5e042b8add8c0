#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QTimer;

namespace veyl {

class DeviceUnlockController;
class VeylCircularProgress;
class VeylNavigatorKey;
class VeylShellAccount;
class VeylSwitch;

// Where the application stands in its life: in front, in front without the
// focus, hidden (the window minimised), paused, or ending.
enum class VeylAppLifecycle { resumed, inactive, hidden, paused, detached };

// Whether the application is being left in that state (paused or hidden).
bool verlaesstApp(VeylAppLifecycle state);

// The screen-side half of the device unlock, wrapped around the window's
// navigator so that it covers every route at once. It tells the controller
// which account is signed in, covers the content with the lock page while
// the controller demands it (and while an account change settles, a
// sign-out runs or a restored session lacks the device unlock), signs out a
// restored session whose user has no device unlock, offers the device
// unlock after a password sign-in, reports foreground changes (a minimised
// window counts as left) and has the account verified online every 900
// seconds, on every return and on every account change.
class DeviceUnlockGate : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAccountCheckSeconds = 900;

    // The content is taken over; none gives an empty box.
    DeviceUnlockGate(DeviceUnlockController& controller, VeylShellAccount& account, VeylNavigatorKey& navigatorKey,
                     QWidget* content, QWidget* parent = nullptr);
    ~DeviceUnlockGate() override;

    bool isCovered() const;
    QWidget* content() const { return m_content; }
    QWidget* lockPage() const { return m_lockPage; }
    // The application's lifecycle as the platform reports it.
    void lifecycleChanged(VeylAppLifecycle state);
    // The JSON text of [tenant id, user id] of the current session; none without one.
    std::optional<QString> currentAccountKey() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void accountChanged(bool afterFrame);
    void controllerChanged();
    bool pflichtAbmeldung() const;
    void checkAccount();
    void popToFirst();
    void refresh();
    void retranslate();
    [[nodiscard]] QCoro::Task<void> passwortPflicht();
    [[nodiscard]] QCoro::Task<void> passwordSignIn();
    [[nodiscard]] QCoro::Task<void> angebotZeigen();
    QWidget* makeLockPage();

    DeviceUnlockController& m_controller;
    VeylShellAccount& m_account;
    VeylNavigatorKey& m_navigatorKey;
    QWidget* m_content;
    QWidget* m_lockPage;
    QLabel* m_title;
    VeylCircularProgress* m_progress;
    QPushButton* m_unlock;
    QLabel* m_failure;
    QLabel* m_signOutFailedText;
    QPushButton* m_password;
    QLabel* m_passwordHint;
    QTimer* m_checkTimer;
    QPointer<QWidget> m_watchedWindow;

    std::optional<QString> m_lastKey;
    bool m_handled = false;
    bool m_switching = false;
    bool m_signingOut = false;
    bool m_signOutFailed = false;
    std::optional<QString> m_signOutStartedFor;
    std::optional<QString> m_offerShownFor;
    std::optional<VeylAppLifecycle> m_lifecycle;
};

// The device unlock switch of the settings: shown once the controller has a
// ready account; can be operated only where the device supports the unlock
// and no authentication runs; switching on and off both need a successful
// authentication.
class DeviceUnlockSetting : public QWidget {
    Q_OBJECT
public:
    explicit DeviceUnlockSetting(DeviceUnlockController& controller, QWidget* parent = nullptr);

    VeylSwitch* toggle() const { return m_switch; }

private:
    void refresh();

    DeviceUnlockController& m_controller;
    QWidget* m_row;
    VeylSwitch* m_switch;
    QLabel* m_title;
    QLabel* m_subtitle;
    QLabel* m_failure;
};

} // namespace veyl
