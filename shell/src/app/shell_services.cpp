#include "app/shell_services.h"

#include "app/network_watch.h"
#include "app/veyl_screen_guard.h"
#include "desktop_push/desktop_push.h"
#include "diagnostics/veyl_error_reporter.h"
#include "home/veyl_home_services.h"
#include "privacy/sign_out_cleanup.h"

#include "device/notifications.h"
#include "device/screen_capture.h"
#include "prefs/preferences.h"

#include "async/veyl_detach.h"

#include <QMainWindow>
#include <QPointer>

namespace veyl {

namespace {

// The delivery of one report: a plain function over the store and the
// session source, which outlive the reporter.
VeylErrorReporter::Delivery deliveryOver(VeylStore& store, const VeylSessionSource& sessions)
{
    return [&store, &sessions](ErrorReportDraft draft) { return ErrorReportRepository(store, sessions).report(std::move(draft)); };
}

// Stops push for the sign-out; the service stays alive until it is done.
QCoro::Task<void> stopPush(std::weak_ptr<DesktopPushService> weak)
{
    if (std::shared_ptr<DesktopPushService> push = weak.lock())
        co_await push->stop();
}

} // namespace

VeylShellServices::~VeylShellServices() = default;

std::unique_ptr<VeylShellServices> VeylShellServices::startErrorReporting(VeylStore& store, const VeylSessionSource& sessions,
                                                                          prefs::Preferences& device,
                                                                          std::unique_ptr<VeylConnectivity> connectivity)
{
    std::unique_ptr<VeylShellServices> services(new VeylShellServices);
    services->m_connectivity = connectivity ? std::move(connectivity) : VeylConnectivity::platform();
    VeylConnectivity* network = services->m_connectivity.get();
    VeylErrorReporter::Options options;
    options.networkProbe = [network] { return veylNetworkThere(*network); };
    services->m_errorReporter = std::make_unique<VeylErrorReporter>(deliveryOver(store, sessions), sessions,
                                                                    PreferencesErrorReportStore(device), options);
    services->m_errorReporter->install();
    // Every return of the network sends what was held offline. Without
    // change reports nothing is watched, and the probe counts as online.
    services->m_networkWatch = std::make_unique<QObject>();
    VeylErrorReporter* reporter = services->m_errorReporter.get();
    veylOnNetworkReturn(*network, services->m_networkWatch.get(), [reporter] {
        detach(reporter->networkRestored(), reporter, QStringLiteral("Fehlerberichte nachholen"));
    });
    return services;
}

void VeylShellServices::startGuardAndPush(VeylShellAccount& account, VeylStore& store, const VeylSessionSource& sessions,
                                          prefs::Preferences& device, QMainWindow& window,
                                          std::unique_ptr<device::Notifications> notifications)
{
    m_screenCapture = device::desktopScreenCapture();
    m_screenGuard = std::make_unique<VeylScreenGuard>(account, *m_screenCapture, VeylScreenGuard::loaderOver(&store));

    m_notifications = notifications ? std::move(notifications) : device::trayNotifications();
    QPointer<QMainWindow> main(&window);
    m_toaster = std::make_unique<SystemToaster>(*m_notifications, [main] {
        if (!main)
            return;
        if (main->isMinimized())
            main->showNormal();
        main->raise();
        main->activateWindow();
    });
    m_push = std::make_shared<DesktopPushService>(store, sessions, *m_toaster, device);
    // The registry outlives this program object (tests start several): it
    // holds the service only weakly.
    std::weak_ptr<DesktopPushService> push = m_push;
    VeylSignOutCleanup::registerCleanup(QStringLiteral("push"),
                                        [push](std::optional<VeylSession>) { return stopPush(push); });
}

void VeylShellServices::handTo(VeylHomeServices& services)
{
    VeylErrorReporter* reporter = m_errorReporter.get();
    services.push = m_push.get();
    services.markErrorReporterReady = [reporter] { reporter->markReady(); };
    services.errorReporter = reporter->failureReporter();
}

} // namespace veyl
