// The way in, end to end on a fresh embedded store: the real pages of the
// sign-in, the refusal notices, the home page and the sign-out.

#include "account_setup.h"
#include "admin/demo_data.h"
#include "admin/tenant_termination_service.h"
#include "ai/veyl_ai_gateway.h"
#include "app/app.h"
#include "app/start_up.h"
#include "auth/login_email_memory.h"
#include "auth/sign_in_page.h"
#include "deployment.h"
#include "docdb/database.h"
#include "errors/errors.h"
#include "firebase_session.h"
#include "home/home_page.h"
#include "identity/auth_error.h"
#include "identity/identity_store.h"
#include "prefs/preferences.h"
#include "privacy/privacy_page.h"
#include "privacy/sign_out_cleanup.h"
#include "run_task.h"
#include "temp_folder.h"
#include "value/veyl_value.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace veyl;

namespace {

constexpr const char* kEmail = "anna@example.org";
constexpr const char* kPassword = "geheim-123";

class SignInFlowTest : public ::testing::Test {
protected:
    void start()
    {
        app = VeylApplication::start(VeylDeployment::forFolder(dir.path()));
        app->window().show();
    }

    void stop() { app.reset(); }

    // Anna, a driver of the first tenant; extra fields are merged into her user document.
    QString seedAnna(const VeylMap& extra = {})
    {
        const auto created = setup::createAccount(app->database(), app->accounts(), QString::fromLatin1(kEmail),
                                                  QStringLiteral("betrieb"), {QStringLiteral("driver")},
                                                  QStringLiteral("Anna Berg"), QString::fromLatin1(kPassword));
        if (!extra.isEmpty())
            app->database().set(QStringLiteral("users/") + created.uid, extra, true);
        return created.uid;
    }

    template <typename T>
    T* visible()
    {
        for (T* w : app->window().findChildren<T*>())
            if (w->isVisible())
                return w;
        return nullptr;
    }

    template <typename T>
    T* waitFor()
    {
        T* found = nullptr;
        veyl::testing::waitUntil([&] { return (found = visible<T>()) != nullptr; });
        return found;
    }

    void typeAndSignIn(const QString& email, const QString& password)
    {
        SignInPage* page = waitFor<SignInPage>();
        ASSERT_NE(page, nullptr);
        auto* emailField = page->findChild<QLineEdit*>(QStringLiteral("email"));
        auto* passwordField = page->findChild<QLineEdit*>(QStringLiteral("password"));
        emailField->clear();
        QTest::keyClicks(emailField, email);
        passwordField->clear();
        QTest::keyClicks(passwordField, password);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("signIn")), Qt::LeftButton);
    }

    QString label(QWidget* w, const char* name) { return w->findChild<QLabel*>(QString::fromLatin1(name))->text(); }

    // The home page, after confirming the privacy notice when it is shown first.
    HomePage* passToHome()
    {
        veyl::testing::waitUntil([&] { return visible<HomePage>() || visible<VeylPrivacyPage>(); });
        if (VeylPrivacyPage* notice = visible<VeylPrivacyPage>())
            QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("acknowledge")), Qt::LeftButton);
        return waitFor<HomePage>();
    }

    veyl::testing::TempFolder dir;
    std::unique_ptr<VeylApplication> app;
};

} // namespace

TEST_F(SignInFlowTest, a_user_signs_in_reaches_home_and_signs_out_with_the_clean_ups_in_order)
{
    auto order = std::make_shared<QStringList>();
    for (const char* name : {"push", "kalenderTelefon", "geraeteablagen", "dispoStartseite", "kalender", "kenntnisnahme"}) {
        const QString n = QString::fromLatin1(name);
        VeylSignOutCleanup::registerCleanup(n, [order, n](std::optional<VeylSession> s) -> QCoro::Task<void> {
            order->append(n + QStringLiteral(":") + (s ? s->user().value() : QStringLiteral("-")));
            co_return;
        });
    }
    start();
    // Start-up put desktop push's own "push" in the probe's place, first.
    EXPECT_EQ(VeylSignOutCleanup::names().value(0), QStringLiteral("push"));
    VeylSignOutCleanup::registerAfterSignOut(QStringLiteral("probe"), [order](std::optional<VeylSession>) -> QCoro::Task<void> {
        order->append(QStringLiteral("after"));
        co_return;
    });
    const QString uid = seedAnna();
    EXPECT_EQ(app->window().windowTitle(), QStringLiteral("Kastelor"));

    typeAndSignIn(QString::fromLatin1(kEmail), QString::fromLatin1(kPassword));
    HomePage* home = passToHome();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(veyl::testing::waitUntil([&] { return label(home, "userName") == QStringLiteral("Anna Berg"); }));
    EXPECT_EQ(label(home, "title"), QStringLiteral("Kastelor"));

    QTest::mouseClick(home->findChild<QPushButton*>(QStringLiteral("signOut")), Qt::LeftButton);
    ASSERT_NE(waitFor<SignInPage>(), nullptr);
    QStringList expected;
    for (const char* name : {"kalenderTelefon", "geraeteablagen", "dispoStartseite", "kalender", "kenntnisnahme"})
        expected.append(QString::fromLatin1(name) + QStringLiteral(":") + uid);
    expected.append(QStringLiteral("after"));
    EXPECT_TRUE(veyl::testing::waitUntil([&] { return order->size() == expected.size(); }));
    EXPECT_EQ(*order, expected);
    // The embedded store is the data, not a cache: it is still open and whole.
    EXPECT_TRUE(app->database().get(QStringLiteral("users/") + uid).exists);
}

TEST_F(SignInFlowTest, failures_show_their_texts_and_keep_the_page_usable)
{
    start();
    seedAnna();
    typeAndSignIn(QString::fromLatin1(kEmail), QStringLiteral("falsch-123"));
    SignInPage* page = waitFor<SignInPage>();
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return !page->isBusy() && !page->errorText().isEmpty(); }));
    EXPECT_EQ(page->errorText(), QStringLiteral("E-Mail-Adresse oder Kennwort stimmen nicht."));
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("errorBanner"))->isVisible());
    EXPECT_EQ(page->findChild<QLineEdit*>(QStringLiteral("email"))->text(), QString::fromLatin1(kEmail));

    // This installation has no mail channel: the page says who resets
    // passwords, the same for a known and an unknown address.
    for (const char* address : {kEmail, "niemand@example.org"}) {
        page->findChild<QLineEdit*>(QStringLiteral("email"))->setText(QString::fromLatin1(address));
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("forgotPassword")), Qt::LeftButton);
        ASSERT_TRUE(veyl::testing::waitUntil([&] { return !page->isBusy() && !page->errorText().isEmpty(); }));
        EXPECT_EQ(page->errorText(), QStringLiteral("Hier kann die App kein Kennwort zurücksetzen. Bitte die Verwaltung um ein neues Kennwort."))
            << address;
        EXPECT_TRUE(page->successText().isEmpty());
    }

    page->findChild<QLineEdit*>(QStringLiteral("email"))->setText(QStringLiteral("   "));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("forgotPassword")), Qt::LeftButton);
    EXPECT_EQ(page->errorText(), QStringLiteral("Trag zuerst deine E-Mail-Adresse ein — dorthin geht die Nachricht."));

    // Each refusal of the account service, through the session source's
    // translation, to the text the page shows.
    struct Case { const char* code; const char* text; };
    const Case cases[] = {
        {"invalid-email", "Das ist keine gültige E-Mail-Adresse."},
        {"user-disabled", "Dieses Konto ist gesperrt. Wende dich an die Verwaltung."},
        {"invalid-credential", "E-Mail-Adresse oder Kennwort stimmen nicht."},
        {"wrong-password", "E-Mail-Adresse oder Kennwort stimmen nicht."},
        {"user-not-found", "E-Mail-Adresse oder Kennwort stimmen nicht."},
        {"too-many-requests", "Zu viele Versuche. Warte einen Moment und probiere es erneut."},
        {"network-request-failed", "Keine Verbindung. Prüfe das Netz und versuche es noch einmal."},
        {"quota-exceeded", "Anmeldung fehlgeschlagen (quota-exceeded)."},
        {"operation-not-allowed", "Anmeldung fehlgeschlagen (operation-not-allowed)."},
    };
    for (const Case& c : cases) {
        const identity::AuthError refusal(QString::fromLatin1(c.code), QStringLiteral("abgelehnt"));
        EXPECT_EQ(SignInPage::errorTextFor(signInErrorFrom(refusal)), QString::fromUtf8(c.text)) << c.code;
    }
}

TEST_F(SignInFlowTest, each_refusal_shows_its_notice_and_a_tenant_given_later_moves_on)
{
    start();
    const QString uid = seedAnna();
    const QString path = QStringLiteral("users/") + uid;
    app->database().set(path, VeylMap{{"displayName", "Anna Berg"}, {"roles", VeylList{"driver"}}});
    typeAndSignIn(QString::fromLatin1(kEmail), QString::fromLatin1(kPassword));

    struct Case { const char* name; VeylMap doc; const char* title; const char* messageStart; };
    const std::vector<Case> cases = {
        {"no_tenant", {{"displayName", "Anna"}}, "Fast fertig", "Dein Profil ist noch keiner Firma zugeordnet."},
        {"locked", {{"tenantId", "betrieb"}, {"isAccessLocked", true}}, "Kein Zugang", "Dein Zugang wurde gesperrt."},
        {"expired", {{"tenantId", "betrieb"}, {"accessValidUntil", "2021-05-01T00:00:00Z"}}, "Kein Zugang", "Dein Zugang ist abgelaufen."},
        {"contract_ended", {{"tenantId", "betrieb"}, {"isAccessLocked", true}, {"terminationLock", VeylMap{{"since", "2025-01-01"}}}},
         "Vertrag beendet", "Der Vertrag deines Unternehmens mit Morvane ist beendet;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->database().set(path, c.doc);
        NoTenantPage* notice = nullptr;
        ASSERT_TRUE(veyl::testing::waitUntil([&] {
            notice = visible<NoTenantPage>();
            return notice && label(notice, "title") == QString::fromUtf8(c.title);
        }));
        EXPECT_TRUE(label(notice, "message").startsWith(QString::fromUtf8(c.messageStart))) << label(notice, "message").toStdString();
    }
    app->database().remove(path);
    NoTenantPage* notice = nullptr;
    ASSERT_TRUE(veyl::testing::waitUntil([&] {
        notice = visible<NoTenantPage>();
        return notice && label(notice, "message").startsWith(QStringLiteral("Zu deiner Anmeldung gibt es noch kein Nutzerprofil."));
    }));

    // The administrator assigns the tenant: the home page opens without a new sign-in.
    app->database().set(path, VeylMap{{"tenantId", "betrieb"}, {"displayName", "Anna Berg"}});
    ASSERT_NE(passToHome(), nullptr);

    // Sign-out from a notice needs no clean-ups and leads back to the sign-in page.
    app->database().set(path, VeylMap{{"tenantId", "betrieb"}, {"isAccessLocked", true}});
    notice = waitFor<NoTenantPage>();
    ASSERT_NE(notice, nullptr);
    QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("signOut")), Qt::LeftButton);
    EXPECT_NE(waitFor<SignInPage>(), nullptr);
}

TEST_F(SignInFlowTest, the_remembered_address_fills_the_field_and_is_forgotten_when_unticked)
{
    {
        VeylDeployment::forFolder(dir.path()).ensureFolder();
        auto device = prefs::SqlitePreferences::open(VeylDeployment::forFolder(dir.path()).devicePreferencesFile());
        device->setText(QString::fromLatin1(VeylLoginEmailMemory::kKey), QStringLiteral("  anna@example.org "));
    }
    start();
    app->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app->window()));
    SignInPage* page = waitFor<SignInPage>();
    ASSERT_NE(page, nullptr);
    auto* box = page->findChild<QCheckBox*>(QStringLiteral("remember"));
    auto* email = page->findChild<QLineEdit*>(QStringLiteral("email"));
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return box->isChecked(); }));
    EXPECT_EQ(email->text(), QStringLiteral("anna@example.org"));
    EXPECT_TRUE(veyl::testing::waitUntil([&] { return QApplication::focusWidget() == page->findChild<QLineEdit*>(QStringLiteral("password")); }));

    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(veyl::testing::waitUntil(
        [&] { return !app->devicePreferences().contains(QString::fromLatin1(VeylLoginEmailMemory::kKey)); }));
}

TEST_F(SignInFlowTest, a_successful_sign_in_remembers_only_when_ticked)
{
    start();
    seedAnna();
    SignInPage* page = waitFor<SignInPage>();
    QTest::mouseClick(page->findChild<QCheckBox*>(QStringLiteral("remember")), Qt::LeftButton);
    typeAndSignIn(QStringLiteral(" anna@example.org "), QString::fromLatin1(kPassword));
    ASSERT_NE(passToHome(), nullptr);
    EXPECT_EQ(app->devicePreferences().getText(QString::fromLatin1(VeylLoginEmailMemory::kKey)), QStringLiteral("anna@example.org"));
}

// This desktop has no device unlock: the sign-in restored at the next start
// is signed out before anything of it shows, and the password is needed
// again. The store keeps the confirmed privacy notice.
TEST_F(SignInFlowTest, the_store_survives_a_restart_and_the_restored_sign_in_ends_at_the_sign_in_page)
{
    start();
    const QString uid = seedAnna();
    typeAndSignIn(QString::fromLatin1(kEmail), QString::fromLatin1(kPassword));
    ASSERT_NE(waitFor<VeylPrivacyPage>(), nullptr);
    ASSERT_NE(passToHome(), nullptr);
    EXPECT_TRUE(app->sessionSource().isSigningIn());
    stop();

    start();
    EXPECT_FALSE(app->firstStart());
    SignInPage* page = waitFor<SignInPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(veyl::testing::waitUntil([&] { return !app->sessionSource().sessionOrNull(); }));
    EXPECT_EQ(visible<HomePage>(), nullptr);

    // A password sign-in goes straight home: the notice was confirmed in the first run.
    typeAndSignIn(QString::fromLatin1(kEmail), QString::fromLatin1(kPassword));
    HomePage* second = waitFor<HomePage>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(visible<VeylPrivacyPage>(), nullptr);
    EXPECT_TRUE(veyl::testing::waitUntil([&] { return label(second, "userName") == QStringLiteral("Anna Berg"); }));
    EXPECT_EQ(app->sessionSource().requireSession().user().value(), uid);
}

TEST_F(SignInFlowTest, the_first_start_creates_a_tenant_and_an_owner_with_a_shown_password)
{
    start();
    const auto& first = app->firstStart();
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->owner.generatedPassword);
    EXPECT_TRUE(app->database().get(QStringLiteral("tenants/") + first->tenantId).exists);
    const auto user = app->database().get(QStringLiteral("users/") + first->owner.uid);
    EXPECT_EQ(user.data.value(u"roles"), VeylValue(VeylList{"owner", "admin"}));
    typeAndSignIn(first->owner.email, *first->owner.generatedPassword);
    EXPECT_NE(passToHome(), nullptr);
}

TEST_F(SignInFlowTest, a_foreign_database_file_is_refused_and_left_untouched)
{
    const QString file = VeylDeployment::forFolder(dir.path()).databaseFile();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray content = QByteArray("Kein Speicher, nur eine Notiz.\n").repeated(300);
    f.write(content);
    f.close();
    try {
        start();
        FAIL() << "a foreign file was opened";
    } catch (const StateError& e) {
        EXPECT_TRUE(e.message().contains(file)) << e.message().toStdString();
    }
    QFile check(file);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), content);
}

// Writes the sign-in page, a refusal notice and the home page as pictures
// under the build folder, for people to look at.
TEST_F(SignInFlowTest, renders_the_pages_to_pictures)
{
    start();
    app->window().resize(900, 700);
    const QString uid = seedAnna();
    SignInPage* page = waitFor<SignInPage>();
    ASSERT_NE(page, nullptr);
    const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
    QDir().mkpath(out);
    QTest::qWait(50);
    EXPECT_TRUE(app->window().grab().save(out + QStringLiteral("/sign_in.png")));
    app->database().set(QStringLiteral("users/") + uid, VeylMap{{"displayName", "Anna Berg"}});
    typeAndSignIn(QString::fromLatin1(kEmail), QString::fromLatin1(kPassword));
    ASSERT_NE(waitFor<NoTenantPage>(), nullptr);
    QTest::qWait(50);
    EXPECT_TRUE(app->window().grab().save(out + QStringLiteral("/no_tenant.png")));
    app->database().set(QStringLiteral("users/") + uid, VeylMap{{"displayName", "Anna Berg"}, {"tenantId", "betrieb"}});
    ASSERT_NE(waitFor<VeylPrivacyPage>(), nullptr);
    QTest::qWait(50);
    EXPECT_TRUE(app->window().grab().save(out + QStringLiteral("/privacy_notice.png")));
    ASSERT_NE(passToHome(), nullptr);
    QTest::qWait(50);
    EXPECT_TRUE(app->window().grab().save(out + QStringLiteral("/home.png")));
}

// Before sign-in the privacy page cannot name the employer: it says so for
// the controller and the authority, offers no personal data, and goes back.
TEST_F(SignInFlowTest, the_sign_in_page_opens_the_privacy_page_in_its_before_sign_in_form)
{
    start();
    SignInPage* page = waitFor<SignInPage>();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("privacy")), Qt::LeftButton);
    VeylPrivacyPage* privacy = waitFor<VeylPrivacyPage>();
    ASSERT_NE(privacy, nullptr);
    EXPECT_FALSE(privacy->isConfirming());
    EXPECT_EQ(visible<SignInPage>(), nullptr);
    const QString beforeSignIn = privacy->findChild<QLabel*>(QStringLiteral("controllerBeforeSignIn"))->text();
    EXPECT_TRUE(beforeSignIn.startsWith(QStringLiteral("Vor der Anmeldung weiß die App noch nicht")));
    EXPECT_EQ(label(privacy, "supervisoryAuthority"), beforeSignIn);
    EXPECT_EQ(privacy->findChild<QPushButton*>(QStringLiteral("myData")), nullptr);
    EXPECT_EQ(privacy->findChild<QPushButton*>(QStringLiteral("acknowledge")), nullptr);

    QTest::mouseClick(privacy->findChild<QAbstractButton*>(QStringLiteral("back")), Qt::LeftButton);
    EXPECT_NE(waitFor<SignInPage>(), nullptr);
}

// The services the application wires at start answer for this installation:
// server functions run in-process and unknown names are "not-found".
TEST_F(SignInFlowTest, the_wired_function_client_answers_unknown_functions_with_not_found)
{
    start();
    seedAnna();
    typeAndSignIn(QString::fromLatin1(kEmail), QString::fromLatin1(kPassword));
    ASSERT_NE(passToHome(), nullptr);
    try {
        veyl::testing::runTask(app->callable()(QStringLiteral("gibtEsNicht"), VeylMap{}, std::nullopt));
        FAIL() << "an unknown function answered";
    } catch (const VeylCallableFailure& failure) {
        EXPECT_EQ(failure.code(), QStringLiteral("not-found"));
    }
}

TEST_F(SignInFlowTest, services_outside_this_installation_refuse_after_their_checks)
{
    start();
    seedAnna();
    typeAndSignIn(QString::fromLatin1(kEmail), QString::fromLatin1(kPassword));
    ASSERT_NE(passToHome(), nullptr);
    // Anna's tenant has not switched AI on: the guard refuses before any notice.
    EXPECT_THROW(veyl::testing::runTask(app->aiGateway().generate({})), VeylAiDisabledForTenant);
    EXPECT_TRUE(UnavailableAiGateway::isUnavailable(&app->aiGateway()));
    try {
        veyl::testing::runTask(app->tenantTermination().check(QStringLiteral("t1")));
        FAIL() << "termination answered";
    } catch (const TenantTerminationException& e) {
        EXPECT_EQ(e.failure(), TenantTerminationFailure::notDeployed);
    }
    try {
        veyl::testing::runTask(app->demoData().status(QStringLiteral("t1")));
        FAIL() << "demo data answered";
    } catch (const DemoDataException& e) {
        EXPECT_EQ(e.failure(), DemoDataFailure::notDeployed);
    }
}
