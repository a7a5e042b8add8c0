// Shift papers: upload checks and roll-back, reads, the guard, moves, dates.
#include "shift_documents/shift_document_repository.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"

#include "memory_file_store.h"
#include "store_suite.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

namespace veyl::shift_documents::shift_document_repository_test {
namespace {

using veyl::testing::isError;
using veyl::testing::MemoryFileStore;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::StreamProbe;

const QString kPath = QStringLiteral("tenants/t1/shift_documents");
// The ids a source of zero bytes draws.
const QString kFirstId(20, u'A');

QByteArray pdf() { return QByteArray("%PDF-1.7\n") + QByteArray(100, 'x'); }
QByteArray png() { return QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, 'x'); }

VeylMap storedPaper(const char* user, const char* day, std::optional<int> index, const char* file = "plan.pdf")
{
    VeylMap map{{QStringLiteral("userId"), user},
                {QStringLiteral("dayKey"), day},
                {QStringLiteral("fileName"), file},
                {QStringLiteral("contentType"), "application/pdf"},
                {QStringLiteral("sizeBytes"), 10},
                {QStringLiteral("deleteAfter"), DateTime::utc(2027, 3, 5)},
                {QStringLiteral("pending"), false}};
    if (index)
        map.insert(QStringLiteral("shiftIndex"), *index);
    return map;
}

class ShiftDocumentRepositoryTest : public veyl::testing::StoreSuite {
protected:
    VeylMap paper(const char* id) { return fieldsOf(kPath, QString::fromLatin1(id)); }
    void put(const char* id, const VeylMap& map) { seed(kPath, QString::fromLatin1(id), map); }
    QSet<QString> idsOf(const QList<ShiftDocument>& list)
    {
        QSet<QString> ids;
        for (const ShiftDocument& p : list)
            ids.insert(p.id);
        return ids;
    }

    MemoryFileStore files;
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    FixedSession employee{sessionOf("t1", "u1", {VeylRole::driver})};
    FixedSession colleague{sessionOf("t1", "u2", {VeylRole::driver})};
    ShiftDocumentRepository office{store(), dispatcher, files, [] { return quint8(0); }};
    ShiftDocumentRepository mine{store(), employee, files};
    ShiftDocumentRepository theirs{store(), colleague, files};
};

TEST_P(ShiftDocumentRepositoryTest, refused_uploads_write_nothing)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* dayKey;
        const char* fileName;
        std::optional<int> index;
        const char* user;
    };
    const Case cases[] = {
        {"shift_index_10", pdf(), "20260305", "plan.pdf", 10, "u1"},
        {"shift_index_minus_1", pdf(), "20260305", "plan.pdf", -1, "u1"},
        {"empty_file", QByteArray(), "20260305", "plan.pdf", 0, "u1"},
        {"one_byte_over_20_mib", QByteArray("%PDF") + QByteArray(20971520 - 3, 'x'), "20260305", "plan.pdf", 0, "u1"},
        {"png_named_pdf", png(), "20260305", "plan.pdf", 0, "u1"},
        {"30_february", pdf(), "20260230", "plan.pdf", 0, "u1"},
        {"user_with_slash", pdf(), "20260305", "plan.pdf", 0, "u/1"},
        {"no_user", pdf(), "20260305", "plan.pdf", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_ANY_THROW(runTask(office.upload(c.bytes, QString::fromLatin1(c.dayKey), QString::fromLatin1(c.fileName),
                                               c.index, std::nullopt, std::nullopt, QString::fromLatin1(c.user))))
            << c.name;
    }
    EXPECT_THROW(runTask(mine.upload(pdf(), QStringLiteral("20260305"), QStringLiteral("plan.pdf"), 0, std::nullopt,
                                     std::nullopt, QStringLiteral("u1"))),
                 VeylWriteDenied);
    EXPECT_TRUE(under().peekAll(kPath).isEmpty());
    EXPECT_TRUE(files.files.isEmpty());
}

TEST_P(ShiftDocumentRepositoryTest, the_check_names_the_problem_and_the_day_key_its_rule)
{
    const auto problemOf = [&](QByteArray bytes, const char* name) {
        try {
            runTask(office.upload(bytes, QStringLiteral("20260305"), QString::fromLatin1(name), 0, std::nullopt,
                                  std::nullopt, QStringLiteral("u1")));
        } catch (const ShiftDocumentRejected& rejected) {
            return rejected.toString();
        }
        return QString();
    };
    EXPECT_EQ(problemOf(QByteArray(), "plan.pdf"), QStringLiteral("ShiftDocumentRejected(empty)"));
    EXPECT_EQ(problemOf(QByteArray("%PDF") + QByteArray(20971520 - 3, 'x'), "plan.pdf"),
              QStringLiteral("ShiftDocumentRejected(tooLarge)"));
    EXPECT_EQ(problemOf(png(), "plan.pdf"), QStringLiteral("ShiftDocumentRejected(unsupportedType)"));
    try {
        runTask(office.upload(pdf(), QStringLiteral("20260230"), QStringLiteral("plan.pdf"), 0, std::nullopt,
                              std::nullopt, QStringLiteral("u1")));
        FAIL() << "stored";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.name(), QStringLiteral("dayKey"));
        EXPECT_EQ(error.message(), QStringLiteral("kein Tag JJJJMMTT"));
    }
}

TEST_P(ShiftDocumentRepositoryTest, an_upload_stores_the_file_and_the_record_in_place)
{
    const ShiftDocument made = runTask(office.upload(pdf(), QStringLiteral("20260305"), QStringLiteral("Fahrplan.pdf"), 1,
                                                     QStringLiteral("  Frühschicht  "), QStringLiteral(""),
                                                     QStringLiteral("u1")));
    EXPECT_EQ(made.id, kFirstId);
    EXPECT_EQ(made.shiftLabel, QStringLiteral("Frühschicht"));
    EXPECT_FALSE(made.trainRunId);
    EXPECT_FALSE(made.pending);
    EXPECT_EQ(made.sizeBytes, pdf().size());
    const QString path = QStringLiteral("tenants/t1/shift_documents/") + kFirstId + QStringLiteral("/Fahrplan.pdf");
    EXPECT_EQ(files.files.value(path), pdf());
    EXPECT_EQ(office.storagePathOf(kFirstId, QStringLiteral("Fahrplan.pdf")), path);

    const VeylMap stored = paper(kFirstId.toLatin1().constData());
    EXPECT_EQ(stored.value(QStringLiteral("pending")), VeylValue(false));
    EXPECT_EQ(stored.value(QStringLiteral("storagePath")), VeylValue(path));
    EXPECT_EQ(stored.value(QStringLiteral("uploadedBy")), VeylValue("disp"));
    EXPECT_EQ(stored.value(QStringLiteral("contentType")), VeylValue("application/pdf"));
    EXPECT_EQ(stored.value(QStringLiteral("shiftIndex")), VeylValue(1));
    EXPECT_TRUE(stored.value(QStringLiteral("uploadedAt")).isTimestamp());
    EXPECT_EQ(stored.value(QStringLiteral("deleteAfter")).toTimestamp()->toUtc(), DateTime::utc(2027, 3, 5));
    EXPECT_FALSE(stored.contains(QStringLiteral("trainRunId")));
}

TEST_P(ShiftDocumentRepositoryTest, a_failed_file_upload_leaves_neither_record_nor_file)
{
    files.failingPaths.insert(QStringLiteral("tenants/t1/shift_documents/") + kFirstId + QStringLiteral("/plan.pdf"));
    EXPECT_THROW(runTask(office.upload(pdf(), QStringLiteral("20260305"), QStringLiteral("plan.pdf"), 0, std::nullopt,
                                       std::nullopt, QStringLiteral("u1"))),
                 StateError);
    EXPECT_TRUE(under().peekAll(kPath).isEmpty());
    EXPECT_TRUE(files.files.isEmpty());
}

TEST_P(ShiftDocumentRepositoryTest, mark_seen_is_the_recipients_and_only_once)
{
    put("p", storedPaper("u1", "20260305", 0));
    VeylMap pending = storedPaper("u1", "20260305", 1);
    pending.insert(QStringLiteral("pending"), true);
    put("pending", pending);
    EXPECT_FALSE(runTask(office.markSeen(QStringLiteral("p"))));
    EXPECT_FALSE(paper("p").contains(QStringLiteral("readAt")));
    EXPECT_FALSE(runTask(theirs.markSeen(QStringLiteral("p"))));
    EXPECT_TRUE(runTask(mine.markSeen(QStringLiteral("p"))));
    const VeylValue first = paper("p").value(QStringLiteral("readAt"));
    EXPECT_TRUE(first.isTimestamp());
    EXPECT_FALSE(runTask(mine.markSeen(QStringLiteral("p"))));
    EXPECT_EQ(paper("p").value(QStringLiteral("readAt")), first);
    EXPECT_FALSE(runTask(mine.markSeen(QStringLiteral("pending"))));
    EXPECT_FALSE(runTask(mine.markSeen(QString())));
    EXPECT_FALSE(runTask(mine.markSeen(QStringLiteral("a/b"))));
    EXPECT_FALSE(runTask(mine.markSeen(QStringLiteral("missing"))));
}

TEST_P(ShiftDocumentRepositoryTest, a_day_lists_its_papers_in_order_for_the_recipient_and_the_office)
{
    VeylMap late = storedPaper("u1", "20260305", 0, "b.pdf");
    late.insert(QStringLiteral("uploadedAt"), DateTime::utc(2026, 3, 4, 12));
    put("late", late);
    VeylMap early = storedPaper("u1", "20260305", 0, "z.pdf");
    early.insert(QStringLiteral("uploadedAt"), DateTime::utc(2026, 3, 4, 8));
    put("early", early);
    put("undated", storedPaper("u1", "20260305", 0, "a.pdf"));
    put("run", storedPaper("u1", "20260305", std::nullopt));
    VeylMap pending = storedPaper("u1", "20260305", 0);
    pending.insert(QStringLiteral("pending"), true);
    put("pending", pending);
    put("other", storedPaper("u2", "20260305", 0));
    VeylMap broken = storedPaper("u1", "20260305", 0);
    broken.insert(QStringLiteral("contentType"), "text/plain");
    put("broken", broken);

    StreamProbe<QList<ShiftDocument>> own(mine.watchDay(QStringLiteral("u1"), QStringLiteral("20260305")));
    ASSERT_TRUE(own.waitForValues(1));
    QStringList order;
    for (const ShiftDocument& p : own.values.back())
        order.append(p.id);
    EXPECT_EQ(order, (QStringList{QStringLiteral("early"), QStringLiteral("late"), QStringLiteral("undated"),
                                  QStringLiteral("run")}));
    EXPECT_EQ(mine.unreadableCount(), 1);

    StreamProbe<QList<ShiftDocument>> withPending(
        office.watchDay(QStringLiteral("u1"), QStringLiteral("20260305"), true));
    ASSERT_TRUE(withPending.waitForValues(1));
    EXPECT_TRUE(idsOf(withPending.values.back()).contains(QStringLiteral("pending")));

    StreamProbe<QList<ShiftDocument>> foreign(theirs.watchDay(QStringLiteral("u1"), QStringLiteral("20260305")));
    ASSERT_TRUE(foreign.waitForError());
    EXPECT_TRUE(isError<VeylReadDenied>(foreign.errors.front()));
    StreamProbe<QList<ShiftDocument>> run(mine.watchTrainRun(QStringLiteral("r1")));
    ASSERT_TRUE(run.waitForError());
    EXPECT_TRUE(isError<VeylReadDenied>(run.errors.front()));
}

TEST_P(ShiftDocumentRepositoryTest, days_with_papers_and_unread_days)
{
    put("a", storedPaper("u1", "20260301", 0));
    VeylMap seen = storedPaper("u1", "20260302", 0);
    seen.insert(QStringLiteral("readAt"), DateTime::utc(2026, 3, 2, 6));
    put("seen", seen);
    VeylMap pending = storedPaper("u2", "20260303", 0);
    pending.insert(QStringLiteral("pending"), true);
    put("pending", pending);
    put("b", storedPaper("u2", "20260304", 0));
    put("later", storedPaper("u1", "20260401", 0));

    const QMap<QString, QSet<QString>> all
        = runTask(office.dayKeysOfAll(DateTime::local(2026, 3, 1), DateTime::local(2026, 3, 31)));
    EXPECT_EQ(all.value(QStringLiteral("u1")), (QSet<QString>{QStringLiteral("20260301"), QStringLiteral("20260302")}));
    EXPECT_EQ(all.value(QStringLiteral("u2")), QSet<QString>{QStringLiteral("20260304")});
    EXPECT_THROW(runTask(mine.dayKeysOfAll(DateTime::local(2026, 3, 1), DateTime::local(2026, 3, 31))), VeylReadDenied);

    StreamProbe<QSet<QString>> unread(
        mine.watchDaysWithUnread(QStringLiteral("u1"), DateTime::local(2026, 3, 1), DateTime::local(2026, 3, 31)));
    ASSERT_TRUE(unread.waitForValues(1));
    EXPECT_EQ(unread.values.back(), QSet<QString>{QStringLiteral("20260301")});
    StreamProbe<QSet<QString>> backwards(
        mine.watchDaysWithUnread(QStringLiteral("u1"), DateTime::local(2026, 3, 31), DateTime::local(2026, 3, 1)));
    ASSERT_TRUE(backwards.waitForValues(1));
    EXPECT_TRUE(backwards.values.back().isEmpty());
}

TEST_P(ShiftDocumentRepositoryTest, the_file_opens_for_its_recipient_and_the_office_only)
{
    const ShiftDocument made = runTask(office.upload(pdf(), QStringLiteral("20260305"), QStringLiteral("plan.pdf"), 0,
                                                     std::nullopt, std::nullopt, QStringLiteral("u1")));
    EXPECT_EQ(runTask(mine.download(made)), pdf());
    EXPECT_EQ(runTask(office.download(made)), pdf());
    try {
        runTask(theirs.download(made));
        FAIL() << "read";
    } catch (const VeylFileRejected& rejected) {
        EXPECT_EQ(rejected.reason(), VeylFileRejection::notMember);
    }
    EXPECT_FALSE(runTask(mine.admits(VeylFileArea::chats, made.id, employee.requireSession())));
    files.files.clear();
    EXPECT_THROW(runTask(mine.download(made)), ShiftDocumentFileMissing);
}

TEST_P(ShiftDocumentRepositoryTest, a_deletion_whose_file_stays_still_removes_the_record)
{
    const ShiftDocument made = runTask(office.upload(pdf(), QStringLiteral("20260305"), QStringLiteral("plan.pdf"), 0,
                                                     std::nullopt, std::nullopt, QStringLiteral("u1")));
    EXPECT_THROW(runTask(mine.remove(made)), VeylWriteDenied);
    const QString path = office.storagePathOf(made.id, made.fileName);
    files.failingPaths.insert(path);
    runTask(office.remove(made));
    EXPECT_FALSE(peek(kPath, made.id));
    EXPECT_TRUE(files.files.contains(path));
}

TEST_P(ShiftDocumentRepositoryTest, train_run_papers_are_deleted_and_reassigned_together)
{
    VeylMap run = storedPaper("u1", "20260305", std::nullopt);
    run.insert(QStringLiteral("trainRunId"), "r1");
    run.insert(QStringLiteral("readAt"), DateTime::utc(2026, 3, 5));
    put("r1a", run);
    put("r1b", run);
    VeylMap there = run;
    there.insert(QStringLiteral("userId"), "u2");
    there.insert(QStringLiteral("dayKey"), "20260306");
    put("r1c", there);
    VeylMap other = run;
    other.insert(QStringLiteral("trainRunId"), "r2");
    put("r2", other);

    EXPECT_TRUE(runTask(office.trainRunHasDocuments(QStringLiteral("r1"))));
    EXPECT_EQ(runTask(office.reassignTrainRun(QStringLiteral("r1"), QStringLiteral("20260306"), QStringLiteral("u2"))), 2);
    const VeylMap moved = paper("r1a");
    EXPECT_EQ(moved.value(QStringLiteral("userId")), VeylValue("u2"));
    EXPECT_EQ(moved.value(QStringLiteral("dayKey")), VeylValue("20260306"));
    EXPECT_FALSE(moved.contains(QStringLiteral("readAt")));
    EXPECT_EQ(moved.value(QStringLiteral("deleteAfter")).toTimestamp()->toUtc(), DateTime::utc(2027, 3, 6));

    EXPECT_EQ(runTask(office.deleteForTrainRun(QStringLiteral("r1"))), 3);
    EXPECT_FALSE(runTask(office.trainRunHasDocuments(QStringLiteral("r1"))));
    EXPECT_TRUE(peek(kPath, QStringLiteral("r2")));
    EXPECT_THROW(runTask(mine.deleteForTrainRun(QStringLiteral("r2"))), VeylWriteDenied);
}

TEST_P(ShiftDocumentRepositoryTest, moving_a_shift_takes_its_papers_and_moves_later_shifts_up)
{
    put("s0", storedPaper("u1", "20260305", 0));
    VeylMap first = storedPaper("u1", "20260305", 1);
    first.insert(QStringLiteral("readAt"), DateTime::utc(2026, 3, 5));
    first.insert(QStringLiteral("shiftLabel"), "06:00 · Früh");
    put("s1", first);
    put("s2", storedPaper("u1", "20260305", 2));
    VeylMap run = storedPaper("u1", "20260305", 1);
    run.insert(QStringLiteral("trainRunId"), "r1");
    put("run", run);
    put("loose", storedPaper("u1", "20260305", std::nullopt));

    // A label that is not the shift's keeps its paper where it is.
    const QStringList otherLabels{QStringLiteral("x"), QStringLiteral("Spät")};
    EXPECT_TRUE(runTask(office.moveShift(QStringLiteral("20260305"), 1, otherLabels, QStringLiteral("u1"),
                                         QStringLiteral("20260307"), 0, QStringLiteral("u2")))
                    .isEmpty());
    EXPECT_EQ(paper("s2").value(QStringLiteral("shiftIndex")), VeylValue(1));
    put("s2", storedPaper("u1", "20260305", 2));

    const QStringList labels{QStringLiteral("x"), QStringLiteral("06:00 · Früh")};
    const QSet<QString> moved = runTask(office.moveShift(QStringLiteral("20260305"), 1, labels, QStringLiteral("u1"),
                                                         QStringLiteral("20260307"), 3, QStringLiteral("u2")));
    EXPECT_EQ(moved, QSet<QString>{QStringLiteral("s1")});
    const VeylMap s1 = paper("s1");
    EXPECT_EQ(s1.value(QStringLiteral("userId")), VeylValue("u2"));
    EXPECT_EQ(s1.value(QStringLiteral("dayKey")), VeylValue("20260307"));
    EXPECT_EQ(s1.value(QStringLiteral("shiftIndex")), VeylValue(3));
    EXPECT_FALSE(s1.contains(QStringLiteral("readAt")));
    EXPECT_EQ(paper("s0").value(QStringLiteral("shiftIndex")), VeylValue(0));
    EXPECT_EQ(paper("s2").value(QStringLiteral("shiftIndex")), VeylValue(1));
    EXPECT_EQ(paper("run").value(QStringLiteral("userId")), VeylValue("u1"));
    EXPECT_FALSE(paper("loose").contains(QStringLiteral("shiftIndex")));

    // The second call of a swap skips what the first one moved.
    EXPECT_TRUE(runTask(office.moveShift(QStringLiteral("20260307"), 3, std::nullopt, QStringLiteral("u2"),
                                         QStringLiteral("20260305"), 1, QStringLiteral("u1"), moved))
                    .isEmpty());
    EXPECT_THROW(runTask(office.moveShift(QStringLiteral("20260305"), 0, std::nullopt, QStringLiteral("u1"),
                                          QStringLiteral("20260307"), 10, QStringLiteral("u2"))),
                 ArgumentError);
}

INSTANTIATE_TEST_SUITE_P(Stores, ShiftDocumentRepositoryTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

TEST(ShiftDocumentDatesTest, twelve_months_after_the_day_at_most_to_the_months_end)
{
    EXPECT_EQ(ShiftDocumentRepository::deleteAfterFor(QStringLiteral("20250131")), DateTime::utc(2026, 1, 31));
    EXPECT_EQ(ShiftDocumentRepository::deleteAfterFor(QStringLiteral("20240229")), DateTime::utc(2025, 2, 28));
    EXPECT_THROW(ShiftDocumentRepository::deleteAfterFor(QStringLiteral("20260230")), ArgumentError);
}

TEST(ShiftDocumentIdsTest, twenty_letters_and_digits_drawn_evenly)
{
    veyl::testing::TenantTestStore store;
    MemoryFileStore files;
    FixedSession nobody{std::nullopt};
    quint8 next = 246;
    ShiftDocumentRepository repository(store, nobody, files, [&] { return next++; });
    // 246 and 247 give "8" and "9"; 248 to 255 are drawn again; 0 gives "A".
    const QString id = repository.newId();
    EXPECT_EQ(id.size(), 20);
    EXPECT_EQ(id.left(3), QStringLiteral("89A"));
    EXPECT_FALSE(repository.mayManage());
}

TEST(ShiftDocumentDaysTest, from_after_to_reads_nothing)
{
    veyl::testing::TenantTestStore store;
    MemoryFileStore files;
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    ShiftDocumentRepository repository(store, dispatcher, files);
    EXPECT_TRUE(runTask(repository.dayKeysOfAll(DateTime::local(2026, 3, 31), DateTime::local(2026, 3, 1))).isEmpty());
    EXPECT_EQ(store.fetches, 0);
}

// A store whose second write fails: the second step of an upload (papers
// are written in checked transactions, the record first).
class FailingUpdateStore : public veyl::testing::TenantTestStore {
public:
    FailingUpdateStore() { failSetNumber = 2; }
};

TEST(ShiftDocumentUploadTest, a_failure_after_the_file_is_in_place_removes_file_and_record)
{
    FailingUpdateStore store;
    MemoryFileStore files;
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    ShiftDocumentRepository repository(store, dispatcher, files);
    EXPECT_THROW(runTask(repository.upload(pdf(), QStringLiteral("20260305"), QStringLiteral("plan.pdf"), 0,
                                           std::nullopt, std::nullopt, QStringLiteral("u1"))),
                 StateError);
    EXPECT_TRUE(files.files.isEmpty());
    EXPECT_EQ(files.calls.filter(QStringLiteral("delete ")).size(), 1);
    EXPECT_TRUE(runTask(store.fetch(VeylQuery::of(collections::shiftDocuments, dispatcher.requireSession()))).isEmpty());
}

} // namespace
} // namespace veyl::shift_documents::shift_document_repository_test
