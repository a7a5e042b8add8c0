#pragma once

#include <QPointer>
#include <QWidget>

namespace veyl {

class AuthGate;
class DeviceUnlockController;
class DeviceUnlockGate;
class VeylNavigator;
class VeylNavigatorKey;
class VeylScreenGuard;
class VeylShellAccount;

// The root of the window's content ("Kastelor"): the window's one navigator
// with the sign-in gate as its bottom route, wrapped once, and so with every
// route pushed onto it: the screen guard outside (it keeps the window from
// being captured unless the account may), the device-unlock gate inside. The
// navigator key answers this navigator while the root lives.
class VeylAppRoot : public QWidget {
    Q_OBJECT
public:
    // The bottom route is taken over; the guard is the shell's and outlives the root.
    VeylAppRoot(VeylScreenGuard* screenGuard, DeviceUnlockController& unlock, VeylShellAccount& account,
                VeylNavigatorKey& navigatorKey, QWidget* bottomRoute, QWidget* parent = nullptr);

    VeylScreenGuard* screenGuard() const { return m_screenGuard; }
    DeviceUnlockGate* unlockGate() const { return m_unlockGate; }
    VeylNavigator* navigator() const { return m_navigator; }

private:
    QPointer<VeylScreenGuard> m_screenGuard;
    DeviceUnlockGate* m_unlockGate;
    VeylNavigator* m_navigator;
};

} // namespace veyl
