// The day edits, the day check and the month figures plugged into the roster
// view model over the in-memory store with a fake clock and fake timers.
#include "legacy/roster/dienstplan_tagesregeln.h"

#include "legacy/compat/auth_provider.h"
#include "legacy/compat/legacy_di.h"

#include "prefs/preferences.h"

#include "roster_vm_welt.h"

#include "run_task.h"
#include "session_of.h"
#include "switchable_session.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace veyl::legacy::roster {
namespace {

using namespace std::chrono_literals;
using day_document::PauseEntry;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;


DateTime at(int h, int mi = 0)
{
    return DateTime::local(2025, 3, 3, h, mi);
}

class DienstplanTagesregelnTest : public ::testing::Test, protected veyl::testing::RosterVmWelt {
protected:
    void SetUp() override { weltEinrichten(); }
    void TearDown() override { weltAbbauen(); }

    DienstplanViewModel& openAt(int day) { return vmOeffnen(DateTime::local(2025, 3, day), tagesregeln()); }
};

TEST_F(DienstplanTagesregelnTest, edits_reach_the_store_and_the_check_warns)
{
    DienstplanViewModel& model = openAt(3);
    aktionen().updateClientName(QStringLiteral("Alpha"), 0);
    ASSERT_TRUE(runTask(aktionen().setActualTime(at(6), false, true)));
    ASSERT_TRUE(runTask(aktionen().setActualTime(at(15), false, false)));
    runTask(aktionen().savePauseTimes({PauseEntry{at(12), at(12, 30), {}}}, false));
    EXPECT_EQ(model.validationMessages,
              QStringList{QStringLiteral("\u26A0\uFE0F ArbZG: Bei >9h Dienst sind 45 Min. Pause vorgeschrieben "
                                         "(aktuell: 30 Min.)")});
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    const VeylMap stored = storedDay("20250303");
    const VeylMap shift = stored.value(u"shifts").toList().at(0).toMap();
    EXPECT_EQ(shift.value(u"startTime").toText(), at(6).toIso8601String());
    EXPECT_EQ(shift.value(u"clientName").toText(), QStringLiteral("Alpha"));
    EXPECT_EQ(shift.value(u"pauseTimes").toList().size(), 2u);

    aktionen().updateHotelDatum(QDate(2025, 3, 3), true);
    time.advance(3s);
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_EQ(storedDay("20250303").value(u"arrivalDate").toText(), QStringLiteral("20250303"));
}

TEST_F(DienstplanTagesregelnTest, a_dispatch_day_refuses_plan_edits_and_keeps_own_entries)
{
    VeylMap shift{{QStringLiteral("scheduleStartTime"), at(6).toIso8601String()},
                  {QStringLiteral("scheduleEndTime"), at(14).toIso8601String()},
                  {QStringLiteral("clientName"), "Alpha"}};
    seedDay("20250303", {{QStringLiteral("dispoRevision"), 1}, {QStringLiteral("shifts"), VeylList{shift}}});
    DienstplanViewModel& model = openAt(3);
    ASSERT_TRUE(model.planGesperrt());
    QSignalSpy refusals(model.sperrHinweisZaehler(), &RosterHinweisZaehler::changed);
    aktionen().updateScheduleStartTime(at(7), 0);
    EXPECT_EQ(refusals.count(), 1);
    EXPECT_EQ(model.currentData()->shifts[0].scheduleStartTime, at(6));
    EXPECT_TRUE(runTask(aktionen().setActualTime(at(6, 10), false, true)));
    EXPECT_EQ(model.currentData()->shifts[0].startTime, at(6, 10));
}

TEST_F(DienstplanTagesregelnTest, an_acknowledged_day_takes_no_edit)
{
    seedDay("20250303", {{QStringLiteral("isAcknowledged"), true}, {QStringLiteral("remarks"), "quittiert"}});
    DienstplanViewModel& model = openAt(3);
    const int writes = store.dayWrites;
    EXPECT_FALSE(runTask(aktionen().setActualTime(at(6), false, true)));
    aktionen().updateFruehstueckChecked(true);
    time.advance(3s);
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_FALSE(model.currentData()->fruehstueckChecked);
    EXPECT_EQ(store.dayWrites, writes);
}

TEST_F(DienstplanTagesregelnTest, month_figures_of_the_loaded_days)
{
    VeylMap shift{{QStringLiteral("startTime"), DateTime::local(2025, 3, 2, 6).toIso8601String()},
                  {QStringLiteral("endTime"), DateTime::local(2025, 3, 2, 14, 30).toIso8601String()},
                  {QStringLiteral("clientName"), "Alpha"}};
    seedDay("20250302", {{QStringLiteral("shifts"), VeylList{shift}}});
    DienstplanViewModel& model = openAt(3);
    ASSERT_TRUE(waitUntil([&] { return model.dayAt(model.currentPageIndex - 1) != nullptr; }));
    runTask(model.calculateAndCacheMonthlySummary(true));
    EXPECT_EQ(model.istStundenText, QStringLiteral("08:30"));
    EXPECT_EQ(model.diensttage, 1);
    ASSERT_EQ(model.sonntagsdienste.size(), 1u) << "2 March 2025 is a Sunday";
    EXPECT_EQ(model.sonntagsdienste[0], DateTime::local(2025, 3, 2));
    EXPECT_FALSE(model.isCalculatingMonth);
}

} // namespace
} // namespace veyl::legacy::roster
