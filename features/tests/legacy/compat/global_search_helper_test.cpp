#include "legacy/compat/auth_provider.h"
#include "legacy/compat/desktop_components.h"
#include "legacy/compat/generic_search_dialog.h"
#include "legacy/compat/global_search_helper.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/search_history_service.h"
#include "legacy/compat/veyl_file_opener.h"

#include "collection/veyl_collection.h"
#include "prefs/preferences.h"

#include "components/veyl_snack_bar.h"

#include "case_name.h"
#include "fake_shell_account.h"
#include "run_task.h"
#include "session_of.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;
using veyl::testing::runTask;
using veyl::testing::waitUntil;
namespace GS = veyl::compat::GlobalSearchHelper;

namespace {

// Runs a search operation; the result arrives when the dialog closes.
template <typename T>
struct Running {
    bool done = false;
    std::optional<T> result;
};

template <typename T>
std::shared_ptr<Running<T>> start(QCoro::Task<std::optional<T>> task)
{
    auto state = std::make_shared<Running<T>>();
    [](QCoro::Task<std::optional<T>> t, std::shared_ptr<Running<T>> s) -> QCoro::Task<void> {
        s->result = co_await std::move(t);
        s->done = true;
    }(std::move(task), state);
    return state;
}

EvuContact client(const char* name, const char* vkm, QStringList mails, QList<directory::ContactPerson> persons = {},
                  const char* source = "Cloud")
{
    return EvuContact(QString(), QString::fromUtf8(name), QString::fromUtf8(vkm), mails,
                      {{QStringLiteral("Zentrale"), QStringLiteral("+49 30 1234")}}, persons, {},
                      QString::fromUtf8(source));
}

class GlobalSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<prefs::Preferences>(&device);
        account.session = veyl::testing::sessionOf("t1", "u1", {VeylRole::driver});
        auth = std::make_unique<AuthProvider>(account);
        LegacyDi::registerSingleton<AuthProvider>(auth.get());
        history = std::make_unique<SearchHistoryService>();
        // The dialogs bind the history to the signed-in user.
        runTask(history->init(QStringLiteral("u1")));
        page.resize(900, 800);
        page.show();
    }
    void TearDown() override { LegacyDi::clear(); }

    GenericSearchPanel* panel()
    {
        GenericSearchPanel* found = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            found = page.findChild<GenericSearchPanel*>();
            return found && found->isVisible();
        }));
        QApplication::processEvents();
        return found;
    }
    void type(GenericSearchPanel* p, const QString& text)
    {
        p->searchField()->setText(text);
        p->flushSearch();
    }
    static QStringList titles(GenericSearchPanel* p)
    {
        QStringList names;
        for (QWidget* row : p->rows())
            names.append(row->findChild<QLabel*>(QStringLiteral("rowTitle"))->text());
        return names;
    }
    static QStringList subtitles(GenericSearchPanel* p)
    {
        QStringList lines;
        for (QWidget* row : p->rows())
            lines.append(row->findChild<QLabel*>(QStringLiteral("rowSubtitle"))->text());
        return lines;
    }
    template <typename Dialog>
    Dialog* details()
    {
        Dialog* found = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (found = page.findChild<Dialog*>()) != nullptr && found->isVisible(); }));
        return found;
    }
    QString snack() { return VeylSnackBarHost::of(&page)->currentText(); }

    prefs::MemoryPreferences device;
    veyl::testing::FakeShellAccount account;
    std::unique_ptr<AuthProvider> auth;
    std::unique_ptr<SearchHistoryService> history;
    QWidget page;
};

// ---- drivers ----------------------------------------------------------------

TEST(GlobalSearchCandidatesTest, colleagues_contacts_and_history_make_one_sorted_list)
{
    const QList<staff::Colleague> colleagues{{QStringLiteral("u2"), QStringLiteral(" Max Müller "), {}, false},
                                             {QStringLiteral("u3"), QStringLiteral("anna berg"), {}, true},
                                             {QStringLiteral("u4"), QStringLiteral("Max müller"), {}, true},
                                             {QStringLiteral("u5"), QStringLiteral("  "), {}, true}};
    const QList<EvuContact> clients{client("RailCargo Nord", "RCN", {},
                                           {directory::ContactPerson(QStringLiteral("Jan Kowalski"),
                                                                     QStringLiteral("Disponent"),
                                                                     QStringLiteral("0171 555"),
                                                                     QStringLiteral("jan@rcn.de"))})};
    const QList<DriverCandidate> all =
        GS::driverCandidates(clients, colleagues, {QStringLiteral("max müller"), QStringLiteral("Schulz"), QString()});
    QStringList names;
    for (const DriverCandidate& c : all)
        names.append(c.name);
    EXPECT_EQ(names, (QStringList{"anna berg", "Jan Kowalski", "Max Müller", "Schulz"}));
    EXPECT_EQ(all[2].position, QStringLiteral("Triebfahrzeugführer – nicht einsetzbar"));
    EXPECT_EQ(all[2].company, QStringLiteral("eigener Betrieb"));
    EXPECT_EQ(all[0].position, QStringLiteral("Triebfahrzeugführer"));
    EXPECT_EQ(all[1].company, QStringLiteral("RailCargo Nord"));
    EXPECT_EQ(all[1].phone, QStringLiteral("0171 555"));
    EXPECT_TRUE(all[3].fromHistory);
    EXPECT_EQ(all[3].company, QStringLiteral("Verlauf"));
    EXPECT_EQ(GS::driverResult(QStringLiteral(" Max Müller ")), QStringLiteral("Müller"));
    EXPECT_EQ(GS::driverResult(QStringLiteral("Schulz")), QStringLiteral("Schulz"));
}

TEST_F(GlobalSearchTest, a_typed_umlaut_finds_the_colleague_and_the_choice_gives_the_last_name)
{
    const QList<staff::Colleague> colleagues{{QStringLiteral("u2"), QStringLiteral("Max Müller"), {}, false},
                                             {QStringLiteral("u3"), QStringLiteral("Anna Berg"), {}, true}};
    auto running = start(GS::searchZugfuehrer(&page, {}, history.get(), colleagues));
    GenericSearchPanel* p = panel();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->findChild<ZugfuehrerHinweis*>()) << "colleagues exist: no hint";
    type(p, QStringLiteral("Müller"));
    ASSERT_EQ(titles(p), QStringList{"Max Müller"});
    EXPECT_EQ(subtitles(p), QStringList{"Triebfahrzeugführer – nicht einsetzbar @ eigener Betrieb"});
    p->tapRow(0);
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    EXPECT_EQ(running->result, QStringLiteral("Müller"));
}

TEST_F(GlobalSearchTest, without_colleagues_and_contacts_the_hint_stands_above_the_list)
{
    runTask(history->addToHistory(QString::fromLatin1(GS::kDriverHistory), QStringLiteral("Peter Lang")));
    auto running = start(GS::searchZugfuehrer(&page, {}, history.get(), {}));
    GenericSearchPanel* p = panel();
    ASSERT_TRUE(waitUntil([&] { return p->findChild<ZugfuehrerHinweis*>() != nullptr; }));
    EXPECT_EQ(titles(p), QStringList{"Peter Lang"});
    EXPECT_EQ(subtitles(p), QStringList{"Manuell @ Verlauf"});
    p->cancelButton()->click();
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    EXPECT_FALSE(running->result.has_value());
}

TEST_F(GlobalSearchTest, adding_a_typed_name_records_it_and_returns_it)
{
    auto running = start(GS::searchZugfuehrer(&page, {}, history.get(), {}));
    GenericSearchPanel* p = panel();
    type(p, QStringLiteral("Schmidt"));
    p->addButton()->click();
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    EXPECT_EQ(running->result, QStringLiteral("Schmidt"));
    EXPECT_EQ(snack(), QStringLiteral("Name manuell übernommen."));
    ASSERT_TRUE(waitUntil([&] { return history->getHistory(QString::fromLatin1(GS::kDriverHistory)).contains(QStringLiteral("Schmidt")); }));
}

TEST_F(GlobalSearchTest, the_phone_and_mail_buttons_of_a_recent_contact_open_their_links)
{
    struct Opener : VeylUrlOpener {
        QStringList opened;
        bool openUrl(const QUrl& url) override
        {
            opened.append(url.toString());
            return true;
        }
    } opener;
    LegacyDi::registerSingleton<VeylUrlOpener>(&opener);
    runTask(history->addToHistory(QString::fromLatin1(GS::kDriverHistory), QStringLiteral("Jan Kowalski")));
    const QList<EvuContact> clients{client("RailCargo Nord", "RCN", {},
                                           {directory::ContactPerson(QStringLiteral("Jan Kowalski"),
                                                                     QStringLiteral("Disponent"),
                                                                     QStringLiteral("0171 555"),
                                                                     QStringLiteral("jan@rcn.de"))})};
    auto running = start(GS::searchZugfuehrer(&page, clients, history.get(), {}));
    GenericSearchPanel* p = panel();
    ASSERT_TRUE(waitUntil([&] { return p->rows().size() == 1; }));
    p->rows().first()->findChild<QAbstractButton*>(QStringLiteral("driverCall"))->click();
    p->rows().first()->findChild<QAbstractButton*>(QStringLiteral("driverMail"))->click();
    EXPECT_EQ(opener.opened, (QStringList{"tel:0171 555", "mailto:jan@rcn.de"}));
    p->cancelButton()->click();
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
}

// ---- clients ----------------------------------------------------------------

struct EvuCase {
    const char* name;
    const char* query; // as typed
    bool found;
};

const EvuCase kEvuCases[] = {
    {"by_name", "cargo", true},
    {"by_mail_letters_alone", "dispo@", true},
    {"by_short_code_as_the_hint_promises", "xrc", true},
    {"umlauts_fold_on_both_sides", "Müller", true},
    {"something_else", "bahnen", false},
};

class EvuFilter : public ::testing::TestWithParam<EvuCase> {};

TEST_P(EvuFilter, matches)
{
    const EvuContact c = client("Müller RailCargo", "XRC", {QStringLiteral("Dispo@mueller-rail.de")});
    EXPECT_EQ(GS::evuMatches(c, genericSearchNormalize(QString::fromUtf8(GetParam().query))), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Queries, EvuFilter, ::testing::ValuesIn(kEvuCases),
                         [](const auto& info) { return veyl::testing::caseName(info.param.name); });

struct FakeSaver : EvuContactSaver {
    bool answer = false;
    QList<EvuContact> saved;
    QCoro::Task<bool> speichereEvuKontakt(EvuContact c) override
    {
        saved.append(c);
        co_return answer;
    }
};

TEST_F(GlobalSearchTest, a_new_client_of_the_wagon_list_is_saved_and_a_list_only_one_gets_the_orange_note)
{
    FakeSaver saver;
    int changed = 0;
    auto running = start(GS::searchEvu(&page, saver, {client("RailCargo Nord", "RCN", {})}, history.get(),
                                       [&] { ++changed; }));
    GenericSearchPanel* p = panel();
    type(p, QStringLiteral("Havelland Bahn "));
    p->addRecordButton()->click();
    auto* form = details<EvuDetailsDialog>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->nameField()->text(), QStringLiteral("Havelland Bahn "));
    form->nameField()->edit()->setText(QStringLiteral("   "));
    form->saveButton()->click();
    EXPECT_TRUE(form->isVisible()) << "an empty name saves nothing";
    form->nameField()->edit()->setText(QStringLiteral(" Havelland Bahn "));
    form->phoneField()->edit()->setText(QStringLiteral(" 0331 77 "));
    form->emailField()->edit()->setText(QStringLiteral(" info@hvb.de "));
    form->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    ASSERT_TRUE(running->result.has_value());
    EXPECT_EQ(running->result->name(), QStringLiteral("Havelland Bahn"));
    EXPECT_EQ(running->result->emails(), QStringList{"info@hvb.de"});
    ASSERT_EQ(running->result->phones().size(), 1);
    EXPECT_EQ(running->result->phones().first().label, QStringLiteral("Zentrale"));
    EXPECT_EQ(running->result->phones().first().number, QStringLiteral("0331 77"));
    EXPECT_EQ(running->result->source(), QStringLiteral("System"));
    EXPECT_EQ(saver.saved.size(), 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(snack(), QStringLiteral("Nur für diese Liste übernommen - das EVU-Verzeichnis pflegt die Disposition."));
}

struct FakeDirectory : EvuDirectoryWriter {
    bool deny = false;
    QList<EvuContact> cloud;
    QList<EvuContact> local;
    QCoro::Task<void> saveOrUpdateEvuContact(EvuContact c, QString) override
    {
        if (deny)
            throw VeylWriteDenied(QStringLiteral("evu_contacts_v2"), VeylWriteDenialReason::missingRole,
                                  VeylWriteRules::maintenance, {VeylRole::driver});
        cloud.append(c);
        co_return;
    }
    QCoro::Task<EvuContact> speichernLokal(EvuContact c) override
    {
        EvuContact stored(c.id(), c.name().trimmed(), c.vkm(), c.emails(), c.phones(), {}, {}, QStringLiteral("Lokal"));
        local.append(stored);
        co_return stored;
    }
};

TEST_F(GlobalSearchTest, a_user_who_may_not_maintain_the_directory_keeps_the_client_on_the_device)
{
    FakeDirectory directory;
    auto running = start(GS::searchEvu(&page, false, {}, directory, history.get(), {}));
    GenericSearchPanel* p = panel();
    type(p, QStringLiteral("Havelland"));
    p->addButton()->click();
    details<EvuDetailsDialog>()->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    ASSERT_TRUE(running->result.has_value());
    EXPECT_EQ(running->result->source(), QStringLiteral("Lokal"));
    EXPECT_TRUE(directory.cloud.isEmpty());
    EXPECT_EQ(snack(), QStringLiteral("Auftraggeber auf diesem Gerät gespeichert. Für alle im Unternehmen trägt ihn die "
                                      "Verwaltung ein."));
}

TEST_F(GlobalSearchTest, a_refused_directory_write_says_who_maintains_it_and_the_search_stays_open)
{
    FakeDirectory directory;
    directory.deny = true;
    auto running = start(GS::searchEvu(&page, true, {}, directory, history.get(), {}));
    GenericSearchPanel* p = panel();
    type(p, QStringLiteral("Havelland"));
    p->addButton()->click();
    details<EvuDetailsDialog>()->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !snack().isEmpty(); }));
    EXPECT_EQ(snack(), QStringLiteral("Keine Berechtigung: Das EVU-Verzeichnis pflegt die Verwaltung Ihres Unternehmens."));
    EXPECT_FALSE(running->done);
    p->cancelButton()->click();
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
}

// ---- hotels -----------------------------------------------------------------

struct FakeHotels : legacy::taxi_hotel::HotelCreator {
    QList<HotelData> created;
    QCoro::Task<HotelData> anlegen(std::optional<QString> notes, std::optional<QString> email, QString name,
                                   std::optional<QString> location, std::optional<QString> phone) override
    {
        HotelData h;
        h.id = QStringLiteral("h%1").arg(created.size() + 1);
        h.name = name;
        h.notes = notes;
        h.email = email;
        h.location = location;
        h.phoneNumber = phone;
        created.append(h);
        co_return h;
    }
};

HotelData hotel(const char* name, std::optional<QString> location)
{
    HotelData h;
    h.id = QString::fromUtf8(name);
    h.name = QString::fromUtf8(name);
    h.location = location;
    return h;
}

TEST_F(GlobalSearchTest, a_hotel_without_location_is_found_by_name_only_and_reads_kein_standort)
{
    FakeHotels hotels;
    const QList<HotelData> list{hotel("Hotel Am Bahnhof", std::nullopt),
                                hotel("Gasthof Krone", QStringLiteral("Bahnhofstraße 3, Fulda"))};
    auto running = start(GS::searchHotel(list, &page, history.get(), hotels));
    GenericSearchPanel* p = panel();
    type(p, QStringLiteral("bahnhof"));
    EXPECT_EQ(titles(p), (QStringList{"Hotel Am Bahnhof", "Gasthof Krone"}));
    EXPECT_EQ(subtitles(p), (QStringList{"Kein Standort", "Bahnhofstraße 3, Fulda"}));
    type(p, QStringLiteral("fulda"));
    EXPECT_EQ(titles(p), QStringList{"Gasthof Krone"});
    p->tapRow(0);
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    EXPECT_EQ(running->result->name, QStringLiteral("Gasthof Krone"));
}

TEST_F(GlobalSearchTest, a_new_hotel_needs_a_valid_or_empty_mail_and_is_created_in_the_directory)
{
    FakeHotels hotels;
    auto running = start(GS::searchHotel({}, &page, history.get(), hotels));
    GenericSearchPanel* p = panel();
    type(p, QStringLiteral("Hotel Post"));
    p->addRecordButton()->click();
    auto* form = details<HotelDetailsDialog>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->nameField()->text(), QStringLiteral("Hotel Post"));
    EXPECT_EQ(form->saveButton()->objectName(), QStringLiteral("globalSearch.hotel.save"));
    form->emailField()->edit()->setText(QStringLiteral("keine-adresse"));
    form->saveButton()->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->emailField()->errorLabel()->isVisible());
    EXPECT_TRUE(hotels.created.isEmpty());
    form->emailField()->edit()->setText(QString());
    form->locationField()->edit()->setText(QStringLiteral("  "));
    form->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    ASSERT_EQ(hotels.created.size(), 1);
    EXPECT_FALSE(hotels.created.first().email.has_value()) << "an empty address is stored as none";
    EXPECT_FALSE(hotels.created.first().location.has_value());
    EXPECT_EQ(running->result->id, QStringLiteral("h1"));
    EXPECT_EQ(snack(), QStringLiteral("Neues Hotel gespeichert."));
}

// ---- contact persons --------------------------------------------------------

TEST_F(GlobalSearchTest, contact_persons_show_their_phone_and_a_new_one_keeps_its_mail)
{
    const QList<ContactPersonItem> persons{{QStringLiteral("Jörg Weber"), QString(), QStringLiteral("EVU"), {}},
                                           {QStringLiteral("Lena Fuchs"), QStringLiteral("0170 222"),
                                            QStringLiteral("Mitarbeiter"), {}}};
    auto running = start(GS::searchContactPerson(persons, &page, history.get()));
    GenericSearchPanel* p = panel();
    type(p, QStringLiteral("Jörg"));
    EXPECT_EQ(subtitles(p), QStringList{"Keine Tel."});
    type(p, QStringLiteral("0170"));
    EXPECT_EQ(subtitles(p), QStringList{"0170 222"});
    type(p, QStringLiteral("Peter Neu"));
    p->addButton()->click();
    auto* form = details<ContactDetailsDialog>();
    ASSERT_TRUE(form);
    form->phoneField()->edit()->setText(QStringLiteral(" 0160 1 "));
    form->emailField()->edit()->setText(QStringLiteral(" peter@neu.de "));
    form->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    ASSERT_TRUE(running->result.has_value());
    EXPECT_EQ(*running->result, (ContactPersonItem{QStringLiteral("Peter Neu"), QStringLiteral("0160 1"),
                                                   QStringLiteral("Manuell"), QStringLiteral("peter@neu.de")}));
    EXPECT_EQ(snack(), QStringLiteral("Kontakt übernommen."));
}

TEST_F(GlobalSearchTest, the_paste_button_replaces_the_field_with_the_clipboard)
{
    PasteField field(QStringLiteral("Name"));
    field.edit()->setText(QStringLiteral("alt"));
    QGuiApplication::clipboard()->setText(QString());
    field.pasteButton()->click();
    EXPECT_EQ(field.text(), QStringLiteral("alt")) << "an empty clipboard changes nothing";
    QGuiApplication::clipboard()->setText(QStringLiteral("DB Cargo AG"));
    field.pasteButton()->click();
    EXPECT_EQ(field.text(), QStringLiteral("DB Cargo AG"));
    EXPECT_EQ(field.pasteButton()->toolTip(), QStringLiteral("Einfügen"));
}

TEST(SourceBadgeTest, labels_by_source)
{
    EXPECT_EQ(GS::sourceBadge(QStringLiteral("Cloud (EVU)"))->text(), QStringLiteral("Cloud"));
    EXPECT_EQ(GS::sourceBadge(QStringLiteral("Lokal"))->text(), QStringLiteral("Lokal"));
    EXPECT_EQ(GS::sourceBadge(QStringLiteral("System"))->text(), QStringLiteral("System"));
}

} // namespace
