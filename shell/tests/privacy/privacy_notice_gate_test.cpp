// The privacy notice gate between the tenant gate and the home page,
// offscreen: the check, "Gelesen" also when the write fails, the back key on
// the notice, the my-data page above it, one gate per user, and pictures.

#include "privacy/privacy_notice_gate.h"
#include "privacy/my_data_page.h"
#include "privacy/privacy_page.h"
#include "privacy/privacy_acknowledgement_repository.h"
#include "privacy_test_support.h"
#include "app/app.h"
#include "home/frame/veyl_navigator.h"
#include "home/shell_account.h"
#include "../screen_support.h"

#include "collection/veyl_collections.h"
#include "components/veyl_snack_bar.h"
#include "run_task.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::PrivacyTestStore;
using veyl::testing::privacyAnna;
using veyl::testing::waitUntil;

namespace {

const QString kRecords = QStringLiteral("users/anna/datenschutz_kenntnis");

class NoticeAccount : public VeylShellAccount {
public:
    std::optional<VeylSession> sessionOrNull() const override { return privacyAnna(); }
    std::optional<QString> displayName() const override { return QStringLiteral("Anna Berg"); }
    bool restoredSession() const override { return false; }
    QCoro::Task<VeylAccountCheck> verifyAccount() override { co_return VeylAccountCheck::ok; }
    QCoro::Task<void> signOut() override { co_return; }
    void dispose() override {}
};

class PrivacyNoticeGateTest : public ::testing::Test {
protected:
    PrivacyNoticeGateTest() { installVeylLocalizations(QStringLiteral("de")); }

    // The gate as the first route of a window's navigator, over a page "home".
    void open()
    {
        auto* home = new QLabel(QStringLiteral("Start"));
        home->setObjectName(QStringLiteral("home"));
        VeylPrivacyServices services{&store, &session, nullptr, {}};
        services.openMyData = [this](QWidget* context) { VeylMyDataPage::open(context, store, session, nullptr, {}); };
        gate = new VeylPrivacyNoticeGate(std::move(services), home);
        navigator = std::make_unique<VeylNavigator>(gate);
        navigator->resize(800, 600);
        navigator->show();
    }
    bool recorded()
    {
        return veyl::testing::runTask(store.presence(collections::datenschutzKenntnis, privacyNoticeVersion,
                                                     privacyAnna())) == VeylPresence::present;
    }
    VeylPrivacyPage* notice() { return gate->findChild<VeylPrivacyPage*>(); }

    PrivacyTestStore store;
    FixedSession session{privacyAnna()};
    std::unique_ptr<VeylNavigator> navigator;
    VeylPrivacyNoticeGate* gate = nullptr;
};

TEST_F(PrivacyNoticeGateTest, a_confirmed_version_opens_the_home_without_loading_the_tenant)
{
    store.seedAll(kRecords, {{privacyNoticeVersion, VeylMap{{"version", privacyNoticeVersion}}}});
    open();
    ASSERT_TRUE(waitUntil([&] { return gate->stand() == VeylPrivacyNoticeGate::Stand::fertig; }));
    EXPECT_TRUE(gate->findChild<QLabel*>(QStringLiteral("home"))->isVisible());
    EXPECT_EQ(notice(), nullptr);
    EXPECT_FALSE(store.readPaths.contains(QStringLiteral("tenants")));
}

TEST_F(PrivacyNoticeGateTest, an_older_version_shows_the_notice_and_gelesen_records_and_leads_home)
{
    store.seedAll(kRecords, {{QStringLiteral("2025-01-01a_alt"), VeylMap{{"version", "2025-01-01a_alt"}}}});
    store.seedAll(QStringLiteral("tenants"), {{QStringLiteral("betrieb"), {{"companyName", "Gleis GmbH"}}}});
    open();
    ASSERT_TRUE(waitUntil([&] { return gate->stand() == VeylPrivacyNoticeGate::Stand::zeigen; }));
    VeylPrivacyPage* page = notice();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isConfirming());
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("version"))->text(),
              QStringLiteral("Fassung 2026-10-23a_2026-10-22-zusammen2-kuendigung"));
    EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("controller"))->text().startsWith(QStringLiteral("Gleis GmbH")));
    EXPECT_FALSE(gate->findChild<QLabel*>(QStringLiteral("home"))->isVisible());

    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("acknowledge")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return gate->stand() == VeylPrivacyNoticeGate::Stand::fertig; }));
    EXPECT_TRUE(gate->findChild<QLabel*>(QStringLiteral("home"))->isVisible());
    EXPECT_TRUE(recorded());
}

// Information, not consent: a refused write must not hold the person back.
TEST_F(PrivacyNoticeGateTest, gelesen_leads_on_when_the_write_fails_and_says_the_notice_comes_again)
{
    open();
    ASSERT_TRUE(waitUntil([&] { return gate->stand() == VeylPrivacyNoticeGate::Stand::zeigen; }));
    store.failWrites = true;
    VeylSnackBarHost* messages = VeylSnackBarHost::of(gate);
    QStringList shown;
    QObject::connect(messages, &VeylSnackBarHost::messageShown, [&](const QString& text) { shown.append(text); });
    QTest::mouseClick(notice()->findChild<QPushButton*>(QStringLiteral("acknowledge")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return gate->stand() == VeylPrivacyNoticeGate::Stand::fertig; }));
    EXPECT_TRUE(gate->findChild<QLabel*>(QStringLiteral("home"))->isVisible());
    EXPECT_EQ(shown, QStringList{QStringLiteral("Die Bestätigung ließ sich nicht speichern. Der Hinweis erscheint "
                                                "beim nächsten Start noch einmal.")});
    store.failWrites = false;
    EXPECT_FALSE(recorded());
}

TEST_F(PrivacyNoticeGateTest, a_failed_check_shows_the_notice_with_placeholders)
{
    store.failReads = true;
    open();
    ASSERT_TRUE(waitUntil([&] { return gate->stand() == VeylPrivacyNoticeGate::Stand::zeigen; }));
    EXPECT_EQ(notice()->findChild<QLabel*>(QStringLiteral("controller"))->text(),
              QStringLiteral("[vom Arbeitgeber einzutragen: Name des Unternehmens]\n"
                             "[vom Arbeitgeber einzutragen: Anschrift]"));
}

TEST_F(PrivacyNoticeGateTest, the_back_key_does_nothing_and_my_data_opens_above_the_notice)
{
    open();
    ASSERT_TRUE(waitUntil([&] { return gate->stand() == VeylPrivacyNoticeGate::Stand::zeigen; }));
    VeylPrivacyPage* page = notice();
    QTest::keyClick(page, Qt::Key_Back);
    QTest::keyClick(page, Qt::Key_Escape);
    EXPECT_EQ(gate->stand(), VeylPrivacyNoticeGate::Stand::zeigen);
    EXPECT_TRUE(page->isVisible());

    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("myData")), Qt::LeftButton);
    ASSERT_EQ(navigator->depth(), 2);
    EXPECT_EQ(navigator->top()->objectName(), QStringLiteral("VeylMyDataPage"));
    EXPECT_FALSE(page->isVisible());
    QTest::mouseClick(navigator->top()->findChild<QAbstractButton*>(QStringLiteral("myData.back")), Qt::LeftButton);
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(gate->stand(), VeylPrivacyNoticeGate::Stand::zeigen);
}

TEST_F(PrivacyNoticeGateTest, the_gate_sits_between_the_tenant_gate_and_the_home_one_per_user)
{
    NoticeAccount account;
    VeylHomeBuilder home = [](const VeylSession& s) -> QWidget* {
        auto* label = new QLabel(s.user().value());
        label->setObjectName(QStringLiteral("home"));
        return label;
    };
    TenantGate tenantGate(account, {&store, &session, nullptr}, VeylTenantLoader(), home, QStringLiteral("Kastelor"),
                          privacyAnna());
    tenantGate.show();
    VeylPrivacyNoticeGate* first = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (first = tenantGate.findChild<VeylPrivacyNoticeGate*>()) != nullptr; }));
    EXPECT_EQ(first->content()->objectName(), QStringLiteral("home"));
    ASSERT_TRUE(waitUntil([&] { return first->stand() == VeylPrivacyNoticeGate::Stand::zeigen; }));

    // Another user of the same tenant gets a fresh gate that checks again.
    tenantGate.setSession(VeylSession(TenantId(QStringLiteral("betrieb")), UserId(QStringLiteral("ben")), {}));
    VeylPrivacyNoticeGate* second = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto* g : tenantGate.findChildren<VeylPrivacyNoticeGate*>())
            if (g != first && g->isVisible())
                second = g;
        return second != nullptr;
    }));
    EXPECT_EQ(qobject_cast<QLabel*>(second->content())->text(), QStringLiteral("ben"));
    EXPECT_FALSE(first->isVisible());
}

TEST_F(PrivacyNoticeGateTest, renders_the_notice_to_pictures)
{
    store.seedAll(QStringLiteral("tenants"),
                  {{QStringLiteral("betrieb"),
                    {{"companyName", "Gleis GmbH"}, {"companyStreet", "Hafenstraße 3"}, {"companyZip", "90402"},
                     {"companyCity", "Nürnberg"}, {"companyEmail", "info@gleis.de"}}}});
    EXPECT_TRUE(veyl::testing::renderLightAndDark(
        QStringLiteral("privacy_notice_gate"), QSize(1000, 760),
        [&] { return std::unique_ptr<QWidget>(new VeylPrivacyNoticeGate({&store, &session, nullptr}, new QLabel)); },
        [](QWidget* w) -> QWidget* {
            auto* g = static_cast<VeylPrivacyNoticeGate*>(w);
            waitUntil([&] { return g->stand() == VeylPrivacyNoticeGate::Stand::zeigen; });
            // The end of the notice, with the confirming button.
            auto* page = g->findChild<VeylPrivacyPage*>();
            QPushButton* button = page->findChild<QPushButton*>(QStringLiteral("acknowledge"));
            page->findChild<QScrollArea*>()->ensureWidgetVisible(button);
            return w;
        }));
}

} // namespace
