// The field application end to end on a fresh embedded store: start with its
// specification, sign in, and work in the home frame it builds.

#include "account_setup.h"
#include "home/catalog/page_factories.h"
#include "app/start_up.h"
#include "auth/device_unlock_gate.h"
#include "auth/sign_in_page.h"
#include "components/veyl_controls.h"
#include "deployment.h"
#include "di/page_registrations.h"
#include "docdb/database.h"
#include "home/dashboard/dashboard_page.h"
#include "home/home_page.h"
#include "identity/identity_store.h"
#include "nutzer_spec.h"
#include "privacy/privacy_page.h"
#include "run_task.h"
#include "temp_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace veyl;

namespace {

class FieldAppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { features::registerPageFactories(VeylPageFactories::instance()); }

    void start()
    {
        app = VeylApplication::start(VeylDeployment::forFolder(dir.path()), nutzerSpec());
        app->window().resize(1280, 720);
        app->window().show();
    }

    template <typename T>
    T* waitFor()
    {
        T* found = nullptr;
        veyl::testing::waitUntil([&] {
            for (T* w : app->window().findChildren<T*>())
                if (w->isVisible())
                    return (found = w) != nullptr;
            return false;
        });
        return found;
    }

    void signIn(const QString& email, const QString& password)
    {
        SignInPage* page = waitFor<SignInPage>();
        ASSERT_NE(page, nullptr);
        QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("email")), email);
        QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("password")), password);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("signIn")), Qt::LeftButton);
    }

    veyl::testing::TempFolder dir;
    std::unique_ptr<VeylApplication> app;
};

} // namespace

// A driver of the first tenant reaches the field application's start page
// with its destinations, narrowed to the tenant's (unset) switches.
TEST_F(FieldAppTest, a_driver_signs_in_and_works_on_the_start_page_of_the_field_application)
{
    start();
    setup::createAccount(app->database(), app->accounts(), QStringLiteral("anna@example.org"), QStringLiteral("betrieb"),
                         {QStringLiteral("driver")}, QStringLiteral("Anna Berg"), QStringLiteral("geheim-123"));
    signIn(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));

    // The privacy notice comes first, once.
    VeylPrivacyPage* notice = waitFor<VeylPrivacyPage>();
    ASSERT_NE(notice, nullptr);
    // It leads to the person's own data as well.
    EXPECT_NE(notice->findChild<QPushButton*>(QStringLiteral("myData")), nullptr);
    QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("acknowledge")), Qt::LeftButton);
    HomePage* home = waitFor<HomePage>();
    ASSERT_NE(home, nullptr);
    EXPECT_GT(home->spec().destinations.size(), 1);
    EXPECT_EQ(home->currentDestinationId(), QStringLiteral("dashboard"));
    ASSERT_NE(waitFor<DashboardPage>(), nullptr);

    const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
    QDir().mkpath(out);
    QTest::qWait(100);
    EXPECT_TRUE(app->window().grab().save(out + QStringLiteral("/field_app_home.png")));

    // The settings offer the device unlock, which this desktop does not support.
    QTest::mouseClick(home->findChild<QAbstractButton*>(QStringLiteral("settings")), Qt::LeftButton);
    DeviceUnlockSetting* unlock = waitFor<DeviceUnlockSetting>();
    ASSERT_NE(unlock, nullptr);
    EXPECT_TRUE(veyl::testing::waitUntil([&] { return unlock->toggle()->isVisible(); }));
    EXPECT_FALSE(unlock->toggle()->isEnabled());
    QTest::qWait(100);
    EXPECT_TRUE(app->window().grab().save(out + QStringLiteral("/field_app_settings.png")));
    EXPECT_EQ(unlock->findChild<QLabel*>(QStringLiteral("deviceUnlockHint"))->text(),
              QStringLiteral("Keine unterstützte Gerätesperre eingerichtet. Bitte zuerst in den Geräteeinstellungen einrichten."));
}
