// The recipient dialog offscreen: opening, choosing companies, lists and
// persons, searching, typed addresses, attachments and the result; the
// pictures go to build-test/screens/ (VEYL_SCREENS_DIR) to be looked at.
#include "legacy/wagon_list_pro/email_selection_dialog.h"

#include "components/veyl_snack_bar.h"
#include "prefs/preferences.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"
#include "tokens/veyl_fonts.h"

#include "run_task.h"
#include "thema_test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;
using veyl::directory::ContactPerson;
using veyl::directory::MailingList;

namespace email_selection_dialog_test {
namespace {

const QString kKey = QStringLiteral("email_evu_history.t1.u1");

EvuContact firma(const QString& name, QList<MailingList> lists = {}, QList<ContactPerson> persons = {})
{
    return EvuContact(name, name, {}, {}, {}, std::move(persons), std::move(lists));
}

const ContactPerson kAnna(QStringLiteral("Anna Berg"), QStringLiteral("Disposition"), {}, QStringLiteral("anna@rc.example"));
const ContactPerson kBen(QStringLiteral("Ben Kurz"), QStringLiteral("Wagenmeister"), {}, QStringLiteral("ben@rc.example"));
const ContactPerson kOhneMail(QStringLiteral("Carl Ohne"), QStringLiteral("Lokführer"), {}, {});
const MailingList kDispo(QStringLiteral("Dispo"), {QStringLiteral("dispo@rc.example"), QStringLiteral("anna@rc.example")});
const MailingList kNacht(QStringLiteral("Nachtschicht"), {QStringLiteral("nacht@rc.example")});

QList<EvuContact> partners()
{
    return {
        firma(QStringLiteral("Rail Cargo Süd"), {kDispo, kNacht}, {kAnna, kBen, kOhneMail}),
        firma(QStringLiteral("Hafenbahn Nord"), {MailingList(QStringLiteral("Leitstelle"), {QStringLiteral("ls@hb.example")})},
              {ContactPerson(QStringLiteral("Dora Wind"), QStringLiteral("Disposition"), {}, QStringLiteral("dora@hb.example"))}),
        firma(QStringLiteral("Kleinbahn West"), {}, {ContactPerson(QStringLiteral("Emil Anna"), {}, {}, QStringLiteral("emil@kw.example"))}),
        firma(QStringLiteral("Eisenbahn mit einem sehr langen Namen für die Anzeige GmbH & Co. KG")),
        firma(QString()),
    };
}

QString screensDir()
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    return dir;
}

class EmailSelectionDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        VeylFonts::ensureLoaded();
        veyl::legacy::wagon_list_pro::testing::themeSetzen(false);
    }

    std::unique_ptr<EmailSelectionDialog> open(QStringList paths = {}, std::optional<EvuContact> initial = {},
                                               QList<EvuContact> offered = partners())
    {
        EmailSelectionDialog::Optionen optionen;
        optionen.initialSelectedEvu = std::move(initial);
        optionen.history = EmailHistoryService(&store, kKey);
        optionen.dateiWahl = [this](QWidget*) -> QCoro::Task<std::optional<QList<GewaehlteAnhangDatei>>> {
            co_return std::optional<QList<GewaehlteAnhangDatei>>(picked);
        };
        return std::make_unique<EmailSelectionDialog>(nullptr, paths, std::move(offered), std::move(optionen));
    }

    void save(EmailSelectionDialog& dialog, const char* name)
    {
        dialog.QWidget::show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(QDir(screensDir()).filePath(QString::fromLatin1(name) + QStringLiteral(".png"))));
    }

    QStringList labels(const QWidget* widget) const
    {
        QStringList out;
        for (const QLabel* label : widget->findChildren<QLabel*>())
            out.append(label->text());
        return out;
    }

    prefs::MemoryPreferences store;
    std::optional<QList<GewaehlteAnhangDatei>> picked;
};

TEST_F(EmailSelectionDialogTest, OpeningListsEachPathOnceAndPreselectsAnOnlyList)
{
    const QList<EvuContact> offered = partners();
    auto dialog = open({QStringLiteral(" /a/Wagenliste.pdf "), QString(), QStringLiteral("/a/Wagenliste.pdf"),
                        QStringLiteral("C:\\x\\Bremszettel.pdf")},
                       offered[1]);
    ASSERT_EQ(dialog->attachments().size(), 2);
    EXPECT_EQ(dialog->attachments()[0].path, QStringLiteral("/a/Wagenliste.pdf"));
    EXPECT_EQ(dialog->attachments()[1].fileName, QStringLiteral("Bremszettel.pdf"));
    EXPECT_FALSE(dialog->attachments()[0].external);
    EXPECT_EQ(dialog->selectedLists(), QList<MailingList>{offered[1].mailingLists()[0]});
    EXPECT_EQ(dialog->sendLabel(), QStringLiteral("SENDEN (2)"));
    EXPECT_TRUE(dialog->sendButton()->isEnabled());
    EXPECT_EQ(dialog->searchField()->placeholderText(), QStringLiteral("Kontakt bei Hafenbahn Nord suchen..."));

    auto twoLists = open({}, offered[0]);
    EXPECT_TRUE(twoLists->selectedLists().isEmpty());
    EXPECT_FALSE(twoLists->sendButton()->isEnabled());
    EXPECT_EQ(twoLists->sendLabel(), QStringLiteral("SENDEN"));
}

TEST_F(EmailSelectionDialogTest, ChoosingACompanyClearsListsAndPersonsButKeepsTypedAddresses)
{
    const QList<EvuContact> offered = partners();
    auto dialog = open();
    dialog->selectEvu(offered[0]);
    dialog->toggleList(kDispo);
    dialog->togglePerson(kBen);
    dialog->manualField()->setText(QStringLiteral("x@y.example"));
    dialog->addManualEmail();
    // The same company again changes nothing.
    dialog->selectEvu(offered[0]);
    EXPECT_EQ(dialog->selectedLists().size(), 1);
    // Back keeps the selection.
    dialog->back();
    EXPECT_FALSE(dialog->selectedEvu());
    EXPECT_EQ(dialog->selectedPersons(), QList<ContactPerson>{kBen});
    dialog->selectEvu(offered[1]);
    EXPECT_EQ(dialog->selectedLists(), QList<MailingList>{offered[1].mailingLists()[0]});
    EXPECT_TRUE(dialog->selectedPersons().isEmpty());
    EXPECT_EQ(dialog->manualAddresses(), QStringList{QStringLiteral("x@y.example")});
}

TEST_F(EmailSelectionDialogTest, HistoryKeepsTheLastThreeAndShowsOnlyOfferedOnes)
{
    const QList<EvuContact> offered = partners();
    store.setTextList(kKey, {QStringLiteral("Nicht mehr da"), offered[2].name()});
    {
        auto dialog = open();
        EXPECT_EQ(dialog->history(), QList<EvuContact>{offered[2]});
        dialog->selectEvu(offered[0]);
        dialog->back();
        dialog->selectEvu(offered[1]);
        // The row on screen waits for the next opening.
        EXPECT_EQ(dialog->history(), QList<EvuContact>{offered[2]});
    }
    EXPECT_EQ(store.getTextList(kKey),
              (QStringList{offered[1].name(), offered[0].name(), QStringLiteral("Nicht mehr da")}));
    auto again = open();
    EXPECT_EQ(again->history(), (QList<EvuContact>{offered[1], offered[0]}));
    again->selectEvu(offered[0]);
    EXPECT_EQ(store.getTextList(kKey),
              (QStringList{offered[0].name(), offered[1].name(), QStringLiteral("Nicht mehr da")}));
}

TEST_F(EmailSelectionDialogTest, SearchInTheOverviewAndInACompany)
{
    const QList<EvuContact> offered = partners();
    auto dialog = open();
    dialog->searchField()->setText(QStringLiteral("anna"));
    EXPECT_TRUE(dialog->matchingPartners().isEmpty());
    const auto direct = dialog->matchingDirectContacts();
    ASSERT_EQ(direct.size(), 2);
    EXPECT_EQ(direct[0].first, kAnna);
    EXPECT_EQ(direct[1].second.name(), QStringLiteral("Kleinbahn West"));

    // A position finds a person only inside the company.
    dialog->searchField()->setText(QStringLiteral("wagenmeister"));
    EXPECT_TRUE(dialog->matchingDirectContacts().isEmpty());
    EXPECT_TRUE(labels(dialog->body()).contains(QStringLiteral("Keine Treffer gefunden.")));
    dialog->selectEvu(offered[0]);
    EXPECT_TRUE(dialog->searchText().isEmpty());
    dialog->searchField()->setText(QStringLiteral("wagenmeister"));
    EXPECT_EQ(dialog->filteredPersons(), QList<ContactPerson>{kBen});
    EXPECT_TRUE(dialog->filteredLists().isEmpty());

    // Spaces count in the overview but not in a company.
    dialog->searchField()->setText(QStringLiteral(" nacht "));
    EXPECT_EQ(dialog->filteredLists(), QList<MailingList>{kNacht});
    dialog->searchField()->setText(QStringLiteral("rc.example"));
    EXPECT_EQ(dialog->filteredLists(), (QList<MailingList>{kDispo, kNacht}));
    EXPECT_EQ(dialog->filteredPersons(), (QList<ContactPerson>{kAnna, kBen}));
    dialog->searchField()->setText(QStringLiteral("zzz"));
    EXPECT_TRUE(labels(dialog->body()).contains(QStringLiteral("Kein Kontakt passt zu \"zzz\".")));
    dialog->back();
    dialog->searchField()->setText(QStringLiteral(" rail"));
    EXPECT_TRUE(dialog->matchingPartners().isEmpty());
    dialog->searchField()->setText(QStringLiteral("rail"));
    EXPECT_EQ(dialog->matchingPartners(), QList<EvuContact>{offered[0]});
}

TEST_F(EmailSelectionDialogTest, TypedAddressesNeedAnAtSignAndCountOnceExactly)
{
    auto dialog = open();
    dialog->manualField()->setText(QStringLiteral("kein-at"));
    dialog->addManualEmail();
    EXPECT_TRUE(dialog->manualAddresses().isEmpty());
    EXPECT_EQ(dialog->manualField()->text(), QStringLiteral("kein-at"));
    for (const char* typed : {" a@x.example ", "a@x.example", "A@x.example"}) {
        dialog->manualField()->setText(QString::fromUtf8(typed));
        dialog->addManualEmail();
        EXPECT_TRUE(dialog->manualField()->text().isEmpty());
    }
    EXPECT_EQ(dialog->manualAddresses(), (QStringList{QStringLiteral("a@x.example"), QStringLiteral("A@x.example")}));
    dialog->selectEvu(partners()[0]);
    dialog->toggleList(kDispo);
    dialog->togglePerson(kAnna);   // her address is in the list as well
    EXPECT_EQ(dialog->countRecipients(), 4);
    dialog->removeManual(QStringLiteral("A@x.example"));
    EXPECT_EQ(dialog->countRecipients(), 3);
}

TEST_F(EmailSelectionDialogTest, AttachmentsTickingPickingAndHints)
{
    auto dialog = open({QStringLiteral("/a/Wagenliste.pdf")});
    picked = QList<GewaehlteAnhangDatei>{{QStringLiteral("/a/Wagenliste.pdf"), QStringLiteral("Wagenliste.pdf"), 10},
                                         {QStringLiteral("/b/foto.JPG"), QString(), 1536},
                                         {QString(), QStringLiteral("kaputt.pdf"), 5}};
    veyl::testing::runTask(dialog->pickExternalFiles());
    ASSERT_EQ(dialog->attachments().size(), 2);
    EXPECT_EQ(dialog->attachments()[1].fileName, QStringLiteral("foto.JPG"));
    EXPECT_TRUE(dialog->attachments()[1].external);
    EXPECT_EQ(VeylSnackBarHost::of(dialog.get())->currentText(),
              QStringLiteral("1 Datei(en) konnten nicht übernommen werden."));
    EXPECT_TRUE(labels(dialog->body()).contains(QStringLiteral("Extern • 2 KB")));
    EXPECT_EQ(dialog->attachmentHint(), QString());

    dialog->toggleAttachment(0);
    EXPECT_EQ(dialog->attachmentHint(), QStringLiteral("Es werden ausschließlich die externen Dateien versendet."));
    dialog->toggleAttachment(1);
    EXPECT_EQ(dialog->attachmentHint(), QStringLiteral("Die E-Mail wird ohne Anhang versendet."));
    EXPECT_EQ(dialog->sendLabel(), QStringLiteral("SENDEN"));
    dialog->toggleAttachment(0);
    dialog->removeAttachment(0);   // the caller's document cannot be removed
    dialog->removeAttachment(1);
    EXPECT_EQ(dialog->attachments().size(), 1);

    // Cancelled picking changes nothing.
    picked.reset();
    veyl::testing::runTask(dialog->pickExternalFiles());
    EXPECT_EQ(dialog->attachments().size(), 1);

    const std::pair<const char*, const char*> icons[] = {
        {"a.PDF", "picture_as_pdf"}, {"b.docx", "article"}, {"c.csv", "table_chart"},
        {"d.7z", "folder_zip"},      {"e.heic", "image"},   {"f", "description"},
    };
    for (const auto& [name, icon] : icons)
        EXPECT_EQ(EmailSelectionDialog::iconForAttachment(QString::fromUtf8(name)), QString::fromUtf8(icon)) << name;
}

TEST_F(EmailSelectionDialogTest, SendGivesGroupsInOrderAndTheTickedPaths)
{
    const QList<EvuContact> offered = partners();
    auto dialog = open({QStringLiteral("/a/1.pdf"), QStringLiteral("/a/2.pdf")});
    dialog->selectEvu(offered[0]);
    dialog->toggleList(kNacht);
    dialog->toggleList(kDispo);
    dialog->togglePerson(kBen);
    dialog->togglePerson(kAnna);
    dialog->manualField()->setText(QStringLiteral("m@x.example"));
    dialog->addManualEmail();
    dialog->toggleAttachment(0);
    dialog->sendButton()->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const EmailSelectionResult result = dialog->selection();
    ASSERT_EQ(result.recipientGroups.size(), 4);
    EXPECT_EQ(result.recipientGroups[0], kNacht);
    EXPECT_EQ(result.recipientGroups[1], kDispo);
    EXPECT_EQ(result.recipientGroups[2].name(), QStringLiteral("Einzelkontakte"));
    EXPECT_EQ(result.recipientGroups[2].addresses(), (QStringList{QStringLiteral("ben@rc.example"), QStringLiteral("anna@rc.example")}));
    EXPECT_EQ(result.recipientGroups[3].name(), QStringLiteral("Manuelle Empfänger"));
    EXPECT_EQ(result.attachmentPaths, QStringList{QStringLiteral("/a/2.pdf")});
}

TEST_F(EmailSelectionDialogTest, CompanyWithoutPersonsAndAvatarsWithoutName)
{
    const QList<EvuContact> offered = partners();
    auto dialog = open();
    dialog->selectEvu(offered[3]);
    EXPECT_TRUE(labels(dialog->body()).contains(QStringLiteral("Keine Einzelkontakte mit Email vorhanden.")));
    EXPECT_TRUE(labels(dialog->body()).contains(QStringLiteral("0 Verteiler • 0 Kontakte")));
    dialog->back();
    QStringList letters;
    for (const QLabel* label : dialog->body()->findChildren<QLabel*>(QStringLiteral("avatar")))
        letters.append(label->text());
    EXPECT_EQ(letters, (QStringList{QStringLiteral("R"), QStringLiteral("H"), QStringLiteral("K"), QStringLiteral("E"),
                                    QString()}));
    dialog->selectEvu(offered[0]);
    EXPECT_TRUE(labels(dialog->body()).contains(QStringLiteral("2 Verteiler • 2 Kontakte")));
}

EmailSelectionDialog* openDialogOn(const QWidget& page)
{
    for (EmailSelectionDialog* dialog : page.findChildren<EmailSelectionDialog*>())
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

TEST_F(EmailSelectionDialogTest, ShownOverThePageItGivesTheSelectionOrNothing)
{
    QWidget page;
    page.resize(800, 900);
    page.show();
    QTimer::singleShot(0, &page, [&page] {
        EmailSelectionDialog* dialog = openDialogOn(page);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        dialog->manualField()->setText(QStringLiteral("a@x.example"));
        QTest::keyClick(dialog->manualField(), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());   // Enter adds the address, it does not send
        dialog->sendButton()->click();
    });
    const std::optional<EmailSelectionResult> sent = veyl::testing::runTask(
        EmailSelectionDialog::show(&page, {QStringLiteral("/a/1.pdf")}, partners()));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->allRecipients(), QStringList{QStringLiteral("a@x.example")});
    EXPECT_EQ(sent->attachmentPaths, QStringList{QStringLiteral("/a/1.pdf")});

    QTimer::singleShot(0, &page, [&page] {
        EmailSelectionDialog* dialog = openDialogOn(page);
        ASSERT_NE(dialog, nullptr);
        dialog->manualField()->setText(QStringLiteral("a@x.example"));
        dialog->addManualEmail();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(veyl::testing::runTask(EmailSelectionDialog::show(&page, {}, partners())));
}

TEST_F(EmailSelectionDialogTest, Pictures)
{
    const QList<EvuContact> offered = partners();
    store.setTextList(kKey, {offered[1].name(), offered[0].name()});
    {
        auto dialog = open({QStringLiteral("/tmp/Zugvorbereitung_47711.pdf"), QStringLiteral("/tmp/Wagenliste_47711.pdf")});
        save(*dialog, "email_dialog_overview");
        dialog->searchField()->setText(QStringLiteral("an"));
        save(*dialog, "email_dialog_search");
    }
    {
        auto dialog = open({QStringLiteral("/tmp/Zugvorbereitung_47711.pdf")}, offered[0]);
        picked = QList<GewaehlteAnhangDatei>{{QStringLiteral("/b/Foto Wagen.jpg"), QString(), 1048576 * 2}};
        veyl::testing::runTask(dialog->pickExternalFiles());
        dialog->toggleAttachment(0);
        dialog->toggleList(kDispo);
        dialog->togglePerson(kBen);
        dialog->manualField()->setText(QStringLiteral("leitstelle@x.example"));
        dialog->addManualEmail();
        save(*dialog, "email_dialog_detail");
    }
    {
        auto dialog = open({}, {}, {});
        save(*dialog, "email_dialog_empty");
    }
}

} // namespace
} // namespace email_selection_dialog_test
