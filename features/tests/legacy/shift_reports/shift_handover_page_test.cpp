// The handover page offscreen on the embedded store: opened from the editor's
// closing tab for the own report only, the draft it starts from, keeping a
// draft, the preview page and the one message it sends; a signed report, no
// colleagues, a failed load; pictures in light and dark.
#include "legacy/shift_reports/shift_handover_page.h"
#include "legacy/shift_reports/shift_report_editor_page.h"

#include "legacy/compat/legacy_di.h"

#include "components/veyl_navigation.h"
#include "home/frame/veyl_navigator.h"
#include "theme/veyl_theme_controller.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "store_fixture.h"
#include "switchable_session.h"
#include "../wagon_list_pro/thema_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace veyl::legacy::shift_reports::handover_page_tests {
namespace {

using veyl::shift_reports::ShiftReportStatus;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

const QString kReports = QStringLiteral("shift_reports");
const QString kReportId = QStringLiteral("u1_20260305");
const QString kMessages = QStringLiteral("chats/t1__u1_u2/messages");

void setTheme(bool dark)
{
    veyl::legacy::wagon_list_pro::testing::themeSetzen(dark);
}

void savePicture(QWidget& widget, const QString& name)
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

class ShiftHandoverPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installVeylLocalizations(QStringLiteral("de"));
        setTheme(false);
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sessions);
        compat::LegacyDi::registerSingleton<VeylStore>(&database.store());
        seed(QStringLiteral("tenants/t1/kollegen"), QStringLiteral("u1"), {{"displayName", "Anna Albers"}});
        seed(QStringLiteral("tenants/t1/kollegen"), QStringLiteral("u2"), {{"displayName", "Bernd Brandt"}});
        seed(QStringLiteral("tenants"), QStringLiteral("t1"), {{"name", "Nord"}});
        seed(QStringLiteral("unified_wagon_lists"), QStringLiteral("w1"), {{"tenantId", "t1"}});
        seed(QStringLiteral("damage_protocols"), QStringLiteral("d1"),
             {{"tenantId", "t1"}, {"wagennummer", "31 80 665 1234-5"}, {"schaeden", "Flachstelle"}});
    }
    void TearDown() override
    {
        pages.clear();
        compat::LegacyDi::clear();
    }

    void seed(const QString& path, const QString& id, const VeylMap& map) { database.seed(path, id, map); }
    VeylMap stored(const QString& path, const QString& id)
    {
        const std::optional<VeylDocument> document = database.peek(path, id);
        return document ? document->data() : VeylMap();
    }
    ShiftReport report(ShiftReportStatus status = ShiftReportStatus::draft)
    {
        ShiftReport r = ShiftReport::newDraft(kReportId, QStringLiteral("u1"), QStringLiteral("t1"), DateTime::local(2026, 3, 5));
        r.actualStart = DateTime::local(2026, 3, 5, 6);
        r.actualEnd = DateTime::local(2026, 3, 5, 14, 30);
        r.trainNumber = QStringLiteral("47110");
        r.remarks = QStringLiteral("Bremsprobe wiederholt");
        r.location = veyl::shift_reports::ShiftLocation{};
        r.location->station = QStringLiteral("Maschen Rbf");
        r.wagonListIds = {QStringLiteral("w1")};
        r.damageProtocolIds = {QStringLiteral("d1")};
        r.brakeSlipIds = {QStringLiteral("b1")};
        r.status = status;
        VeylMap data = r.toMap();
        data.insert(QStringLiteral("tenantId"), "t1");
        seed(kReports, kReportId, data);
        return r;
    }
    // A handover page whose review answers `answer` and keeps the preview.
    ShiftHandoverPage* handover(const ShiftReport& r, std::shared_ptr<ShiftHandoverService> service = {})
    {
        if (!service)
            service = std::make_shared<ShiftHandoverService>();
        auto save = [service, r](HandoverDraft draft) { return service->saveDraft(r, std::move(draft)); };
        auto* page = new ShiftHandoverPage(
            r, save, service, [this](QWidget*, QString recipient, QString preview) -> QCoro::Task<bool> {
                reviewed << recipient + u'|' + preview;
                co_return answer;
            });
        page->resize(760, 1100);
        QObject::connect(page, &ShiftHandoverPage::gemeldet, page, [this](const QString& text) { notices << text; });
        pages.emplace_back(page);
        page->show();
        return page;
    }
    static bool ready(ShiftHandoverPage* page)
    {
        return waitUntil([&] { return page->zustand() == ShiftHandoverPage::Zustand::bereit && !page->isBusy(); });
    }
    QList<VeylDocument> sent() { return database.peekAll(kMessages); }

    veyl::testing::DatabaseUnderTest database;
    veyl::testing::SwitchableSession sessions{sessionOf("t1", "u1", {VeylRole::kastelor})};
    bool answer = true;
    QStringList reviewed;
    QStringList notices;
    std::vector<std::unique_ptr<QWidget>> pages;
};

TEST_F(ShiftHandoverPageTest, the_editor_opens_it_and_the_handover_is_kept_and_sent_once)
{
    ShiftReportEditorPage::Umgebung umgebung;
    ShiftHandoverPage* page = nullptr;
    umgebung.zeigen = [&](QWidget* shown) {
        page = qobject_cast<ShiftHandoverPage*>(shown);
        pages.emplace_back(shown);
    };
    auto* editor = new ShiftReportEditorPage(report(), std::make_shared<SchichtDaten>(&database.store(), &sessions), umgebung);
    pages.emplace_back(editor);
    ASSERT_TRUE(editor->handoverButton());
    EXPECT_FALSE(editor->handoverButton()->isHidden());
    editor->field("Zugnummer")->setText(QStringLiteral("47111"));
    editor->handoverButton()->click();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->report().trainNumber, QStringLiteral("47111")) << "the form as it is now";
    QObject::connect(page, &ShiftHandoverPage::gemeldet, page, [this](const QString& text) { notices << text; });
    page->resize(760, 1100);
    page->show();
    ASSERT_TRUE(ready(page));

    EXPECT_EQ(page->eventsField()->toPlainText(), QStringLiteral("Kastelor-Dienst\nBremsprobe wiederholt"));
    EXPECT_EQ(page->damagesField()->toPlainText(), QStringLiteral("d1 · 31 80 665 1234-5 · Flachstelle"));
    ASSERT_EQ(page->documentBoxes().size(), 2);
    EXPECT_EQ(page->documentBoxes()[0]->text(), QStringLiteral("Wagenliste · w1"));
    EXPECT_TRUE(page->documentBoxes()[1]->isChecked());
    EXPECT_EQ(page->unavailableNote()->text(),
              QStringLiteral("1 Unterlagen nicht verfügbar oder nicht zugänglich; sie werden nicht übernommen."));
    EXPECT_FALSE(page->unavailableNote()->isHidden());
    EXPECT_TRUE(page->signedNote()->isHidden());
    EXPECT_TRUE(page->saveButton()->isEnabled());
    EXPECT_FALSE(page->reviewButton()->isEnabled()) << "no recipient yet";
    ASSERT_EQ(page->recipientChoice()->count(), 1) << "the user is not offered";
    EXPECT_EQ(page->recipientChoice()->itemText(0), QStringLiteral("Bernd Brandt"));

    page->tasksField()->setPlainText(QStringLiteral(" Wagen 3 nachsehen \n\n"));
    page->documentBoxes()[0]->setChecked(false);
    for (bool dark : {false, true}) {
        setTheme(dark);
        savePicture(*page, QStringLiteral("shift_handover_%1").arg(dark ? "dark" : "light"));
    }
    setTheme(false);

    runTask(page->save());
    EXPECT_EQ(notices.back(), QStringLiteral("Übergabeentwurf gespeichert."));
    const std::optional<HandoverDraft> kept =
        HandoverDraft::fromMap(stored(kReports, kReportId).value(u"extraData").toMap().value(u"handover"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->openTasks, QStringLiteral("Wagen 3 nachsehen"));
    EXPECT_EQ(kept->documents, QStringList{QStringLiteral("damage:d1")});
    EXPECT_EQ(stored(kReports, kReportId).value(u"trainNumber"), VeylValue("47111")) << "with the editor's form";
    EXPECT_TRUE(editor->currentReport().extraData.contains(u"handover")) << "the editor takes the saved report back";

    page->recipientChoice()->setCurrentIndex(0);
    EXPECT_TRUE(page->reviewButton()->isEnabled());
    // The preview opens as its own window here (no navigator).
    const auto openPreview = [&]() -> ShiftHandoverReviewPage* {
        page->reviewButton()->click();
        ShiftHandoverReviewPage* preview = nullptr;
        waitUntil([&] { return (preview = page->findChild<ShiftHandoverReviewPage*>()) != nullptr; });
        return preview;
    };
    ShiftHandoverReviewPage* preview = openPreview();
    ASSERT_TRUE(preview);
    preview->cancelButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !page->findChild<ShiftHandoverReviewPage*>(); }));
    EXPECT_TRUE(sent().isEmpty()) << "cancelled in the preview";
    preview = openPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->findChild<QLabel*>(QStringLiteral("empfaenger"))->text(), QStringLiteral("Empfänger: Bernd Brandt"));
    reviewed << preview->findChild<QLabel*>(QStringLiteral("vorschau"))->text();
    preview->sendButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->isSent(); }));
    EXPECT_TRUE(reviewed.back().startsWith(QStringLiteral("Schichtübergabe\n\nSchicht: 5.3.2026 · 06:00 – 14:30\nOrt: Maschen Rbf\nZug: 47111")))
        << qPrintable(reviewed.back());
    EXPECT_TRUE(reviewed.back().contains(QStringLiteral("Was bleibt offen?\n• Wagen 3 nachsehen\n\nZugehörige Unterlagen\n• Schadprotokoll · d1\n\n")));
    const QList<VeylDocument> messages = sent();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].data().value(u"text"), VeylValue(reviewed.back()));
    EXPECT_EQ(messages[0].data().value(u"senderId"), VeylValue("u1"));
    EXPECT_EQ(notices.back(), QStringLiteral("Übergabe im Chat gesendet."));
    EXPECT_TRUE(page->isSent());
    EXPECT_FALSE(page->sentNote()->isHidden());
    EXPECT_FALSE(page->reviewButton()->isEnabled()) << "sent once until the page is opened again";
    EXPECT_TRUE(page->saveButton()->isEnabled());
}

TEST_F(ShiftHandoverPageTest, the_editor_offers_it_only_on_the_own_report)
{
    veyl::testing::SwitchableSession office{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    ShiftReportEditorPage editor(report(), std::make_shared<SchichtDaten>(&database.store(), &office));
    EXPECT_TRUE(editor.handoverButton()->isHidden());
}

TEST_F(ShiftHandoverPageTest, a_signed_report_is_sent_but_keeps_no_draft)
{
    ShiftHandoverPage* page = handover(report(ShiftReportStatus::signed_));
    ASSERT_TRUE(ready(page));
    EXPECT_FALSE(page->signedNote()->isHidden());
    EXPECT_FALSE(page->saveButton()->isEnabled());
    page->recipientChoice()->setCurrentIndex(0);
    runTask(page->review());
    EXPECT_EQ(sent().size(), 1);
    EXPECT_FALSE(stored(kReports, kReportId).value(u"extraData").toMap().contains(u"handover"));
}

TEST_F(ShiftHandoverPageTest, without_colleagues_nothing_can_be_reviewed)
{
    // A store whose directory holds only the user.
    veyl::testing::DatabaseUnderTest alone;
    compat::LegacyDi::registerSingleton<VeylStore>(&alone.store());
    alone.seed(QStringLiteral("tenants/t1/kollegen"), QStringLiteral("u1"), {{"displayName", "Anna"}});
    ShiftReport r = ShiftReport::newDraft(QString(), QStringLiteral("u1"), QStringLiteral("t1"), DateTime::local(2026, 3, 5));

    ShiftHandoverPage* page = handover(r);
    ASSERT_TRUE(ready(page));
    EXPECT_EQ(page->recipientChoice()->count(), 0);
    EXPECT_FALSE(page->noRecipientsNote()->isHidden());
    EXPECT_FALSE(page->reviewButton()->isEnabled());
    EXPECT_EQ(page->documentBoxes().size(), 0);
    runTask(page->review());
    EXPECT_EQ(notices.back(), veylTexts().handoverFailed());
    EXPECT_TRUE(reviewed.isEmpty()) << "no preview without a recipient";
    pages.clear();
}

TEST_F(ShiftHandoverPageTest, a_failed_load_offers_a_retry_and_keeps_nothing_half)
{
    ShiftReport r = report();
    database.seed(kReports, kReportId, {{"tenantId", "t2"}, {"userId", "u1"}});
    ShiftHandoverPage* page = handover(r);
    ASSERT_TRUE(waitUntil([&] { return page->zustand() == ShiftHandoverPage::Zustand::fehler; }));
    EXPECT_FALSE(page->retryButton()->isHidden());

    report();
    page->retryButton()->click();
    ASSERT_TRUE(ready(page));
    EXPECT_EQ(page->documentBoxes().size(), 2);
}

TEST_F(ShiftHandoverPageTest, a_change_of_account_keeps_the_text_and_sends_nothing)
{
    ShiftHandoverPage* page = handover(report());
    ASSERT_TRUE(ready(page));
    page->eventsField()->setPlainText(QStringLiteral("Meine Notiz"));
    page->recipientChoice()->setCurrentIndex(0);
    sessions.set(sessionOf("t2", "u1", {VeylRole::kastelor}));
    runTask(page->review());
    runTask(page->save());
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(notices, (QStringList{veylTexts().handoverFailed(), veylTexts().handoverFailed()}));
    EXPECT_EQ(page->eventsField()->toPlainText(), QStringLiteral("Meine Notiz"));
    EXPECT_FALSE(page->isSent());
}

TEST_F(ShiftHandoverPageTest, the_preview_page_answers_no_on_cancel_and_back_and_yes_on_send)
{
    const ShiftReport r = report();
    auto service = std::make_shared<ShiftHandoverService>();
    auto* page = new ShiftHandoverPage(r, [service, r](HandoverDraft d) { return service->saveDraft(r, std::move(d)); },
                                       service);
    VeylNavigator navigator(new QWidget);
    navigator.resize(760, 900);
    navigator.show();
    navigator.push(page);
    ASSERT_TRUE(ready(page));
    page->recipientChoice()->setCurrentIndex(0);

    for (const char* leave : {"abbrechen", "back"}) {
        SCOPED_TRACE(leave);
        page->reviewButton()->click();
        ASSERT_EQ(navigator.depth(), 3);
        auto* preview = qobject_cast<ShiftHandoverReviewPage*>(navigator.top());
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->findChild<QLabel*>(QStringLiteral("empfaenger"))->text(), QStringLiteral("Empfänger: Bernd Brandt"));
        if (QString::fromLatin1(leave) == QLatin1String("back"))
            navigator.pop();
        else
            preview->cancelButton()->click();
        ASSERT_TRUE(waitUntil([&] { return navigator.depth() == 2 && !page->isBusy(); }));
        EXPECT_TRUE(sent().isEmpty());
    }

    page->reviewButton()->click();
    auto* preview = qobject_cast<ShiftHandoverReviewPage*>(navigator.top());
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->findChild<QLabel*>(QStringLiteral("vorschau"))->text().startsWith(QStringLiteral("Schichtübergabe\n\n")));
    for (bool dark : {false, true}) {
        setTheme(dark);
        savePicture(navigator, QStringLiteral("shift_handover_preview_%1").arg(dark ? "dark" : "light"));
    }
    setTheme(false);
    preview->sendButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->isSent(); }));
    EXPECT_EQ(navigator.depth(), 2);
    EXPECT_EQ(sent().size(), 1);
    navigator.popToFirst();
    QCoreApplication::processEvents();
}

} // namespace
} // namespace veyl::legacy::shift_reports::handover_page_tests
