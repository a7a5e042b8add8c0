#include "retention/retention_sweep.h"

#include "interfering_store.h"
#include "memory_file_store.h"
#include "run_task.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace veyl::retention_sweep_test {
namespace {

using namespace std::chrono_literals;
using testing::InterferingStore;
using testing::MemoryFileStore;
using testing::runTask;
using testing::StoreKind;
using testing::StoreUnderTest;
using testing::waitUntil;

const QString kSwaps = QStringLiteral("tenants/t1/shift_swaps");
const QString kPapers = QStringLiteral("tenants/t1/shift_documents");
const QString kDetailsOfT2 = QStringLiteral("tenants/t2/shift_swap_details");
const QString kEventsOfU1 = QStringLiteral("users/u1/calendar_events");
const QString kCounters = QStringLiteral("chat_kontingent");
const QString kPaperFile = QStringLiteral("tenants/t1/shift_documents/p1/plan.pdf");
const QString kKeptPaperFile = QStringLiteral("tenants/t1/shift_documents/p2/plan.pdf");

class RetentionSweepTest : public ::testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<StoreUnderTest> under = GetParam().make();
    MemoryFileStore files;
    DateTime now = DateTime::utc(2026, 3, 10, 12);

    RetentionSweep sweep(int batchSize = RetentionSweep::kBatchSize)
    {
        return RetentionSweep(
            &under->store(), &files, [this] { return now; }, batchSize);
    }

    bool stored(const QString& path, const char* id) { return under->peek(path, QString::fromUtf8(id)).has_value(); }

    void seedStaff()
    {
        under->seed(QStringLiteral("tenants"), QStringLiteral("t1"), {{"name", "Nord"}});
        under->seed(QStringLiteral("users"), QStringLiteral("u1"), {{"tenantId", "t1"}});
        // A tenant only an account names, through the older field.
        under->seed(QStringLiteral("users"), QStringLiteral("u2"), {{"customerId", "t2"}});
    }
};

TEST_P(RetentionSweepTest, removes_what_is_past_its_date_with_its_file_and_nothing_else)
{
    seedStaff();
    under->seed(kSwaps, QStringLiteral("due"), {{"dayKey", "20260308"}, {"deleteAfter", now.add(-1ms)}});
    under->seed(kSwaps, QStringLiteral("later"), {{"dayKey", "20260311"}, {"deleteAfter", now.add(24h)}});
    under->seed(kSwaps, QStringLiteral("undated"), {{"dayKey", "20260308"}});
    under->seed(kDetailsOfT2, QStringLiteral("due2"), {{"deleteAfter", DateTime::utc(2025, 12, 1)}});
    under->seed(kPapers, QStringLiteral("p1"),
                {{"fileName", "plan.pdf"}, {"storagePath", kPaperFile}, {"deleteAfter", DateTime::utc(2026, 3, 1)}});
    under->seed(
        kPapers, QStringLiteral("p2"),
        {{"fileName", "plan.pdf"}, {"storagePath", kKeptPaperFile}, {"deleteAfter", DateTime::utc(2027, 3, 1)}});
    files.files.insert(kPaperFile, "%PDF");
    files.files.insert(kKeptPaperFile, "%PDF");
    under->seed(kCounters, QStringLiteral("u1_20260301"), {{"uid", "u1"}, {"deleteAfter", DateTime::utc(2026, 3, 8)}});
    under->seed(kCounters, QStringLiteral("u1_20260310"), {{"uid", "u1"}, {"deleteAfter", DateTime::utc(2026, 3, 17)}});

    const RetentionSweepCount count = runTask(sweep().run());

    EXPECT_EQ(count, (RetentionSweepCount{4, 0, 1, 0}));
    EXPECT_FALSE(stored(kSwaps, "due"));
    EXPECT_TRUE(stored(kSwaps, "later"));
    EXPECT_TRUE(stored(kSwaps, "undated"));
    EXPECT_FALSE(stored(kDetailsOfT2, "due2")) << "the tenant of an account without tenant document";
    EXPECT_FALSE(stored(kPapers, "p1"));
    EXPECT_TRUE(stored(kPapers, "p2"));
    EXPECT_EQ(files.files.keys(), QStringList{kKeptPaperFile});
    EXPECT_FALSE(stored(kCounters, "u1_20260301"));
    EXPECT_TRUE(stored(kCounters, "u1_20260310"));
}

TEST_P(RetentionSweepTest, a_date_equal_to_now_is_not_yet_due)
{
    seedStaff();
    under->seed(kSwaps, QStringLiteral("boundary"), {{"deleteAfter", now}});
    under->seed(kEventsOfU1, QStringLiteral("Grab0000000000000001"),
                {{"deleted", true}, {"deletedAt", now.add(-24h * RetentionSweep::kTombstoneDays)}});

    EXPECT_EQ(runTask(sweep().run()), RetentionSweepCount{});
    EXPECT_TRUE(stored(kSwaps, "boundary"));
    EXPECT_TRUE(stored(kEventsOfU1, "Grab0000000000000001"));

    now = now.add(1ms);
    EXPECT_EQ(runTask(sweep().run()), (RetentionSweepCount{1, 1, 0, 0}));
    EXPECT_FALSE(stored(kSwaps, "boundary"));
    EXPECT_FALSE(stored(kEventsOfU1, "Grab0000000000000001"));
}

TEST_P(RetentionSweepTest, only_tombstones_expire_by_their_deletion_time)
{
    seedStaff();
    const DateTime longAgo = DateTime::utc(2025, 1, 1);
    under->seed(kEventsOfU1, QStringLiteral("Grab0000000000000001"), {{"deleted", true}, {"deletedAt", longAgo}});
    under->seed(kEventsOfU1, QStringLiteral("Lebt0000000000000001"),
                {{"title", "Arzt"}, {"start", longAgo}, {"deleted", false}, {"deletedAt", longAgo}});

    EXPECT_EQ(runTask(sweep().run()).tombstones, 1);
    EXPECT_FALSE(stored(kEventsOfU1, "Grab0000000000000001"));
    EXPECT_TRUE(stored(kEventsOfU1, "Lebt0000000000000001"));
}

TEST_P(RetentionSweepTest, works_in_bounded_batches_and_leaves_the_rest_to_the_next_run)
{
    seedStaff();
    const int due = RetentionSweep::kMaxBatches * 2 + 3;
    for (int i = 0; i < due; ++i)
        under->seed(kSwaps, QStringLiteral("s%1").arg(i, 3, 10, QLatin1Char('0')),
                    {{"deleteAfter", DateTime::utc(2026, 1, 1).add(std::chrono::minutes(i))}});

    EXPECT_EQ(runTask(sweep(2).run()).documents, RetentionSweep::kMaxBatches * 2);
    EXPECT_EQ(under->peekAll(kSwaps).size(), 3);
    EXPECT_TRUE(stored(kSwaps, "s052")) << "the oldest go first";
    EXPECT_EQ(runTask(sweep(2).run()).documents, 3);
    EXPECT_TRUE(under->peekAll(kSwaps).isEmpty());
}

TEST_P(RetentionSweepTest, the_schedule_runs_at_start_and_records_the_counts)
{
    seedStaff();
    under->seed(kSwaps, QStringLiteral("due"), {{"deleteAfter", DateTime::utc(2026, 1, 1)}});
    RetentionSweepSchedule schedule(under->store(), &files);
    schedule.start();
    ASSERT_TRUE(waitUntil([&] { return schedule.lastCount().documents == 1 && !schedule.isRunning(); }));
    EXPECT_FALSE(stored(kSwaps, "due"));
}

INSTANTIATE_TEST_SUITE_P(Stores, RetentionSweepTest, ::testing::ValuesIn(testing::kStoreKinds), testing::storeKindName);

TEST(RetentionSweepRecheckTest, a_paper_moved_to_a_later_day_after_the_listing_stays)
{
    InterferingStore store;
    MemoryFileStore files;
    const DateTime now = DateTime::utc(2026, 3, 10, 12);
    store.seedAll(QStringLiteral("tenants"), {{QStringLiteral("t1"), VeylMap{{"name", "Nord"}}}});
    store.seedAll(kPapers, {{QStringLiteral("p1"), VeylMap{{"fileName", "plan.pdf"},
                                                           {"storagePath", kPaperFile},
                                                           {"deleteAfter", DateTime::utc(2026, 3, 1)}}}});
    files.files.insert(kPaperFile, "%PDF");
    store.interfere = [](InterferingStore& s) {
        s.seedAll(kPapers, {{QStringLiteral("p1"), VeylMap{{"fileName", "plan.pdf"},
                                                           {"storagePath", kPaperFile},
                                                           {"deleteAfter", DateTime::utc(2027, 3, 1)}}}});
    };

    const RetentionSweepCount count = runTask(RetentionSweep(&store, &files, [now] { return now; }).run());

    EXPECT_EQ(count, RetentionSweepCount{});
    EXPECT_EQ(files.files.keys(), QStringList{kPaperFile});
    EXPECT_GE(store.attempts, 2) << "the removal read the paper again";
}

} // namespace
} // namespace veyl::retention_sweep_test
