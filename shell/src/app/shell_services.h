#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMainWindow;
class QObject;

namespace veyl {

class DesktopPushService;
class VeylConnectivity;
class SystemToaster;
class VeylErrorReporter;
class VeylScreenGuard;
class VeylSessionSource;
class VeylShellAccount;
class VeylStore;
struct VeylHomeServices;
namespace device {
class Notifications;
class ScreenCapture;
} // namespace device
namespace prefs {
class Preferences;
}

// The shell's long-lived services around the pages: the error reporter (built
// before the first screen, so that it sees every failure), the screen guard
// and desktop push. Start-up builds them in this order and hands the home
// page what it uses of them; they live until the program ends.
class VeylShellServices {
public:
    ~VeylShellServices();

    // The reporter, installed as the process's error reporting, delivering
    // into the signed-in user's tenant; it asks the connectivity whether the
    // network is there and is woken by every return of the network. Without
    // a connectivity, the platform's.
    static std::unique_ptr<VeylShellServices> startErrorReporting(VeylStore& store, const VeylSessionSource& sessions,
                                                                  prefs::Preferences& device,
                                                                  std::unique_ptr<VeylConnectivity> connectivity = {});
    // The screen guard over the account, and desktop push whose clean-up
    // "push" stops it before every sign-out. Notifications default to the
    // system tray's.
    void startGuardAndPush(VeylShellAccount& account, VeylStore& store, const VeylSessionSource& sessions,
                           prefs::Preferences& device, QMainWindow& window,
                           std::unique_ptr<device::Notifications> notifications = {});
    // Push, the reporter's readiness and the reporter of caught failures.
    void handTo(VeylHomeServices& services);

    VeylErrorReporter& errorReporter() { return *m_errorReporter; }
    DesktopPushService* push() { return m_push.get(); }
    VeylScreenGuard* screenGuard() { return m_screenGuard.get(); }

private:
    VeylShellServices() = default;

    std::unique_ptr<VeylConnectivity> m_connectivity;
    std::unique_ptr<VeylErrorReporter> m_errorReporter;
    std::unique_ptr<QObject> m_networkWatch;
    std::unique_ptr<device::ScreenCapture> m_screenCapture;
    std::unique_ptr<VeylScreenGuard> m_screenGuard;
    std::unique_ptr<device::Notifications> m_notifications;
    std::unique_ptr<SystemToaster> m_toaster;
    std::shared_ptr<DesktopPushService> m_push;
};

} // namespace veyl
