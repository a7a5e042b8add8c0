// The privacy page offscreen: the controller block with its placeholders,
// the category cards with their retention lines, the two forms, the loader
// and the way the page opens, and pictures in light and dark.

#include "privacy/privacy_page.h"
#include "privacy/my_data_page.h"
#include "privacy/privacy_acknowledgement_repository.h"
#include "privacy_test_support.h"
#include "home/frame/veyl_navigator.h"
#include "../screen_support.h"

#include "async/veyl_detach.h"
#include "collection/veyl_collections.h"
#include "run_task.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::openDialog;
using veyl::testing::PrivacyTestStore;
using veyl::testing::privacyAnna;
using veyl::testing::waitUntil;

namespace {

TenantPrivacyInfo tenantWith(const char* email, const char* contact, const char* officer)
{
    return TenantPrivacyInfo(QStringLiteral("Gleis GmbH"), QStringLiteral("Hafenstraße 3"), QStringLiteral("90402"),
                             QStringLiteral("Nürnberg"), QString::fromUtf8(email), QString::fromUtf8(contact),
                             QString::fromUtf8(officer), QStringLiteral("BayLDA, Ansbach"));
}

QString textOf(QWidget* page, const char* name)
{
    auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

class PrivacyPageTest : public ::testing::Test {
protected:
    PrivacyPageTest() { installVeylLocalizations(QStringLiteral("de")); }
};

TEST_F(PrivacyPageTest, the_controller_block_fills_gaps_with_placeholders)
{
    const QString officerMissing = QStringLiteral("Datenschutzbeauftragter: [vom Arbeitgeber einzutragen: "
                                                  "Datenschutzbeauftragter (falls bestellt)]");
    struct Case { const char* name; TenantPrivacyInfo info; const char* contact; const char* officer; };
    const Case cases[] = {
        {"only_the_company_email", tenantWith("info@gleis.de", "", ""), "Datenschutzkontakt: info@gleis.de",
         "Datenschutzbeauftragter: [vom Arbeitgeber einzutragen: Datenschutzbeauftragter (falls bestellt)]"},
        {"contact_without_officer_has_no_officer_line", tenantWith("info@gleis.de", "datenschutz@gleis.de", ""),
         "Datenschutzkontakt: datenschutz@gleis.de", "<none>"},
        {"officer_given", tenantWith("", "datenschutz@gleis.de", "Frau Kern"), "Datenschutzkontakt: datenschutz@gleis.de",
         "Datenschutzbeauftragter: Frau Kern"},
        {"nothing_given", TenantPrivacyInfo(),
         "Datenschutzkontakt: [vom Arbeitgeber einzutragen: Datenschutzkontakt]",
         "Datenschutzbeauftragter: [vom Arbeitgeber einzutragen: Datenschutzbeauftragter (falls bestellt)]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VeylPrivacyPage page(c.info);
        EXPECT_EQ(textOf(&page, "privacyContact"), QString::fromUtf8(c.contact));
        EXPECT_EQ(textOf(&page, "dataProtectionOfficer"), QString::fromUtf8(c.officer));
    }
    EXPECT_EQ(QString::fromUtf8(cases[0].officer), officerMissing);

    VeylPrivacyPage empty{TenantPrivacyInfo()};
    EXPECT_EQ(textOf(&empty, "controller"), QStringLiteral("[vom Arbeitgeber einzutragen: Name des Unternehmens]\n"
                                                           "[vom Arbeitgeber einzutragen: Anschrift]"));
    EXPECT_EQ(textOf(&empty, "supervisoryAuthority"),
              QStringLiteral("[vom Arbeitgeber einzutragen: zuständige Aufsichtsbehörde]"));
    VeylPrivacyPage filled(tenantWith("info@gleis.de", "", ""));
    EXPECT_EQ(textOf(&filled, "controller"), QStringLiteral("Gleis GmbH\nHafenstraße 3, 90402 Nürnberg"));
    EXPECT_EQ(textOf(&filled, "supervisoryAuthority"), QStringLiteral("BayLDA, Ansbach"));
    EXPECT_EQ(textOf(&filled, "controllerBeforeSignIn"), QStringLiteral("<none>"));
}

TEST_F(PrivacyPageTest, the_working_time_card_shows_five_lines_and_a_tenant_override_adds_one)
{
    VeylPrivacyPage page(tenantWith("info@gleis.de", "", ""));
    auto* card = page.findChild<QWidget*>(QStringLiteral("category-workingTime"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(textOf(card, "title"), QStringLiteral("Dienstplan und Arbeitszeit"));
    EXPECT_EQ(textOf(card, "retention"),
              QStringLiteral("Speicherdauer: 1 Tag ab dem Diensttag · 3 Monate ab dem Diensttag · "
                             "2 Jahre ab Ende des Kalenderjahres (Vorschlag, wird geprüft) · "
                             "3 Jahre ab Ende des Kalenderjahres (Vorschlag, wird geprüft) · "
                             "6 Jahre ab Ende des Kalenderjahres (Vorschlag, wird geprüft)"));
    EXPECT_TRUE(textOf(card, "special").startsWith(QStringLiteral("Enthält Gesundheitsbezug (Art. 9 DSGVO)")));
    EXPECT_TRUE(textOf(card, "legalBasis").startsWith(QStringLiteral("Rechtsgrundlage (Vorschlag): ")));

    TenantPrivacyInfo::Overrides overrides;
    overrides.emplace(TenantPrivacyInfo::retentionKey(collections::dailyEntries),
                      RetentionOverride{RetentionPeriod::ofYears(1)});
    const TenantPrivacyInfo withOverride(QStringLiteral("Gleis GmbH"), {}, {}, {}, {}, {}, {}, {}, overrides);
    VeylPrivacyPage overridden(withOverride);
    const QString lines = textOf(overridden.findChild<QWidget*>(QStringLiteral("category-workingTime")), "retention");
    EXPECT_TRUE(lines.contains(QStringLiteral(" · 2 Jahre ab Ende des Kalenderjahres (Vorgabe Ihres Arbeitgebers)")))
        << lines.toStdString();

    EXPECT_EQ(textOf(page.findChild<QWidget*>(QStringLiteral("category-account")), "special"), QStringLiteral("<none>"));
    EXPECT_EQ(textOf(page.findChild<QWidget*>(QStringLiteral("category-masterData")), "retention"),
              QStringLiteral("Speicherdauer: solange benötigt"));
    EXPECT_EQ(page.findChildren<QFrame*>(QRegularExpression(QStringLiteral("^category-"))).size(), 17);
}

TEST_F(PrivacyPageTest, the_confirming_form_has_the_button_and_no_way_back)
{
    int confirmed = 0;
    int myData = 0;
    auto* root = new QLabel(QStringLiteral("Start"));
    VeylNavigator navigator(root);
    auto* page = new VeylPrivacyPage(TenantPrivacyInfo(), [&] { ++confirmed; }, [&] { ++myData; });
    navigator.push(page);
    navigator.show();
    EXPECT_TRUE(page->isConfirming());
    EXPECT_EQ(page->findChild<QAbstractButton*>(QStringLiteral("back")), nullptr);
    EXPECT_EQ(textOf(page, "version"), QStringLiteral("Fassung 2026-10-23a_2026-10-22-zusammen2-kuendigung"));
    EXPECT_TRUE(textOf(page, "acknowledgeHint").startsWith(QStringLiteral("Mit „Gelesen“ bestätigen Sie nur")));
    for (const Qt::Key key : {Qt::Key_Back, Qt::Key_Escape}) {
        QTest::keyClick(page, key);
        EXPECT_EQ(navigator.depth(), 2);
    }
    QTest::keyClick(page, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(navigator.depth(), 2);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("myData")), Qt::LeftButton);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("acknowledge")), Qt::LeftButton);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(myData, 1);
}

TEST_F(PrivacyPageTest, the_reading_form_goes_back_with_its_button_or_the_back_key)
{
    auto* root = new QLabel(QStringLiteral("Start"));
    VeylNavigator navigator(root);
    navigator.show();
    auto* first = new VeylPrivacyPage(std::nullopt);
    navigator.push(first);
    EXPECT_FALSE(first->isConfirming());
    EXPECT_EQ(first->findChild<QPushButton*>(QStringLiteral("acknowledge")), nullptr);
    EXPECT_EQ(first->findChild<QPushButton*>(QStringLiteral("myData")), nullptr);
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_EQ(navigator.depth(), 1);
    auto* second = new VeylPrivacyPage(std::nullopt);
    navigator.push(second);
    QTest::mouseClick(second->findChild<QAbstractButton*>(QStringLiteral("back")), Qt::LeftButton);
    EXPECT_EQ(navigator.depth(), 1);
}

TEST_F(PrivacyPageTest, the_purpose_notices_overview_opens_from_the_page_and_closes)
{
    VeylPrivacyPage page(std::nullopt);
    page.show();
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("purposeNotices")), Qt::LeftButton);
    QDialog* overview = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (overview = openDialog(QStringLiteral("purposeNotices"))) != nullptr; }));
    EXPECT_EQ(overview->windowTitle(), QStringLiteral("Standort, Mikrofon, Kamera und Gerät"));
    QStringList titles;
    for (const char* purpose : {"location", "microphone", "camera", "calendar"})
        titles.append(overview->findChild<QLabel*>(QStringLiteral("title-") + QString::fromLatin1(purpose))->text());
    EXPECT_EQ(titles, QStringList({QStringLiteral("Standort – wozu?"), QStringLiteral("Mikrofon – wozu?"),
                                   QStringLiteral("Kamera – wozu?"),
                                   QStringLiteral("Zugriff auf den Kalender des Telefons")}));
    QTest::mouseClick(overview->findChild<QPushButton*>(QStringLiteral("close")), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return openDialog(QStringLiteral("purposeNotices")) == nullptr; }));
}

TEST_F(PrivacyPageTest, the_loader_answers_none_before_sign_in_and_the_empty_information_on_a_failed_read)
{
    PrivacyTestStore store;
    FixedSession nobody(std::nullopt);
    FixedSession anna(privacyAnna());
    using veyl::testing::runTask;
    EXPECT_FALSE(runTask(VeylPrivacyPage::loadInfo({})));
    EXPECT_FALSE(runTask(VeylPrivacyPage::loadInfo({&store, &nobody, nullptr})));
    EXPECT_TRUE(store.readPaths.isEmpty());

    store.seedAll(QStringLiteral("tenants"), {{QStringLiteral("betrieb"), {{"companyName", "Gleis GmbH"}}}});
    const std::optional<TenantPrivacyInfo> info = runTask(VeylPrivacyPage::loadInfo({&store, &anna, nullptr}));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->controllerName(), QStringLiteral("Gleis GmbH"));

    store.failReads = true;
    const std::optional<TenantPrivacyInfo> empty = runTask(VeylPrivacyPage::loadInfo({&store, &anna, nullptr}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
}

TEST_F(PrivacyPageTest, open_pushes_the_reading_form_with_my_data_and_finishes_when_it_is_closed)
{
    PrivacyTestStore store;
    FixedSession anna(privacyAnna());
    store.seedAll(QStringLiteral("tenants"), {{QStringLiteral("betrieb"), {{"companyName", "Gleis GmbH"}}}});
    auto* root = new QLabel(QStringLiteral("Start"));
    VeylNavigator navigator(root);
    navigator.show();
    bool finished = false;
    detach([](QWidget* context, VeylPrivacyServices services, bool* done) -> QCoro::Task<void> {
        co_await VeylPrivacyPage::open(context, services);
        *done = true;
    }(root, {&store, &anna, nullptr, [&](QWidget* context) { VeylMyDataPage::open(context, store, anna, nullptr, {}); }},
      &finished), nullptr);
    ASSERT_TRUE(waitUntil([&] { return navigator.depth() == 2; }));
    auto* page = navigator.top()->findChild<QPushButton*>(QStringLiteral("myData"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(textOf(navigator.top(), "controller").section(u'\n', 0, 0), QStringLiteral("Gleis GmbH"));

    // My data opens above the privacy page; its back returns to it.
    QTest::mouseClick(page, Qt::LeftButton);
    ASSERT_EQ(navigator.depth(), 3);
    EXPECT_EQ(navigator.top()->objectName(), QStringLiteral("VeylMyDataPage"));
    QTest::mouseClick(navigator.top()->findChild<QAbstractButton*>(QStringLiteral("myData.back")), Qt::LeftButton);
    ASSERT_EQ(navigator.depth(), 2);
    EXPECT_FALSE(finished);
    QTest::mouseClick(navigator.top()->findChild<QAbstractButton*>(QStringLiteral("back")), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return finished; }));
    EXPECT_EQ(navigator.depth(), 1);
}

TEST_F(PrivacyPageTest, renders_the_reading_form_and_the_before_sign_in_form)
{
    EXPECT_TRUE(veyl::testing::renderLightAndDark(QStringLiteral("privacy_page"), QSize(900, 1400), [] {
        return std::make_unique<VeylPrivacyPage>(tenantWith("info@gleis.de", "", ""), std::function<void()>(),
                                                 [] {});
    }));
    EXPECT_TRUE(veyl::testing::renderLightAndDark(QStringLiteral("privacy_page_before_sign_in_compact"), QSize(420, 800),
                                                  [] { return std::make_unique<VeylPrivacyPage>(std::nullopt); }));
}

} // namespace
