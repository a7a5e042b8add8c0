// The field application end to end on a fresh embedded store: start with its
// specification, sign in, and work in the home frame it builds.

#include "account_setup.h"
#include "home/catalog/page_factories.h"
#include "app/start_up.h"
#include "app/veyl_app_root.h"
#include "app/veyl_screen_guard.h"
#include "auth/device_unlock_controller.h"
#include "auth/device_unlock_gate.h"
#include "auth/sign_in_page.h"
#include "components/veyl_controls.h"
#include "deployment.h"
#include "device/speech_recognition.h"
#include "di/feature_dependencies.h"
#include "di/page_registrations.h"
#include "di/veyl_di.h"
#include "docdb/database.h"
#include "home/dashboard/dashboard_page.h"
#include "home/home_page.h"
#include "home/start_cards/start_cards.h"
#include "legacy/wagon_list_pro/start_karten_listen.h"
#include "identity/identity_store.h"
#include "nutzer_spec.h"
#include "privacy/privacy_page.h"
#include "privacy/sign_out_cleanup.h"
#include "settings/settings_controller.h"
#include "settings/veyl_settings_form.h"
#include "home/frame/veyl_navigator.h"
#include "home/frame/veyl_navigator_key.h"
#include "home/veyl_home_services.h"
#include "diagnostics/veyl_error_reporter.h"
#include "tenant/tenant_feature_repository.h"
#include "ai/veyl_ai_gateway.h"
#include "documents/veyl_document_reader.h"
#include "places/place_services.h"
#include "fleet/pool_reservations.h"
#include "roster/report_confirmations.h"
#include "admin/owner_operations.h"
#include "admin/sign_in_state.h"
#include "admin/demo_data.h"
#include "admin/tenant_termination_service.h"
#include "release/release_services.h"
#include "firebase_reauthenticator.h"
#include "firebase_session.h"
#include "calendar/calendar_feed.h"
#include "data/keeper_directory.h"
#include "features/acknowledgements/acknowledgement_center.h"
#include "prefs/preferences.h"
#include "identity/auth_client.h"
#include "legacy/compat/paper_presenter.h"
#include "legacy/compat/papier_druck.h"
#include "components/veyl_voice_input.h"
#include "components/veyl_picker.h"
#include "components/veyl_overlays.h"
#include "errors/errors.h"
#include "run_task.h"
#include "temp_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using namespace veyl;

namespace {

class FieldAppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { features::registerPageFactories(VeylPageFactories::instance()); }

    void start()
    {
        app = VeylApplication::start(VeylDeployment::forFolder(dir.path()), nutzerSpec(), features::featureSetUp());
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
    DashboardPage* dashboard = waitFor<DashboardPage>();
    ASSERT_NE(dashboard, nullptr);
    // The wagon list card reads through the lists' facade, as the editors do.
    const auto cardReaders = start_cards::startCardReadersOf(dashboard);
    EXPECT_NE(dynamic_cast<legacy::wagon_list_pro::StartKartenListen*>(cardReaders.wagonLists.get()), nullptr);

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

namespace {

template <typename... T>
QStringList namesOf()
{
    return {VeylDi::key<T>()->name...};
}

} // namespace

// The services are registered in the order of their dependencies, the
// shell's before the features', and the clean-ups of the sign-out run in
// their fixed order; a second start while one runs is refused.
TEST_F(FieldAppTest, the_start_registers_every_service_once_in_order)
{
    start();
    const QStringList shell = namesOf<docdb::Database, identity::AuthClient, VeylStore, VeylFileStore, FirebaseSessionSource,
                                      VeylSessionSource, VeylErrorReporter, VeylPushService, TenantFeatureRepository,
                                      TenantOwnerFeatureRepository, VeylAiGateway, VeylDocumentReader, VeylMapService,
                                      VeylHotelSuggestionService, fleet::VeylPoolReservations, VeylReportConfirmations,
                                      VeylOwnerOperations, VeylAccountCreator, VeylSignInReporter, VeylSignInOverviewSource,
                                      VeylDemoDataService, VeylTenantTerminationService, VeylReleasePublisher,
                                      VeylReauthenticator, VeylCalendarFeedService, VeylSignInReporting, SettingsController,
                                      DeviceUnlockController>();
    const QStringList features = namesOf<VeylVoiceInput, device::SpeechRecognition, compat::VeylPaperPresenter,
                                         compat::VeylPaperPrinter, data_files::KeeperDirectory>();
    const QStringList order = VeylDi::registrationOrder();
    ASSERT_GE(order.size(), shell.size() + features.size());
    EXPECT_EQ(order.mid(0, shell.size()), shell);
    EXPECT_EQ(order.mid(shell.size(), features.size()), features);
    const qsizetype centre = order.indexOf(VeylDi::key<acknowledgements::AcknowledgementCenter>()->name);
    EXPECT_GT(centre, shell.size() + features.size() - 1);
    EXPECT_GT(VeylDi::get<data_files::KeeperDirectory>().size(), 0);

    EXPECT_EQ(VeylSignOutCleanup::names(), (QStringList{"push", "kalenderTelefon", "geraeteablagen", "dispoStartseite",
                                                        "kalender", "kenntnisnahme"}));
    EXPECT_EQ(VeylSignOutCleanup::namesAfterSignOut(), QStringList{QStringLiteral("firestoreOffline")});

    veyl::testing::TempFolder other;
    try {
        VeylApplication::start(VeylDeployment::forFolder(other.path()), nutzerSpec(), features::featureSetUp());
        FAIL() << "a second start was accepted";
    } catch (const StateError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Dienst ist schon registriert: "))) << e.message().toStdString();
    }
    // The first one still works, its services unchanged.
    EXPECT_EQ(&VeylDi::get<VeylStore>(), &app->store());
    app.reset();
    EXPECT_FALSE(VeylDi::isRegistered<VeylStore>());
}

// Without the keeper directory the start ends with a message naming the
// file, and a later start works.
TEST_F(FieldAppTest, a_keeper_directory_that_cannot_be_read_stops_the_start)
{
    veyl::testing::TempFolder noData;
    try {
        VeylApplication::start(VeylDeployment::forFolder(dir.path()), nutzerSpec(),
                               features::featureSetUp({noData.path()}));
        FAIL() << "started without the keeper directory";
    } catch (const StateError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Das Halterverzeichnis \"halter_signaturen.json\" lässt sich nicht lesen: ")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(VeylDi::isRegistered<VeylStore>());
    start();
    EXPECT_NE(waitFor<SignInPage>(), nullptr);
}

// The root wraps the one navigator: routes pushed through the key lie under
// the device-unlock gate, and switching theme and language in the settings
// sheet keeps them.
TEST_F(FieldAppTest, theme_and_language_change_from_the_sheet_and_the_routes_stay)
{
    start();
    setup::createAccount(app->database(), app->accounts(), QStringLiteral("anna@example.org"), QStringLiteral("betrieb"),
                         {QStringLiteral("driver")}, QStringLiteral("Anna Berg"), QStringLiteral("geheim-123"));
    signIn(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    VeylPrivacyPage* notice = waitFor<VeylPrivacyPage>();
    ASSERT_NE(notice, nullptr);
    QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("acknowledge")), Qt::LeftButton);
    HomePage* home = waitFor<HomePage>();
    ASSERT_NE(home, nullptr);

    VeylNavigator* navigator = veylNavigatorKey().navigator();
    ASSERT_EQ(navigator, app->root().navigator());
    EXPECT_TRUE(app->root().unlockGate()->isAncestorOf(navigator));
    EXPECT_NE(app->root().screenGuard(), nullptr);
    auto* route = new QLabel(QStringLiteral("Route"));
    navigator->push(route);
    ASSERT_EQ(navigator->depth(), 2);
    EXPECT_TRUE(app->root().unlockGate()->isAncestorOf(route));
    navigator->pop();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return navigator->depth() == 1; }));

    QTest::mouseClick(home->findChild<QAbstractButton*>(QStringLiteral("settings")), Qt::LeftButton);
    QPointer<VeylSettingsForm> sheet = waitFor<VeylSettingsForm>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(sheet->findChild<QWidget*>(QStringLiteral("myDataTitle")), nullptr);
    EXPECT_NE(sheet->findChild<QWidget*>(QStringLiteral("settingsErrorReports")), nullptr);
    EXPECT_NE(sheet->findChild<DeviceUnlockSetting*>(), nullptr);
    EXPECT_NE(sheet->findChild<QWidget*>(QStringLiteral("sideNavigationSection")), nullptr);

    auto* theme = sheet->findChild<VeylSegmentedChoice*>(QStringLiteral("themeMode"));
    // Scrolled into view first, as a user would.
    app->window().findChild<QScrollArea*>(QStringLiteral("settingsScroll"))->ensureWidgetVisible(theme);
    QTest::qWait(50);
    QTest::mouseClick(theme, Qt::LeftButton, {}, theme->segmentRect(1).center());
    EXPECT_EQ(app->settings().preferences().themeMode(), VeylThemeMode::light);
    QTest::qWait(100);
    ASSERT_TRUE(sheet) << "the sheet closed after the theme";
    sheet->languagePicker()->open();
    sheet->languagePicker()->openMenu()->actions().at(2)->trigger();
    EXPECT_EQ(app->settings().preferences().languageCode(), QStringLiteral("en"));
    EXPECT_TRUE(veyl::testing::waitUntil([&] {
        return sheet->findChild<QLabel*>(QStringLiteral("settingsTitle"))->text() == QStringLiteral("Settings");
    }));
    // Qt's own buttons speak the language too.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    // Same home, same route stack.
    EXPECT_EQ(waitFor<HomePage>(), home);
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_EQ(veylNavigatorKey().navigator(), navigator);

    const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
    QDir().mkpath(out);
    QTest::qWait(100);
    ASSERT_TRUE(sheet) << "the sheet closed";
    EXPECT_TRUE(app->window().grab().save(out + QStringLiteral("/field_app_settings_english_light.png")));
    ASSERT_TRUE(sheet) << "the sheet closed";
    sheet->languagePicker()->open();
    sheet->languagePicker()->openMenu()->actions().at(1)->trigger();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

// The sign-out runs the features' clean-ups with the session that ends: the
// acknowledgement centre forgets the user and the user's queue of
// acknowledgements on this device goes, another user's stays.
TEST_F(FieldAppTest, the_sign_out_resets_the_features_for_the_next_user)
{
    start();
    setup::createAccount(app->database(), app->accounts(), QStringLiteral("anna@example.org"), QStringLiteral("betrieb"),
                         {QStringLiteral("driver")}, QStringLiteral("Anna Berg"), QStringLiteral("geheim-123"));
    signIn(QStringLiteral("anna@example.org"), QStringLiteral("geheim-123"));
    VeylPrivacyPage* notice = waitFor<VeylPrivacyPage>();
    ASSERT_NE(notice, nullptr);
    QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("acknowledge")), Qt::LeftButton);
    HomePage* home = waitFor<HomePage>();
    ASSERT_NE(home, nullptr);
    const VeylSession anna = *app->sessionSource().sessionOrNull();

    auto& centre = VeylDi::get<acknowledgements::AcknowledgementCenter>();
    centre.bind(anna, QStringLiteral("kenntnisnahme_ausgang"));
    const QString annasQueue = QStringLiteral("kenntnisnahme_ausgang.") + anna.tenant().value() + QLatin1Char('.')
        + anna.user().value();
    const QString bertsQueue = QStringLiteral("kenntnisnahme_ausgang.") + anna.tenant().value() + QStringLiteral(".bert");
    app->devicePreferences().setTextList(annasQueue, {QStringLiteral("{}")});
    app->devicePreferences().setTextList(bertsQueue, {QStringLiteral("{}")});

    QTest::mouseClick(home->findChild<QPushButton*>(QStringLiteral("signOut")), Qt::LeftButton);
    ASSERT_NE(waitFor<SignInPage>(), nullptr);
    EXPECT_TRUE(veyl::testing::waitUntil([&] { return !centre.session().has_value(); }));
    EXPECT_FALSE(app->devicePreferences().contains(annasQueue));
    EXPECT_TRUE(app->devicePreferences().contains(bertsQueue));
}
