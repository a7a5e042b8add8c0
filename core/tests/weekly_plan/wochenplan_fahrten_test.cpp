// The weekly plan's index of planned runs: by person, each run once, with
// the conflicts of the runs.
#include "roster_admin/wochenplan_fahrten.h"

#include <gtest/gtest.h>

namespace veyl::roster_admin::wochenplan_fahrten_test {
namespace {

using dispatch::TrainRun;
using personnel_file::TrainDriver;

TrainRun fahrt(const char* id, std::optional<QString> fahrer, std::optional<QString> kastelor, int stunde)
{
    TrainRun run;
    run.id = QString::fromUtf8(id);
    run.tenantId = QStringLiteral("t1");
    run.trainNumber = QStringLiteral("DGS ") + run.id;
    run.driverId = std::move(fahrer);
    run.kastelorId = std::move(kastelor);
    run.scheduledDeparture = DateTime::local(2025, 3, 26, stunde);
    run.scheduledArrival = DateTime::local(2025, 3, 26, stunde + 3);
    return run;
}

QStringList ids(const QList<TrainRun>& runs)
{
    QStringList result;
    for (const TrainRun& run : runs)
        result.append(run.id);
    return result;
}

TEST(WochenplanFahrtenIndexTest, runs_are_found_by_account_and_linked_records_once_each)
{
    TrainDriver akte;
    akte.id = QStringLiteral("akte-7");
    akte.firebaseUserId = QStringLiteral(" anna ");
    const WochenplanFahrtenIndex index({fahrt("r1", QStringLiteral(" anna "), QStringLiteral("anna"), 6),
                                        fahrt("r2", QStringLiteral("akte-7"), std::nullopt, 12),
                                        fahrt("r3", QStringLiteral("ben"), QStringLiteral("  "), 18)},
                                       {akte}, dispatch::ConflictCheck{});
    EXPECT_EQ(index.kennungen(QStringLiteral("anna")), (QList<QString>{"anna", "akte-7"}));
    EXPECT_TRUE(index.kennungen(QStringLiteral(" ")).isEmpty());
    // The run naming anna as driver and Kastelor comes once.
    EXPECT_EQ(ids(index.fahrtenVon(index.kennungen(QStringLiteral("anna")))), (QStringList{"r1", "r2"}));
    EXPECT_EQ(ids(index.fahrtenVon(index.kennungen(QStringLiteral("ben")))), (QStringList{"r3"}));
    EXPECT_TRUE(index.fahrtenVon({}).isEmpty());
}

TEST(WochenplanFahrtenIndexTest, conflicts_are_grouped_by_run_and_listed_in_the_order_of_the_runs)
{
    // One driver on two overlapping runs is a double booking of both.
    const QList<TrainRun> doppelt{fahrt("a", QStringLiteral("anna"), std::nullopt, 6),
                                  fahrt("b", QStringLiteral("anna"), std::nullopt, 7)};
    const WochenplanFahrtenIndex index({doppelt[0], doppelt[1], fahrt("c", QStringLiteral("ben"), std::nullopt, 6)}, {},
                                       dispatch::ConflictCheck{});
    const auto alle = index.konflikteZu(doppelt);
    ASSERT_FALSE(alle.empty());
    for (const auto& konflikt : alle)
        EXPECT_TRUE(konflikt.trainRunId == "a" || konflikt.trainRunId == "b") << konflikt.trainRunId.toStdString();
    EXPECT_EQ(alle.front().trainRunId, QStringLiteral("a"));
    EXPECT_TRUE(index.konflikteZu({fahrt("c", QStringLiteral("ben"), std::nullopt, 6)}).empty());
}

} // namespace
} // namespace veyl::roster_admin::wochenplan_fahrten_test
