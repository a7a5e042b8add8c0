// The device unlock gate around the window's navigator and the switch of the
// settings, offscreen: covering, the mandatory sign-out of a restored
// session, the offer after a password sign-in, the lock on a minimised
// window, and pictures of the lock page and the offer.

#include "auth/device_unlock_gate.h"
#include "auth/device_unlock_controller.h"
#include "device_unlock_fakes.h"
#include "home/frame/veyl_navigator.h"
#include "home/frame/veyl_navigator_key.h"
#include "home/shell_account.h"
#include "../screen_support.h"

#include "components/veyl_controls.h"
#include "components/veyl_progress.h"
#include "errors/errors.h"
#include "run_task.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::FakeAuthenticator;
using veyl::testing::FakeUnlockStore;
using veyl::testing::waitUntil;

namespace {

VeylSession gateAnna()
{
    return VeylSession(TenantId(QStringLiteral("betrieb")), UserId(QStringLiteral("anna")), {VeylRole::driver});
}

// A shell account whose session the test sets; the sign-out can fail.
class TestAccount : public VeylShellAccount {
public:
    std::optional<VeylSession> session;
    bool restored = true;
    bool signOutFails = false;
    int signOuts = 0;
    int checks = 0;

    std::optional<VeylSession> sessionOrNull() const override { return session; }
    std::optional<QString> displayName() const override { return QStringLiteral("Anna Berg"); }
    bool restoredSession() const override { return restored; }
    QCoro::Task<VeylAccountCheck> verifyAccount() override
    {
        ++checks;
        co_return VeylAccountCheck::ok;
    }
    QCoro::Task<void> signOut() override
    {
        ++signOuts;
        if (signOutFails)
            throw StateError(QStringLiteral("Abmelden gestört"));
        set(std::nullopt);
        co_return;
    }
    void dispose() override {}

    void set(std::optional<VeylSession> next)
    {
        session = std::move(next);
        Q_EMIT changed();
    }
};

class DeviceUnlockGateTest : public ::testing::Test {
protected:
    DeviceUnlockGateTest() { installVeylLocalizations(QStringLiteral("de")); }
    ~DeviceUnlockGateTest() override { veylNavigatorKey().attach(nullptr); }

    // The gate around a navigator whose first route is a page "home".
    void open()
    {
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        auto* home = new QLabel(QStringLiteral("Start"));
        home->setObjectName(QStringLiteral("home"));
        navigator = new VeylNavigator(home);
        key.attach(navigator);
        gate = new DeviceUnlockGate(controller, account, key, navigator, window.get());
        gate->resize(800, 600);
        window->show();
    }

    // Runs the gate's queued steps and what they start.
    static void drain()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    bool settled() { return controller.isReady() && !gate->findChild<VeylCircularProgress*>(QStringLiteral("waiting"))->isVisible(); }
    QPushButton* button(const char* name) { return gate->findChild<QPushButton*>(QString::fromLatin1(name)); }
    QLabel* label(const char* name) { return gate->findChild<QLabel*>(QString::fromLatin1(name)); }
    QDialog* offer()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->objectName() == QStringLiteral("deviceUnlockOffer") && d->isVisible())
                return d;
        return nullptr;
    }

    FakeAuthenticator authenticator;
    FakeUnlockStore store;
    DeviceUnlockController controller{authenticator, store};
    TestAccount account;
    VeylNavigatorKey key;
    std::unique_ptr<QWidget> window;
    VeylNavigator* navigator = nullptr;
    DeviceUnlockGate* gate = nullptr;
};

TEST_F(DeviceUnlockGateTest, the_first_frame_is_covered_with_the_progress_and_no_session_uncovers)
{
    open();
    EXPECT_TRUE(gate->isCovered());
    EXPECT_TRUE(gate->lockPage()->isVisible());
    EXPECT_TRUE(gate->findChild<VeylCircularProgress*>(QStringLiteral("waiting"))->isVisible());
    EXPECT_FALSE(button("deviceUnlockAction")->isVisible());
    EXPECT_FALSE(navigator->isVisible());

    ASSERT_TRUE(waitUntil([&] { return !gate->isCovered(); }));
    EXPECT_TRUE(navigator->isVisible());
    EXPECT_FALSE(gate->lockPage()->isVisible());
    EXPECT_EQ(store.loads, 0);
    EXPECT_EQ(account.checks, 0);
}

TEST_F(DeviceUnlockGateTest, a_restored_session_without_unlock_is_signed_out_once_and_the_page_below_shows)
{
    for (const bool supported : {true, false}) {
        SCOPED_TRACE(supported ? "device_with_unlock" : "device_without_unlock");
        authenticator.supported = supported;
        account.signOuts = 0;
        account.session = gateAnna();
        account.restored = true;
        open();
        EXPECT_TRUE(gate->isCovered());
        ASSERT_TRUE(waitUntil([&] { return account.signOuts == 1 && !gate->isCovered(); }));
        EXPECT_FALSE(account.session);
        EXPECT_TRUE(navigator->isVisible());
        // The stored setting is left as it was.
        EXPECT_TRUE(store.values.empty());
        // Every step of the gate is a queued call: once they have run, a
        // second sign-out would have started.
        Q_EMIT controller.changed();
        drain();
        EXPECT_EQ(account.signOuts, 1);
    }
}

TEST_F(DeviceUnlockGateTest, a_restored_session_with_unlock_waits_for_the_authentication)
{
    store.values[QStringLiteral("anna")] = true;
    account.session = gateAnna();
    open();
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_TRUE(gate->isCovered());
    EXPECT_TRUE(button("deviceUnlockAction")->isVisible());
    EXPECT_EQ(button("deviceUnlockAction")->text(), QStringLiteral("Entsperren"));
    EXPECT_EQ(label("deviceUnlockLocked")->text(), QStringLiteral("App gesperrt"));
    EXPECT_EQ(account.checks, 1);

    authenticator.answer = false;
    QTest::mouseClick(button("deviceUnlockAction"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return label("failure")->isVisible(); }));
    EXPECT_EQ(label("failure")->text(), QStringLiteral("Entsperren abgebrochen oder nicht möglich. Bitte erneut versuchen."));
    EXPECT_TRUE(gate->isCovered());

    authenticator.answer = true;
    QTest::mouseClick(button("deviceUnlockAction"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !gate->isCovered(); }));
    EXPECT_EQ(authenticator.reasons.last(), QStringLiteral("Bitte bestätigen Sie Ihre Identität, um die App zu entsperren."));
    EXPECT_EQ(account.signOuts, 0);
}

TEST_F(DeviceUnlockGateTest, the_lock_engages_when_the_window_is_minimised_and_the_return_checks_the_account)
{
    store.values[QStringLiteral("anna")] = true;
    account.session = gateAnna();
    open();
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    QTest::mouseClick(button("deviceUnlockAction"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !gate->isCovered(); }));
    const int checks = account.checks;

    window->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(gate->isCovered());
    EXPECT_FALSE(controller.inForeground());
    window->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(controller.inForeground());
    EXPECT_TRUE(gate->isCovered());
    EXPECT_TRUE(button("deviceUnlockAction")->isVisible());
    EXPECT_EQ(account.checks, checks + 1);
}

TEST_F(DeviceUnlockGateTest, only_paused_and_hidden_leave_the_application)
{
    EXPECT_TRUE(verlaesstApp(VeylAppLifecycle::paused));
    EXPECT_TRUE(verlaesstApp(VeylAppLifecycle::hidden));
    EXPECT_FALSE(verlaesstApp(VeylAppLifecycle::inactive));
    EXPECT_FALSE(verlaesstApp(VeylAppLifecycle::detached));

    store.values[QStringLiteral("anna")] = true;
    account.session = gateAnna();
    open();
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    QTest::mouseClick(button("deviceUnlockAction"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !gate->isCovered(); }));
    // Another program taking the focus changes nothing.
    gate->lifecycleChanged(VeylAppLifecycle::inactive);
    gate->lifecycleChanged(VeylAppLifecycle::detached);
    EXPECT_FALSE(gate->isCovered());
    gate->lifecycleChanged(VeylAppLifecycle::paused);
    EXPECT_TRUE(gate->isCovered());
    gate->lifecycleChanged(VeylAppLifecycle::resumed);
    EXPECT_TRUE(gate->isCovered());
}

TEST_F(DeviceUnlockGateTest, a_password_sign_in_gets_the_offer_once)
{
    open();
    ASSERT_TRUE(waitUntil([&] { return !gate->isCovered(); }));
    account.restored = false;
    account.set(gateAnna());
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = offer()) != nullptr; }));
    EXPECT_FALSE(gate->isCovered());
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("later")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return offer() == nullptr; }));
    // Further notifications of the same account bring no second offer.
    account.set(gateAnna());
    Q_EMIT controller.changed();
    drain();
    EXPECT_EQ(offer(), nullptr);
    EXPECT_TRUE(authenticator.reasons.isEmpty());
    EXPECT_FALSE(controller.isEnabled());
}

TEST_F(DeviceUnlockGateTest, accepting_the_offer_switches_the_unlock_on_after_the_authentication)
{
    open();
    ASSERT_TRUE(waitUntil([&] { return !gate->isCovered(); }));
    account.restored = false;
    account.set(gateAnna());
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = offer()) != nullptr; }));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Schneller entsperren?"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("enable")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return controller.isEnabled(); }));
    EXPECT_EQ(store.values[QStringLiteral("anna")], true);
    EXPECT_FALSE(gate->isCovered());
}

TEST_F(DeviceUnlockGateTest, an_account_change_pops_every_route_above_the_first)
{
    open();
    ASSERT_TRUE(waitUntil([&] { return !gate->isCovered(); }));
    navigator->push(new QLabel(QStringLiteral("Datenschutz")));
    navigator->push(new QLabel(QStringLiteral("Meine Daten")));
    ASSERT_EQ(navigator->depth(), 3);
    account.restored = false;
    authenticator.supported = false;
    account.set(gateAnna());
    EXPECT_TRUE(gate->isCovered());
    ASSERT_TRUE(waitUntil([&] { return navigator->depth() == 1 && !gate->isCovered(); }));
    EXPECT_EQ(account.checks, 1);
}

TEST_F(DeviceUnlockGateTest, a_failed_sign_out_keeps_the_lock_page_and_the_password_button_tries_again)
{
    account.session = gateAnna();
    account.signOutFails = true;
    open();
    ASSERT_TRUE(waitUntil([&] { return account.signOuts == 1 && label("signOutFailed")->isVisible(); }));
    EXPECT_EQ(label("signOutFailed")->text(), QStringLiteral("Abmelden nicht möglich. Bitte erneut versuchen."));
    EXPECT_TRUE(gate->isCovered());
    Q_EMIT controller.changed();
    drain();
    EXPECT_EQ(account.signOuts, 1);

    account.signOutFails = false;
    store.values[QStringLiteral("anna")] = true;
    ASSERT_TRUE(button("deviceUnlockPassword")->isEnabled());
    QTest::mouseClick(button("deviceUnlockPassword"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return account.signOuts == 2 && !gate->isCovered(); }));
    // The password sign-in switches the unlock off for that user on this device.
    EXPECT_EQ(store.values[QStringLiteral("anna")], false);
}

TEST_F(DeviceUnlockGateTest, an_unreadable_setting_locks_with_its_text_and_leaves_the_password_sign_in)
{
    store.failLoad = true;
    account.session = gateAnna();
    open();
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_TRUE(gate->isCovered());
    EXPECT_EQ(label("failure")->text(), QStringLiteral("Die Geräteeinstellung konnte nicht gelesen oder gespeichert werden."));
    EXPECT_EQ(account.signOuts, 0);
    EXPECT_TRUE(button("deviceUnlockPassword")->isEnabled());
    EXPECT_EQ(label("deviceUnlockPasswordHint")->text(),
              QStringLiteral("Beendet die Sitzung und deaktiviert die Gerätesperre für dieses Konto auf diesem Gerät. "
                             "Danach ist Ihr Passwort nötig."));
}

TEST_F(DeviceUnlockGateTest, the_switch_shows_unsupported_on_this_desktop_and_cannot_be_operated)
{
    SystemDeviceAuthenticator system;
    DeviceUnlockController unlock(system, store);
    DeviceUnlockSetting setting(unlock);
    setting.show();
    EXPECT_FALSE(setting.toggle()->isVisible());
    veyl::testing::runTask(unlock.selectAccount(QStringLiteral("[\"betrieb\",\"anna\"]"), QStringLiteral("anna")));
    EXPECT_TRUE(setting.toggle()->isVisible());
    EXPECT_FALSE(setting.toggle()->isEnabled());
    EXPECT_EQ(setting.findChild<QLabel*>(QStringLiteral("deviceUnlockHint"))->text(),
              QStringLiteral("Keine unterstützte Gerätesperre eingerichtet. Bitte zuerst in den Geräteeinstellungen einrichten."));
}

TEST_F(DeviceUnlockGateTest, operating_the_switch_needs_the_authentication_both_ways)
{
    DeviceUnlockSetting setting(controller);
    setting.show();
    veyl::testing::runTask(controller.selectAccount(QStringLiteral("[\"betrieb\",\"anna\"]"), QStringLiteral("anna")));
    ASSERT_TRUE(setting.toggle()->isEnabled());
    EXPECT_EQ(setting.findChild<QLabel*>(QStringLiteral("deviceUnlockTitle"))->text(), QStringLiteral("Anmeldung mit Gerätesperre"));

    authenticator.answer = false;
    QTest::mouseClick(setting.toggle(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return setting.findChild<QLabel*>(QStringLiteral("failure"))->isVisible(); }));
    EXPECT_FALSE(setting.toggle()->isChecked());
    EXPECT_TRUE(store.values.empty());

    authenticator.answer = true;
    QTest::mouseClick(setting.toggle(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return setting.toggle()->isChecked(); }));
    EXPECT_EQ(store.values[QStringLiteral("anna")], true);
    QTest::mouseClick(setting.toggle(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !setting.toggle()->isChecked(); }));
    EXPECT_EQ(store.values[QStringLiteral("anna")], false);
    EXPECT_EQ(authenticator.reasons.size(), 3);
}

TEST_F(DeviceUnlockGateTest, renders_the_lock_page_and_the_offer_to_pictures)
{
    store.values[QStringLiteral("anna")] = true;
    store.failLoad = true;
    account.session = gateAnna();
    EXPECT_TRUE(veyl::testing::renderLightAndDark(QStringLiteral("device_unlock_lock_page"), QSize(900, 700), [&] {
        auto* home = new QLabel(QStringLiteral("Start"));
        auto window = std::make_unique<QWidget>();
        auto* nav = new VeylNavigator(home);
        auto* lockGate = new DeviceUnlockGate(controller, account, key, nav, window.get());
        lockGate->resize(900, 700);
        waitUntil([&] { return controller.isReady(); });
        return window;
    }));
    SystemDeviceAuthenticator system;
    FakeUnlockStore nothingStored;
    DeviceUnlockController onThisDesktop(system, nothingStored);
    EXPECT_TRUE(veyl::testing::renderLightAndDark(QStringLiteral("device_unlock_switch_unsupported"), QSize(520, 140), [&] {
        veyl::testing::runTask(onThisDesktop.selectAccount(QStringLiteral("[\"betrieb\",\"anna\"]"), QStringLiteral("anna")));
        auto host = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(host.get());
        column->setContentsMargins(24, 16, 24, 16);
        column->addWidget(new DeviceUnlockSetting(onThisDesktop));
        column->addStretch();
        return host;
    }));
    store.failLoad = false;
    authenticator.supported = true;
    std::vector<std::unique_ptr<DeviceUnlockController>> controllers;
    EXPECT_TRUE(veyl::testing::renderLightAndDark(
        QStringLiteral("device_unlock_offer"), QSize(900, 700),
        [&] {
            controllers.push_back(std::make_unique<DeviceUnlockController>(authenticator, store));
            account.set(std::nullopt);
            auto window = std::make_unique<QWidget>();
            auto* nav = new VeylNavigator(new QLabel(QStringLiteral("Start")));
            key.attach(nav);
            auto* offerGate = new DeviceUnlockGate(*controllers.back(), account, key, nav, window.get());
            offerGate->resize(900, 700);
            account.restored = false;
            account.set(VeylSession(TenantId(QStringLiteral("betrieb")), UserId(QStringLiteral("ben")), {}));
            return window;
        },
        [&](QWidget*) -> QWidget* {
            waitUntil([&] { return offer() != nullptr; });
            return offer();
        }));
}

} // namespace
