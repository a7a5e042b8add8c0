// The roster view model built with the page's one rule set: it checks the
// shown day, computes the month figures, takes dispatch's runs into a loaded
// day and follows the tenant's choice lists.
#include "legacy/roster/dienstplan_regeln.h"

#include "legacy/compat/auth_provider.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/roster/dienstplan_auswahllisten.h"
#include "legacy/roster/dienstplan_tagesregeln.h"

#include "prefs/preferences.h"

#include "roster_vm_welt.h"

#include "run_task.h"
#include "session_of.h"
#include "switchable_session.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace veyl::legacy::roster {
namespace {

using day_document::PauseEntry;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

DateTime amMaerz(int day, int h, int mi = 0)
{
    return DateTime::local(2025, 3, day, h, mi);
}

class DienstplanRegelnTest : public ::testing::Test, protected veyl::testing::RosterVmWelt {
protected:
    void SetUp() override { weltEinrichten(); }
    void TearDown() override { weltAbbauen(); }

    DienstplanViewModel& openAt(int day) { return vmOeffnen(DateTime::local(2025, 3, day), dienstplanRegeln()); }

    static VeylMap shift(DateTime start, DateTime end, const char* field, const char* client = "Alpha")
    {
        const QString prefix = QString::fromLatin1(field);
        return VeylMap{{prefix + QStringLiteral("StartTime"), start.toIso8601String()},
                       {prefix + QStringLiteral("EndTime"), end.toIso8601String()},
                       {QStringLiteral("clientName"), client}};
    }
};

TEST_F(DienstplanRegelnTest, checks_the_shown_day_and_counts_the_month)
{
    VeylMap sunday{{QStringLiteral("startTime"), amMaerz(2, 6).toIso8601String()},
                   {QStringLiteral("endTime"), amMaerz(2, 14, 30).toIso8601String()},
                   {QStringLiteral("clientName"), "Alpha"}};
    seedDay("20250302", {{QStringLiteral("shifts"), VeylList{sunday}}});
    DienstplanViewModel& model = openAt(3);
    ASSERT_TRUE(waitUntil([&] { return model.dayAt(model.currentPageIndex - 1) != nullptr; }));
    runTask(model.calculateAndCacheMonthlySummary(true));
    EXPECT_EQ(model.istStundenText, QStringLiteral("08:30"));
    EXPECT_EQ(model.diensttage, 1);
    ASSERT_EQ(model.sonntagsdienste.size(), 1u);
    EXPECT_EQ(model.sonntagsdienste[0], DateTime::local(2025, 3, 2));

    veyl::roster::DienstplanTagAktionen& aktionen = bearbeitung->aktionen();
    aktionen.updateClientName(QStringLiteral("Alpha"), 0);
    ASSERT_TRUE(runTask(aktionen.setActualTime(amMaerz(3, 6), false, true)));
    ASSERT_TRUE(runTask(aktionen.setActualTime(amMaerz(3, 15), false, false)));
    runTask(aktionen.savePauseTimes({PauseEntry{amMaerz(3, 12), amMaerz(3, 12, 30), {}}}, false));
    EXPECT_EQ(model.validationMessages,
              QStringList{QStringLiteral("\u26A0\uFE0F ArbZG: Bei >9h Dienst sind 45 Min. Pause vorgeschrieben "
                                         "(aktuell: 30 Min.)")});
}

TEST_F(DienstplanRegelnTest, takes_the_planned_runs_into_the_loaded_day)
{
    seedDay("20250303", {{QStringLiteral("shifts"), VeylList{shift(amMaerz(3, 14), amMaerz(3, 23), "schedule"),
                                                             shift(amMaerz(3, 22), amMaerz(3, 6), "schedule", "Nacht")}}});
    store.seedAll(QStringLiteral("train_runs"),
                  {{QStringLiteral("r1"), VeylMap{{QStringLiteral("driverId"), "u1"},
                                                  {QStringLiteral("tenantId"), "t1"},
                                                  {QStringLiteral("trainNumber"), "GM 9"},
                                                  {QStringLiteral("scheduledDeparture"), amMaerz(3, 23, 30)}}}});
    DienstplanViewModel& model = openAt(3);
    ASSERT_TRUE(model.currentData());
    ASSERT_EQ(model.currentData()->shifts.size(), 2u);
    EXPECT_TRUE(model.currentData()->shifts[0].trainRuns.empty());
    ASSERT_EQ(model.currentData()->shifts[1].trainRuns.size(), 1u);
    EXPECT_EQ(model.currentData()->shifts[1].trainRuns[0].trainNumber, QStringLiteral("GM 9"));
}

TEST_F(DienstplanRegelnTest, follows_the_tenants_choice_lists)
{
    DienstplanViewModel& model = openAt(3);
    QSignalSpy changes(&model, &DienstplanViewModel::changed);
    DienstplanAuswahllisten& listen = model.auswahllisten();
    EXPECT_TRUE(runTask(listen.saveCustomOption(QStringLiteral("taetigkeit_ausserhalb"), QStringLiteral("Lok abrüsten"))));
    EXPECT_TRUE(runTask(listen.saveCustomOption(QStringLiteral("dispo_taetigkeit"), QStringLiteral("Zugbegleitung"))));
    ASSERT_TRUE(waitUntil([&] { return listen.customOptions().size() == 2; }));
    EXPECT_GE(changes.count(), 1);
    EXPECT_EQ(listen.taetigkeitenAusserhalb().at(7), QStringLiteral("Lok abrüsten"));
    EXPECT_EQ(listen.taetigkeitsAuswahl({VeylRole::driver}).constLast(),
              (veyl::roster::RosterActivityChoice{std::nullopt, QStringLiteral("Zugbegleitung")}));
}

} // namespace
} // namespace veyl::legacy::roster
