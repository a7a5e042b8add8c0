// The dispatch's reading and acknowledging of roster change reports.
#include "roster/roster_reports.h"

#include "store_suite.h"

#include "document/veyl_document.h"

#include <gtest/gtest.h>

namespace veyl::roster::roster_reports_test {
namespace {

using veyl::testing::runTask;
using veyl::testing::sessionOf;

const QString kReports = QStringLiteral("tenants/t1/roster_reports");

VeylMap report(const char* dayKey, std::optional<DateTime> createdAt)
{
    VeylMap map{{QStringLiteral("userId"), "u1"}, {QStringLiteral("dayKey"), dayKey}, {QStringLiteral("reason"), "Grund"}};
    if (createdAt)
        map.insert(QStringLiteral("createdAt"), *createdAt);
    return map;
}

class RosterReportRepositoryTest : public veyl::testing::StoreSuite {
protected:
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    FixedSession driver{sessionOf("t1", "u1", {VeylRole::driver})};
    RosterReportRepository asDispatcher{store(), dispatcher};
    RosterReportRepository asDriver{store(), driver};
};

TEST_P(RosterReportRepositoryTest, reports_between_two_days_by_day_then_creation_time)
{
    seed(kReports, QStringLiteral("late"), report("20260306", DateTime::local(2026, 3, 1, 9)));
    seed(kReports, QStringLiteral("second"), report("20260305", DateTime::local(2026, 3, 5, 12)));
    seed(kReports, QStringLiteral("undated"), report("20260305", std::nullopt));
    seed(kReports, QStringLiteral("first"), report("20260305", DateTime::local(2026, 3, 5, 8)));
    seed(kReports, QStringLiteral("outside"), report("20260307", DateTime::local(2026, 3, 1, 9)));

    veyl::testing::StreamProbe<QList<RosterChangeReport>> probe(
        asDispatcher.watchBetween(QStringLiteral("20260305"), QStringLiteral("20260306")));
    ASSERT_TRUE(probe.waitForValues(1));
    QStringList ids;
    for (const RosterChangeReport& read : probe.values.front())
        ids.append(read.id);
    EXPECT_EQ(ids, QStringList({"undated", "first", "second", "late"}));
}

TEST_P(RosterReportRepositoryTest, only_the_dispatch_reads_and_malformed_keys_fail_at_once)
{
    EXPECT_THROW(asDriver.watchBetween(QStringLiteral("20260305"), QStringLiteral("20260306")), RosterReportReadDenied);
    try {
        asDispatcher.watchBetween(QStringLiteral("2026030"), QStringLiteral("20260306"));
        FAIL() << "accepted";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.name(), QStringLiteral("dayKey"));
        EXPECT_EQ(error.message(), QStringLiteral("kein Tag JJJJMMTT"));
    }
    EXPECT_THROW(runTask(asDriver.acknowledge(QStringLiteral("r1"))), RosterReportReadDenied);
    EXPECT_FALSE(peek(kReports, QStringLiteral("r1")));
}

TEST_P(RosterReportRepositoryTest, acknowledging_records_who_and_when)
{
    seed(kReports, QStringLiteral("r1"), report("20260305", DateTime::local(2026, 3, 5, 8)));
    runTask(asDispatcher.acknowledge(QStringLiteral("r1")));
    const VeylMap stored = fieldsOf(kReports, QStringLiteral("r1"));
    EXPECT_EQ(stored.value(QStringLiteral("acknowledgedBy")), VeylValue("disp"));
    EXPECT_TRUE(stored.value(QStringLiteral("acknowledgedAt")).isTimestamp());
    EXPECT_EQ(stored.value(QStringLiteral("reason")), VeylValue("Grund"));
}

INSTANTIATE_TEST_SUITE_P(Stores, RosterReportRepositoryTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

TEST(RosterReportCodecTest, reading_is_lenient_about_missing_values)
{
    const VeylDocument document(
        kReports, QStringLiteral("r1"),
        {{QStringLiteral("dayKey"), " 20260305 "},
         {QStringLiteral("changes"),
          VeylList{VeylMap{{QStringLiteral("field"), "remarks"}, {QStringLiteral("after"), "neu"}}, VeylValue("kaputt"),
                   VeylMap{{QStringLiteral("field"), "clientName"}, {QStringLiteral("shift"), 1.7},
                           {QStringLiteral("before"), 5}}}},
         {QStringLiteral("acknowledgedBy"), "disp"}});
    const RosterChangeReport read = RosterReportCodec::read(document);
    EXPECT_EQ(read.dayKey, QStringLiteral("20260305"));
    EXPECT_EQ(read.userId, QString());
    EXPECT_FALSE(read.createdAt);
    EXPECT_TRUE(read.acknowledged());
    EXPECT_EQ(read.changes, QList<RosterReportChange>({{QStringLiteral("remarks"), 0, QString(), QStringLiteral("neu")},
                                                       {QStringLiteral("clientName"), 1, QStringLiteral("5"), QString()}}));
}

} // namespace
} // namespace veyl::roster::roster_reports_test
