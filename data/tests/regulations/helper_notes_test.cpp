#include "regulations/helper_notes.h"

#include "collection/veyl_collections.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace veyl::helper_notes_test {
namespace {

using regulations::HelperNote;
using regulations::HelperNotePdf;
using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;

const QString kNotes = QStringLiteral("notes");
const QString kLogs = QStringLiteral("note_logs");

HelperNote read(const VeylMap& data)
{
    VeylMap withTitle = data;
    if (!withTitle.contains(u"title"))
        withTitle.insert(QStringLiteral("title"), QStringLiteral("Bremsprobe"));
    return helperNoteCodec().read(VeylDocument(kNotes, QStringLiteral("n1"), withTitle));
}

TEST(HelperNoteCodecTest, categories_with_their_older_forms)
{
    EXPECT_EQ(read({{"categories", VeylList{" Bremse ", "", "Wagen"}}}).categories, (QStringList{"Bremse", "Wagen"}));
    EXPECT_EQ(read({{"category", "Bremse"}}).categories, QStringList{"Bremse"});
    EXPECT_EQ(read({{"categories", VeylList{}}}).categories, QStringList{"Allgemein"});
    HelperNote note = read({});
    note.categories.clear();
    EXPECT_EQ(helperNoteCodec().write(note).value(u"categories"), VeylValue(VeylList{"Allgemein"}));
}

TEST(HelperNoteCodecTest, pdfs_with_the_older_address_lists)
{
    const HelperNote old = read({{"pdfUrls", VeylList{"https://files.example/docs/Bremse%20neu.pdf?alt=media&t=1"}},
                                 {"pdfs", VeylList{"https://x/ignored.pdf"}}});
    ASSERT_EQ(old.pdfs.size(), 1);
    EXPECT_EQ(old.pdfs.first().title, QStringLiteral("Bremse%20neu.pdf"));
    EXPECT_EQ(old.pdfs.first().description, QString());
    EXPECT_EQ(read({{"pdfs", VeylList{"https://x/a.pdf"}}}).pdfs.first().title, QStringLiteral("a.pdf"));
    EXPECT_TRUE(read({{"pdfAttachments", VeylList{}}, {"pdfUrls", VeylList{"https://x/a.pdf"}}}).pdfs.isEmpty())
        << "an empty attachment list does not look at the older keys";

    const HelperNote current = read({{"pdfAttachments", VeylList{VeylMap{{"url", " "}, {"title", "leer"}},
                                                                 VeylMap{{"url", "https://x/b.pdf"}, {"title", "B"}},
                                                                 "kein Eintrag"}}});
    ASSERT_EQ(current.pdfs.size(), 1);
    EXPECT_EQ(current.pdfs.first(), (HelperNotePdf{"https://x/b.pdf", "B", "", ""}));
}

TEST(HelperNoteCodecTest, writing_marks_nothing_as_predefined_and_stamps_the_time)
{
    HelperNote note = read({{"isVerified", "ja"}, {"userId", "u2"}});
    EXPECT_TRUE(note.isVerified);
    EXPECT_EQ(note.userId, QStringLiteral("u2"));
    note.pdfs = {HelperNotePdf{"https://x/b.pdf", "B", "d", "toc"}};
    const VeylMap map = helperNoteCodec().write(note);
    EXPECT_EQ(map.value(u"isPredefined"), VeylValue(false));
    EXPECT_TRUE(map.value(u"timestamp").isServerTime());
    EXPECT_FALSE(map.contains(u"userId")) << "the author guard writes the author";
    EXPECT_EQ(HelperNotePdfFields::readAll({map.value(u"pdfAttachments").toList().front().toMap()}), note.pdfs);
}

TEST(HelperNoteCodecTest, activity_entries_need_a_known_action)
{
    for (const char* code : {"create", "create_bulk", "update", "delete", "verify", "unverify"})
        EXPECT_EQ(storedCode(*helperNoteActionFromCode(QString::fromLatin1(code))), QString::fromLatin1(code));
    EXPECT_FALSE(helperNoteActionFromCode(QStringLiteral("Delete")));
    EXPECT_THROW(helperNoteActivityCodec().read(VeylDocument(kLogs, "l1", {{"action", "loeschen"}})), VeylFieldError);
    EXPECT_THROW(helperNoteActivityCodec().read(VeylDocument(kLogs, "l1", {})), VeylFieldError);
}

TEST(HelperCategoryPdfsTest, ids_of_categories)
{
    EXPECT_EQ(HelperCategoryPdfs::idFor(QStringLiteral("Bremse / Wagen")), QStringLiteral("bremse___wagen"));
    const HelperCategoryPdfs assignment{QStringLiteral("Bremse"), {HelperNotePdf{"https://x/a.pdf", "A", "", ""}}};
    const VeylMap map = helperCategoryPdfsCodec().write(assignment);
    EXPECT_TRUE(map.value(u"updatedAt").isServerTime());
    EXPECT_EQ(helperCategoryPdfsCodec().read(VeylDocument("p", "bremse", map)), assignment);
    EXPECT_EQ(helperCategoryPdfsCodec().idOf(assignment), QStringLiteral("bremse"));
}

class HelperNoteRepositoryTest : public ::testing::TestWithParam<StoreKind> {
protected:
    HelperNoteRepository repository(const VeylSessionSource& sessions)
    {
        return HelperNoteRepository(&under->store(), &sessions, [this](const VeylDocument& document, const VeylFieldError&) {
            unreadable.append(document.id());
        });
    }
    static HelperNote note(const char* id, const char* title, bool verified = false)
    {
        HelperNote n;
        n.id = QString::fromLatin1(id);
        n.title = QString::fromLatin1(title);
        n.isVerified = verified;
        return n;
    }
    // The logged actions in store order.
    QStringList loggedActions()
    {
        QStringList actions;
        for (const VeylDocument& document : under->peekAll(kLogs))
            actions.append(document.data().value(u"action").toText() + u':' + document.data().value(u"noteTitle").toText()
                           + u':' + document.data().value(u"userId").toText());
        actions.sort();
        return actions;
    }

    std::unique_ptr<StoreUnderTest> under = GetParam().make();
    FixedSession field{sessionOf("t1", "u1", {VeylRole::kastelor})};
    FixedSession otherField{sessionOf("t1", "u2", {VeylRole::driver})};
    FixedSession admin{sessionOf("t1", "a1", {VeylRole::admin})};
    FixedSession dispatcher{sessionOf("t1", "d1", {VeylRole::dispatcher})};
    QStringList unreadable;
};

TEST_P(HelperNoteRepositoryTest, only_maintainers_keep_the_verified_mark)
{
    HelperNoteRepository byField = repository(field);
    EXPECT_EQ(runTask(byField.record(note("n1", "Bremsprobe", true), HelperNoteAction::create)), QStringLiteral("n1"));
    const VeylMap stored = under->peek(kNotes, QStringLiteral("n1"))->data();
    EXPECT_EQ(stored.value(u"isVerified"), VeylValue(false));
    EXPECT_EQ(stored.value(u"userId"), VeylValue("u1"));
    EXPECT_EQ(stored.value(u"tenantId"), VeylValue("t1"));

    HelperNoteRepository byAdmin = repository(admin);
    runTask(byAdmin.record(note("n1", "Bremsprobe", true), HelperNoteAction::update));
    const VeylMap edited = under->peek(kNotes, QStringLiteral("n1"))->data();
    EXPECT_EQ(edited.value(u"isVerified"), VeylValue(true));
    EXPECT_EQ(edited.value(u"userId"), VeylValue("u1")) << "the author stays";
    EXPECT_EQ(loggedActions(), (QStringList{"create:Bremsprobe:u1", "update:Bremsprobe:a1"}));
}

TEST_P(HelperNoteRepositoryTest, another_field_user_may_neither_change_nor_delete_a_note)
{
    HelperNoteRepository byField = repository(field);
    runTask(byField.record(note("n1", "Bremsprobe"), HelperNoteAction::create));
    HelperNoteRepository byOther = repository(otherField);
    EXPECT_TRUE(byField.mayEdit(*runTask(byField.byId(QStringLiteral("n1")))));
    EXPECT_FALSE(byOther.mayEdit(*runTask(byOther.byId(QStringLiteral("n1")))));
    EXPECT_FALSE(byOther.mayEdit(note("", "neu")));
    for (const std::function<void()>& attempt :
         {std::function<void()>([&] { runTask(byOther.record(note("n1", "Anders"), HelperNoteAction::update)); }),
          std::function<void()>([&] { runTask(byOther.remove(QStringLiteral("n1"))); })}) {
        try {
            attempt();
            ADD_FAILURE() << "no refusal";
        } catch (const VeylWriteDenied& denied) {
            EXPECT_EQ(denied.reason(), VeylWriteDenialReason::notAuthor);
        }
    }
    EXPECT_EQ(under->peek(kNotes, QStringLiteral("n1"))->data().value(u"title"), VeylValue("Bremsprobe"));
    EXPECT_TRUE(runTask(byField.remove(QStringLiteral("n1"))));
    EXPECT_EQ(loggedActions(), (QStringList{"create:Bremsprobe:u1", "delete:Bremsprobe:u1"}));
}

TEST_P(HelperNoteRepositoryTest, removing_a_missing_note_logs_nothing)
{
    HelperNoteRepository byAdmin = repository(admin);
    EXPECT_FALSE(runTask(byAdmin.remove(QStringLiteral("fehlt"))));
    EXPECT_TRUE(under->peekAll(kLogs).isEmpty());
}

TEST_P(HelperNoteRepositoryTest, verifying_sets_only_the_mark_and_needs_a_maintainer)
{
    under->seed(kNotes, QStringLiteral("n1"),
                {{"tenantId", "t1"}, {"title", "Bremsprobe"}, {"userId", "u1"}, {"content", "Text"}, {"isVerified", false}});
    HelperNoteRepository byField = repository(field);
    EXPECT_FALSE(byField.mayVerify());
    try {
        runTask(byField.verify(QStringLiteral("n1")));
        FAIL() << "no refusal";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::missingRole);
    }
    HelperNoteRepository byDispatcher = repository(dispatcher);
    EXPECT_TRUE(runTask(byDispatcher.verify(QStringLiteral("n1"))));
    EXPECT_FALSE(runTask(byDispatcher.verify(QStringLiteral("fehlt"))));
    EXPECT_EQ(under->peek(kNotes, QStringLiteral("n1"))->data(),
              (VeylMap{{"tenantId", "t1"}, {"title", "Bremsprobe"}, {"userId", "u1"}, {"content", "Text"},
                       {"isVerified", true}}));
    EXPECT_EQ(loggedActions(), QStringList{"verify:Bremsprobe:d1"});
}

TEST_P(HelperNoteRepositoryTest, the_activity_log_shows_the_100_latest_known_entries)
{
    for (int i = 0; i < 150; ++i)
        under->seed(kLogs, QStringLiteral("l%1").arg(i, 3, 10, QLatin1Char('0')),
                    {{"tenantId", "t1"}, {"noteId", "n"}, {"action", "update"},
                     {"timestamp", DateTime::local(2026, 1, 1).add(std::chrono::minutes(i))}});
    under->seed(kLogs, QStringLiteral("unknown"), {{"tenantId", "t1"}, {"action", "archive"},
                                                   {"timestamp", DateTime::local(2027, 1, 1)}});
    under->seed(kLogs, QStringLiteral("foreign"), {{"tenantId", "t2"}, {"action", "update"},
                                                   {"timestamp", DateTime::local(2027, 1, 1)}});
    HelperNoteRepository byAdmin = repository(admin);
    const QList<HelperNoteActivity> entries = runTask(byAdmin.activities());
    ASSERT_EQ(entries.size(), 100);
    EXPECT_EQ(entries.first().id, QStringLiteral("l149"));
    EXPECT_EQ(entries.last().id, QStringLiteral("l050"));
    EXPECT_EQ(entries.first().action, HelperNoteAction::update);
}

TEST_P(HelperNoteRepositoryTest, notes_by_title_capitals_first_and_unreadable_ones_reported)
{
    for (const char* title : {"bremse", "Zug", "achse", "Achse"})
        under->seed(kNotes, QString::fromLatin1(title) + u'1', {{"tenantId", "t1"}, {"title", title}});
    under->seed(kNotes, QStringLiteral("ohne"), {{"tenantId", "t1"}, {"title", " "}});
    HelperNoteRepository byField = repository(field);
    QStringList titles;
    VeylSubscription subscription = byField.watchByTitle().listen([&](const QList<HelperNote>& notes) {
        titles.clear();
        for (const HelperNote& note : notes)
            titles.append(note.title);
    });
    ASSERT_TRUE(testing::waitUntil([&] { return !titles.isEmpty(); }));
    EXPECT_EQ(titles, (QStringList{"Achse", "Zug", "achse", "bremse"}));
    EXPECT_TRUE(unreadable.contains(QStringLiteral("ohne")));
}

INSTANTIATE_TEST_SUITE_P(Stores, HelperNoteRepositoryTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace
} // namespace veyl::helper_notes_test
