#include "app/shell_services.h"

#include "desktop_push/desktop_push.h"
#include "diagnostics/veyl_error_hooks.h"
#include "diagnostics/veyl_error_reporter.h"
#include "home/veyl_home_services.h"
#include "privacy/sign_out_cleanup.h"

#include "collection/veyl_collections.h"
#include "device/notifications.h"
#include "prefs/preferences.h"
#include "store/memory_store.h"

#include "fake_connectivity.h"
#include "run_task.h"
#include "session_of.h"
#include "switchable_session.h"

#include <gtest/gtest.h>

#include <QMainWindow>

namespace veyl {
namespace {

using testing::runTask;
using testing::sessionOf;
using testing::waitUntil;

class NoAccount : public VeylShellAccount {
public:
    std::optional<VeylSession> sessionOrNull() const override { return std::nullopt; }
    std::optional<QString> displayName() const override { return std::nullopt; }
    bool restoredSession() const override { return true; }
    QCoro::Task<VeylAccountCheck> verifyAccount() override { co_return VeylAccountCheck::ok; }
    QCoro::Task<void> signOut() override { co_return; }
    void dispose() override {}
};

class AcceptingNotifications : public device::Notifications {
public:
    bool initialise(const device::NotificationIdentity&, std::function<void(const QString&)>) override { return true; }
    void show(int, const QString&, const QString&, const QString&) override {}
};

// What start-up wires: the home page's services reach the reporter, push is
// there, and the clean-up "push" removes the device's token before sign-out.
TEST(VeylShellServicesTest, home_services_reach_the_reporter_and_push_cleans_up_at_sign_out)
{
    MemoryStore store;
    testing::SwitchableSession sessions{sessionOf("t1", "anna", {VeylRole::user})};
    prefs::MemoryPreferences device;
    NoAccount account;
    QMainWindow window;
    auto services = VeylShellServices::startErrorReporting(store, sessions, device);
    services->startGuardAndPush(account, store, sessions, device, window, std::make_unique<AcceptingNotifications>());
    VeylHomeServices home;
    services->handTo(home);
    ASSERT_NE(home.push, nullptr);
    EXPECT_TRUE(VeylSignOutCleanup::names().contains(QStringLiteral("push")));

    // The menu's failed preference write, as the home page hands it on.
    home.markErrorReporterReady();
    home.errorReporter(QStringLiteral("Menue speichern"), std::make_exception_ptr(StateError(QStringLiteral("voll"))));
    const auto owner = sessionOf("t1", "olga", {VeylRole::owner});
    ASSERT_TRUE(waitUntil([&] {
        return runTask(store.fetch(VeylQuery::of(collections::errorReports, owner))).size() == 1;
    }));
    const VeylDocument report = runTask(store.fetch(VeylQuery::of(collections::errorReports, owner))).first();
    EXPECT_EQ(report.data().value(u"library").toText(), "Menue speichern");
    EXPECT_EQ(report.data().value(u"source").toText(), "framework");

    // Push registers the device at its start; the clean-up "push" of the
    // sign-out removes the registration again.
    auto* push = static_cast<DesktopPushService*>(home.push);
    runTask(push->start());
    ASSERT_TRUE(push->started());
    const auto anna = *sessions.sessionOrNull();
    EXPECT_EQ(runTask(store.fetch(VeylQuery::of(collections::pushTokens, anna))).size(), 1);
    runTask(VeylSignOutCleanup::run(anna));
    EXPECT_TRUE(runTask(store.fetch(VeylQuery::of(collections::pushTokens, anna))).isEmpty());
    EXPECT_FALSE(push->started());
    services.reset();
    VeylErrorHooks::setFrameworkHandler({});
    VeylErrorHooks::setPlatformHandler({});
}

// Without network at start the reporter still starts; it holds what fails
// meanwhile, and the network's return sends it.
TEST(VeylShellServicesTest, without_network_at_start_reports_wait_for_its_return)
{
    MemoryStore store;
    testing::SwitchableSession sessions{sessionOf("t1", "anna", {VeylRole::user})};
    prefs::MemoryPreferences device;
    auto connectivity = std::make_unique<testing::FakeConnectivity>();
    testing::FakeConnectivity* network = connectivity.get();
    auto services = VeylShellServices::startErrorReporting(store, sessions, device, std::move(connectivity));
    VeylHomeServices home;
    services->handTo(home);
    home.markErrorReporterReady();
    home.errorReporter(QStringLiteral("Menue speichern"), std::make_exception_ptr(StateError(QStringLiteral("voll"))));
    ASSERT_TRUE(waitUntil([&] { return services->errorReporter().heldCount() == 1; }));
    const auto owner = sessionOf("t1", "olga", {VeylRole::owner});
    EXPECT_TRUE(runTask(store.fetch(VeylQuery::of(collections::errorReports, owner))).isEmpty());

    network->report({QStringLiteral("wifi")});
    EXPECT_TRUE(waitUntil([&] {
        return runTask(store.fetch(VeylQuery::of(collections::errorReports, owner))).size() == 1;
    }));
    EXPECT_EQ(services->errorReporter().heldCount(), 0);
    services.reset();
    VeylErrorHooks::setFrameworkHandler({});
    VeylErrorHooks::setPlatformHandler({});
}

} // namespace
} // namespace veyl
