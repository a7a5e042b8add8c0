#include "statistics/monats_zahlen_daten.h"

#include "identity/identity.h"
#include "store/veyl_store.h"

#include "day_document/day_data.h"
#include "day_document/legacy_store_values.h"
#include "dispatch/train_run.h"
#include "dispatch_timeline/monats_uebersicht.h"
#include "personnel_file/train_driver.h"

#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::statistics;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

namespace monats_zahlen_daten_test {
namespace {

DateTime t(const char* text)
{
    return DateTime::tryParse(QString::fromLatin1(text)).value();
}

// Anna's tenant with a company minimum rest of 10 hours, runs at both edges
// of March 2026, and Anna's last day of February ending late.
class MonatsZahlenDatenTest : public veyl::testing::StoreSuite {
protected:
    void SetUp() override
    {
        seed(QStringLiteral("tenants"), QStringLiteral("t1"),
             {{QStringLiteral("name"), "Bahn GmbH"}, {QStringLiteral("workingTimeMinRestMinutes"), 600}});
        seed(QStringLiteral("users"), QStringLiteral("anna"),
             {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("displayName"), "Anna Berg"}});

        day_document::ShiftSpecificData late;
        late.startTime = t("2026-02-28T14:00");
        late.endTime = t("2026-02-28T22:00");
        day_document::DayData day(day_document::DayData::Args{.initialShifts = {late}});
        VeylMap map = day_document::fuerSpeicher(day.toJson());
        map.insert(QStringLiteral("tenantId"), "t1");
        map.insert(QStringLiteral("date"), "20260228");
        seed(QStringLiteral("users/anna/dailyEntries"), QStringLiteral("20260228"), map);

        seedRun("before", "1", "2026-02-28T23:59:59");
        seedRun("first", "2", "2026-03-01T00:00");
        seedRun("last", "3", "2026-03-31T23:59:59");
        seedRun("after", "4", "2026-04-01T00:00");
    }

    void seedRun(const char* id, const char* train, const char* departure)
    {
        dispatch::TrainRun run;
        run.tenantId = QStringLiteral("t1");
        run.driverId = QStringLiteral("anna");
        run.trainNumber = QString::fromLatin1(train);
        run.scheduledDeparture = t(departure);
        run.scheduledArrival = t(departure).add(std::chrono::hours(1));
        seed(QStringLiteral("train_runs"), QString::fromLatin1(id), day_document::fuerSpeicher(run.toMap()));
    }

    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
};

TEST_P(MonatsZahlenDatenTest, reads_the_months_runs_the_tenant_limits_and_the_day_before)
{
    const MonatsZahlenDaten daten(&store(), &dispatcher);
    const MonatsZahlenGrundlagen g =
        runTask(daten.laden(QStringLiteral("t1"), QStringLiteral(" anna "), QDate(2026, 3, 17)));

    QStringList trains;
    for (const dispatch::TrainRun& run : g.fahrten.fahrten)
        trains.append(run.trainNumber);
    EXPECT_EQ(trains, (QStringList{"2", "3"}));
    EXPECT_FALSE(g.fahrten.nichtLesbar);
    EXPECT_EQ(g.grenzen[working_time::WorkingTimeLimit::minRest], Duration(std::chrono::hours(10)));
    ASSERT_TRUE(g.vortag.has_value());
    EXPECT_EQ(g.vortag->value(QStringLiteral("date")).toText(), QStringLiteral("20260228"));

    // The loaded sources feed the figures: 22:00 to 06:00 is short against
    // the tenant's 10 hours.
    day_document::ShiftSpecificData early;
    early.startTime = t("2026-03-01T06:00");
    early.endTime = t("2026-03-01T14:00");
    day_document::DayData first(day_document::DayData::Args{.initialShifts = {early}});
    const auto figures = dispatch_timeline::RcMonatsUebersicht::berechnen(
        {}, {QStringLiteral("anna")}, g.fahrten.fahrten, g.grenzen, QDate(2026, 3, 1),
        {{QStringLiteral("20260301"), VeylValue(first.toJson())}}, g.vortag);
    EXPECT_EQ(figures.kurzeRuhezeiten, 1);
    EXPECT_EQ(figures.zugfahrten, 2);
    EXPECT_TRUE(figures.mindestRuhezeitEigen());
}

TEST_P(MonatsZahlenDatenTest, falls_back_without_failing)
{
    const MonatsZahlenDaten daten(&store(), &dispatcher);
    // No account: no previous day; a month without a day before stored.
    EXPECT_EQ(runTask(daten.vortag(QStringLiteral("  "), QDate(2026, 3, 1))), std::nullopt);
    EXPECT_EQ(runTask(daten.vortag(QStringLiteral("anna"), QDate(2026, 5, 1))), std::nullopt);

    FixedSession nobody{std::nullopt};
    const MonatsZahlenDaten signedOut(&store(), &nobody);
    const MonatsZahlenGrundlagen g =
        runTask(signedOut.laden(QStringLiteral("t1"), QStringLiteral("anna"), QDate(2026, 3, 1)));
    // The planner answers a signed-out user with an empty range, not a failure.
    EXPECT_TRUE(g.fahrten.fahrten.isEmpty());
    EXPECT_FALSE(g.fahrten.nichtLesbar);
    EXPECT_EQ(g.grenzen, working_time::WorkingTimeLimits::statutory());
    EXPECT_EQ(g.vortag, std::nullopt);

    const MonatsZahlenDaten noStore(nullptr, &dispatcher);
    EXPECT_TRUE(runTask(noStore.fahrten(QStringLiteral("t1"), QDate(2026, 3, 1))).nichtLesbar);
    EXPECT_EQ(runTask(noStore.grenzen()), working_time::WorkingTimeLimits::statutory());
}

INSTANTIATE_TEST_SUITE_P(Stores, MonatsZahlenDatenTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace monats_zahlen_daten_test
