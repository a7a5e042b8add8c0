#include "admin/tenant_termination.h"

#include "document/veyl_document.h"
#include "value/veyl_value.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace veyl {
namespace {

using std::chrono::hours;
using std::chrono::microseconds;
using std::chrono::minutes;
using testing::runTask;
using testing::sessionOf;

const DateTime kNow = DateTime::utc(2025, 3, 10, 12);

TEST(TenantTerminationCodecTest, a_bare_document_gives_the_defaults)
{
    const TenantTerminationState state = TenantTerminationCodec::fromData({{"status", "terminated"}});
    EXPECT_EQ(state.status, TenantTerminationStatus::terminated);
    EXPECT_FALSE(state.dryRunReport);
    EXPECT_EQ(state.exportInfo.status, TenantExportStatus::none);
    EXPECT_TRUE(state.exportInfo.parts.isEmpty());
    EXPECT_EQ(state.deletion.phase, TenantDeletionPhase::none);
    EXPECT_EQ(state.deletion.entriesDeleted + state.deletion.filesDeleted + state.deletion.leftovers, 0);
    EXPECT_FALSE(state.handover);
    EXPECT_FALSE(state.tombstone);
    EXPECT_EQ(TenantTerminationCodec::fromData({{"status", "Terminated"}}).status, TenantTerminationStatus::active);
}

TEST(TenantTerminationCodecTest, a_dry_run_that_is_not_ready_keeps_only_its_time)
{
    const TenantTerminationState state = TenantTerminationCodec::fromData(
        {{"dryRun", VeylMap{{"status", "running"}, {"digest", "abc"}, {"at", DateTime::utc(2025, 3, 10, 11)}}}});
    EXPECT_FALSE(state.dryRunReport);
    EXPECT_FALSE(state.dryRunDigest);
    EXPECT_EQ(state.dryRunAt, DateTime::utc(2025, 3, 10, 11));
    EXPECT_FALSE(state.dryRunFresh(kNow));
}

TEST(TenantTerminationCodecTest, sums_counts_sorts_files_and_reads_offsets)
{
    const VeylMap counts{{"a", 3}, {"b", VeylMap{{"count", 4}}}, {"c", "x"}, {"d", VeylMap{{"n", 9}}}};
    const TenantTerminationState state = TenantTerminationCodec::fromData(
        {{"tombstone", VeylMap{{"collections", counts}, {"authDeleted", 2}}},
         {"deletedAt", "2025-03-10T14:00:00+02:00"},
         {"dryRun", VeylMap{{"status", "ready"},
                            {"digest", "d1"},
                            {"report", VeylMap{{"files", VeylMap{{"zeta", VeylMap{{"count", 1}, {"bytes", 10}}},
                                                                 {"alpha", VeylMap{{"count", 2}, {"bytes", 5}}}}},
                                               {"blockers", VeylList{VeylMap{{"code", "jobRunning"}, {"detail", VeylList{"x", VeylValue(), 3}}},
                                                                     VeylMap{{"code", "neu"}}}},
                                               {"categories", VeylList{VeylMap{{"count", 5}}}}}}}}});
    EXPECT_EQ(state.tombstone->entriesDeleted, 7);
    EXPECT_EQ(state.tombstone->loginsDeleted, 2);
    EXPECT_EQ(state.deletedAt, DateTime::utc(2025, 3, 10, 12));
    ASSERT_TRUE(state.dryRunReport);
    EXPECT_EQ(state.dryRunReport->files[0].name, QStringLiteral("alpha"));
    EXPECT_EQ(state.dryRunReport->totalFileBytes(), 15);
    EXPECT_EQ(state.dryRunReport->blockers[0].detail, (QStringList{"x", "3"}));
    EXPECT_EQ(state.dryRunReport->blockers[1].code, TenantTerminationBlocker::unknown);
    EXPECT_EQ(state.dryRunReport->categories[0].category, QStringLiteral("unregistered"));
    EXPECT_THROW(TenantTerminationCodec::fromData({{"tenantName", 5}}), TenantTerminationUnreadable);
}

struct DueCase {
    const char* name;
    Duration offset;  // deleteAfter − now
    qint64 daysLeft;
    bool due;
    qint64 overdue;
};

const DueCase kDue[] = {
    {"twenty_five_hours_ahead", hours(25), 2, false, 0},
    {"a_minute_short_of_a_day", hours(23) + minutes(59), 1, false, 0},
    {"half_an_hour_ahead", minutes(30), 0, false, 0},
    {"one_microsecond_ahead", microseconds(1), 0, false, 0},
    {"exactly_now", Duration(0), 0, true, 0},
    {"forty_nine_hours_past", -hours(49), 0, true, 2},
};

class TerminationDueTest : public ::testing::TestWithParam<DueCase> {};

TEST_P(TerminationDueTest, derives_days_from_the_deadline)
{
    TenantTerminationState state;
    state.deleteAfter = kNow + GetParam().offset;
    EXPECT_EQ(state.daysLeft(kNow), GetParam().daysLeft);
    EXPECT_EQ(state.isDue(kNow), GetParam().due);
    EXPECT_EQ(state.daysOverdue(kNow), GetParam().overdue);
}

INSTANTIATE_TEST_SUITE_P(cases, TerminationDueTest, ::testing::ValuesIn(kDue),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TenantTerminationStateTest, a_dry_run_is_fresh_for_exactly_24_hours)
{
    TenantTerminationState state;
    state.dryRunReport = TenantTerminationReport{};
    state.dryRunDigest = QStringLiteral("d");
    state.dryRunAt = kNow - hours(24);
    EXPECT_TRUE(state.dryRunFresh(kNow));
    state.dryRunAt = kNow - hours(24) - microseconds(1);
    EXPECT_FALSE(state.dryRunFresh(kNow));
}

TEST(TenantTerminationStateTest, the_handover_must_name_the_current_export)
{
    const TenantTerminationState state = TenantTerminationCodec::fromData(
        {{"export", VeylMap{{"status", "ready"}, {"exportId", "e1"}, {"indexSha256", "h"}, {"indexPath", "exp/t1/index.json"},
                            {"indexSizeBytes", 10}, {"parts", VeylList{VeylMap{{"name", "p1"}, {"sizeBytes", 5}}}}}},
         {"handover", VeylMap{{"exportId", "e1"}, {"indexSha256", "h"}, {"handedOverOn", "2025-03-01"}}}});
    EXPECT_TRUE(state.handoverMatchesExport());
    EXPECT_EQ(state.exportInfo.folder(), QStringLiteral("exp/t1/"));
    EXPECT_EQ(state.exportInfo.totalBytes(), 15);
    EXPECT_TRUE(state.exportInfo.isAvailable(kNow));
}

TEST(TenantTerminationLimitsTest, name_confirmation)
{
    EXPECT_TRUE(TenantTerminationLimits::nameMatches(QStringLiteral("  Nord   Bahn  GmbH "), QStringLiteral("Nord Bahn GmbH")));
    EXPECT_FALSE(TenantTerminationLimits::nameMatches(QStringLiteral("nord bahn gmbh"), QStringLiteral("Nord Bahn GmbH")));
    EXPECT_FALSE(TenantTerminationLimits::nameMatches(QStringLiteral("   "), QStringLiteral("   ")));
}

TEST(TenantTerminationProtocolTest, newest_first_and_untimed_last)
{
    const QList<VeylDocument> documents{
        VeylDocument("p", "a", {{"at", DateTime::utc(2025, 3, 1, 10)}, {"action", "Deleted"}}),
        VeylDocument("p", "b", {{"action", "dryRun"}, {"by", "chef"}}),
        VeylDocument("p", "c", {{"at", "2025-03-01T11:00:00Z"}, {"action", "deleted"}})};
    const QList<TenantTerminationProtocolEntry> entries = TenantTerminationRepository::protocolOf(documents);
    EXPECT_EQ(entries[0].action, TenantTerminationAction::deleted);
    EXPECT_EQ(entries[1].action, TenantTerminationAction::unknown);
    EXPECT_EQ(entries[2].by, QStringLiteral("chef"));
}

class TenantTerminationRepositoryTest : public ::testing::TestWithParam<testing::StoreKind> {};

TEST_P(TenantTerminationRepositoryTest, only_the_owner_watches_and_sees_each_termination)
{
    const auto stores = GetParam().make();
    const TenantTerminationRepository repository(stores->store());
    EXPECT_THROW(repository.watchAll(sessionOf("t1", "a", {VeylRole::admin})), StateError);
    const VeylSession owner = sessionOf("t1", "boss", {VeylRole::owner});
    EXPECT_THROW(repository.watchProtocol(owner, QStringLiteral("a/b")), ArgumentError);
    std::optional<QMap<QString, TenantTerminationState>> seen;
    const auto subscription = repository.watchAll(owner).listen([&](const auto& states) { seen = states; }, {});
    ASSERT_TRUE(testing::waitUntil([&] { return seen.has_value(); }));
    EXPECT_TRUE(seen->isEmpty());
    stores->seed(QStringLiteral("tenant_terminations"), QStringLiteral("nord"), {{"status", "terminated"}});
    const auto again = repository.watchAll(owner).listen([&](const auto& states) { seen = states; }, {});
    ASSERT_TRUE(testing::waitUntil([&] { return seen->contains(QStringLiteral("nord")); }));
    EXPECT_EQ(seen->value(QStringLiteral("nord")).status, TenantTerminationStatus::terminated);
}

TEST_P(TenantTerminationRepositoryTest, watches_the_protocol_newest_first)
{
    const auto stores = GetParam().make();
    stores->seed(QStringLiteral("tenant_terminations"), QStringLiteral("nord"), {{"status", "terminated"}});
    const QString protocol = QStringLiteral("tenant_terminations/nord/protokoll");
    stores->seed(protocol, QStringLiteral("p1"), {{"at", DateTime::utc(2025, 3, 1, 10)}, {"action", "dryRun"}});
    stores->seed(protocol, QStringLiteral("p2"), {{"at", DateTime::utc(2025, 3, 1, 11)}, {"action", "terminate"}, {"by", "chef"}});
    stores->seed(protocol, QStringLiteral("p3"), {{"action", "extend"}});
    const TenantTerminationRepository repository(stores->store());
    std::optional<QList<TenantTerminationProtocolEntry>> seen;
    std::exception_ptr failure;
    const auto subscription = repository.watchProtocol(sessionOf("t1", "boss", {VeylRole::owner}), QStringLiteral("nord"))
                                  .listen([&](const auto& entries) { seen = entries; },
                                          [&](std::exception_ptr e) { failure = e; });
    ASSERT_TRUE(testing::waitUntil([&] { return seen.has_value() || failure; }));
    ASSERT_FALSE(failure);
    ASSERT_EQ(seen->size(), 3);
    EXPECT_EQ(seen->at(0).action, TenantTerminationAction::terminate);
    EXPECT_EQ(seen->at(0).by, QStringLiteral("chef"));
    EXPECT_EQ(seen->at(1).action, TenantTerminationAction::dryRun);
    EXPECT_EQ(seen->at(2).action, TenantTerminationAction::extend);
}

INSTANTIATE_TEST_SUITE_P(Stores, TenantTerminationRepositoryTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace
} // namespace veyl
