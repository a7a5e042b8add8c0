#include "admin/demo_data.h"

#include "value/veyl_value.h"

#include "run_task.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

TEST(DemoDataRecordsTest, status_reads_defensively)
{
    const DemoDataStatus status = DemoDataStatus::fromResponse(
        {{"tenantId", "demo"},
         {"tenantName", "  "},
         {"demoTenant", true},
         {"bundle", VeylMap{{"files", VeylList{VeylMap{{"name", "a.csv"}, {"lines", 3}}}}}},
         {"source", VeylMap{{"tenantId", 5}}},
         {"lastRun", VeylMap{{"outcome", "ABORTED"}, {"finishedAt", "2025-03-01T10:00:00Z"}}}});
    EXPECT_EQ(status.tenantName, QStringLiteral("demo"));
    EXPECT_TRUE(status.demoTenant);
    EXPECT_FALSE(status.bundle) << "no bundle without an object";
    EXPECT_FALSE(status.source);
    ASSERT_TRUE(status.lastRun);
    EXPECT_EQ(status.lastRun->outcome, DemoRunOutcome::done);
    EXPECT_TRUE(status.lastRun->finishedAt);
    EXPECT_EQ(DemoDataStatus::fromResponse({{"tenantId", "t"}}).tenantName, QStringLiteral("t"));
}

TEST(DemoDataRecordsTest, requests_and_readers)
{
    EXPECT_EQ((DemoCopyRequest{true, "t1", " t1 "}).toPayload().keys(), (QStringList{"tenantId", "dryRun"}));
    EXPECT_EQ((DemoCopyRequest{false, "t1", " t1 "}).toPayload().value(u"confirmTenantId").toText(), QStringLiteral("t1"));
    EXPECT_EQ(DemoReaders::number(-3), 0);
    EXPECT_EQ(DemoReaders::number(7.9), 7);
    EXPECT_EQ(DemoReaders::number("7"), 0);
    const QMap<QString, qint64> counts = DemoReaders::counts(VeylMap{{"a", -1}, {"b", "x"}, {"c", 2}});
    EXPECT_EQ(counts, (QMap<QString, qint64>{{"a", 0}, {"c", 2}}));
    EXPECT_THROW(testing::runTask(UnavailableDemoDataService().status("t")), DemoDataException);
}

TEST(DemoDataRecordsTest, the_report_reads_reasons_and_notes)
{
    EXPECT_FALSE(DemoResetReport::fromResponse({}).abortReason);
    EXPECT_EQ(DemoResetReport::fromResponse({{"abortReason", "quota"}}).abortReason, DemoAbortReason::unknown);
    const DemoResetReport report = DemoResetReport::fromResponse(
        {{"abortReason", "pushTokens"},
         {"kept", VeylList{VeylMap{{"path", "a/b"}, {"reason", "liveBilling"}}, VeylMap{{"path", "c/d"}, {"reason", "LiveBilling"}},
                           VeylMap{{"reason", "liveBilling"}}}},
         {"deletedTotal", 7.9},
         {"liveBilling", VeylMap{{"removed", true}, {"paths", VeylList{VeylMap{{"path", "x/y"}, {"createdAt", "kein Datum"}}}}}},
         {"pushTokens", VeylList{"t1", 5}},
         {"durationMs", 1500}});
    EXPECT_EQ(report.abortReason, DemoAbortReason::pushTokens);
    ASSERT_EQ(report.kept.size(), 2);
    EXPECT_EQ(report.kept[0].reason, DemoPathReason::liveBilling);
    EXPECT_EQ(report.kept[1].reason, DemoPathReason::unknown);
    EXPECT_EQ(report.deletedTotal, 7);
    EXPECT_TRUE(report.liveBillingRemoved);
    EXPECT_FALSE(report.liveBillingDocuments[0].createdAt);
    EXPECT_EQ(report.pushTokens, (QStringList{"t1"}));
    EXPECT_EQ(report.duration, std::chrono::milliseconds(1500));
}

} // namespace
} // namespace veyl
