// Roster settings of the tenant, the edit modes, time accounts and planned
// train runs.
#include "roster/roster_settings_repository.h"

#include "case_name.h"
#include "store_suite.h"

#include "document/veyl_document.h"
#include "document/veyl_record.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace veyl::roster::roster_settings_repository_test {
namespace {

using namespace std::chrono_literals;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using working_time::WorkingTimeLimit;

struct LimitCase {
    const char* name;
    VeylValue stored;
    Duration expected;
};

class WorkingTimeLimitsCodecTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(WorkingTimeLimitsCodecTest, reads_whole_minutes_within_the_range_else_the_statutory_value)
{
    const VeylMap tenant{{QStringLiteral("workingTimeMinRestMinutes"), GetParam().stored}};
    EXPECT_EQ(WorkingTimeLimitsCodec::read(tenant)[WorkingTimeLimit::minRest], GetParam().expected);
}

const LimitCase kLimits[] = {
    {"ten_hours", VeylValue(600), std::chrono::hours(10)},
    {"whole_double", VeylValue(540.0), std::chrono::hours(9)},
    {"fraction", VeylValue(600.5), std::chrono::hours(11)},
    {"text", VeylValue("600"), std::chrono::hours(11)},
    {"infinity", VeylValue(std::numeric_limits<double>::infinity()), std::chrono::hours(11)},
    {"negative", VeylValue(-600), std::chrono::hours(11)},
    {"below_range", VeylValue(420), std::chrono::hours(11)},
    {"above_range", VeylValue(900), std::chrono::hours(11)},
};

INSTANTIATE_TEST_SUITE_P(Values, WorkingTimeLimitsCodecTest, ::testing::ValuesIn(kLimits), veyl::testing::RowName());

TEST(WorkingTimeLimitsCodecTest, an_inconsistent_pair_of_breaks_falls_back)
{
    const VeylMap tenant{{QStringLiteral("workingTimeFirstBreakMinutes"), 60},
                         {QStringLiteral("workingTimeSecondBreakMinutes"), 45}};
    const working_time::WorkingTimeLimits limits = WorkingTimeLimitsCodec::read(tenant);
    EXPECT_EQ(limits[WorkingTimeLimit::firstBreak], 30min);
    EXPECT_EQ(limits[WorkingTimeLimit::secondBreak], 45min);
}

TEST(WorkTimePolicyCodecTest, takes_each_field_only_in_its_own_kind)
{
    const WorkTimePolicy policy = WorkTimePolicyCodec::read({{QStringLiteral("payBreakTime"), "true"},
                                                             {QStringLiteral("plannedTimeCountsWithoutActual"), true},
                                                             {QStringLiteral("minimumShiftHours"), 4},
                                                             {QStringLiteral("overtimeBasis"), "actualBeyondPlanned"}});
    EXPECT_FALSE(policy.payBreakTime);
    EXPECT_EQ(policy.plannedTimeCountsWithoutActual, true);
    EXPECT_EQ(policy.minimumShiftHours, 4.0);
    EXPECT_EQ(policy.overtimeBasis, OvertimeBasis::actualBeyondPlanned);
    for (const VeylValue& hours : {VeylValue(-1), VeylValue("4")})
        EXPECT_FALSE(WorkTimePolicyCodec::read({{QStringLiteral("minimumShiftHours"), hours}}).minimumShiftHours);
    EXPECT_FALSE(WorkTimePolicyCodec::read({{QStringLiteral("overtimeBasis"), "immer"}}).overtimeBasis);
}

class RosterSettingsRepositoryTest : public veyl::testing::StoreSuite {
protected:
    FixedSession driver{sessionOf("t1", "u1", {VeylRole::driver})};
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    FixedSession admin{sessionOf("t1", "adm", {VeylRole::admin})};
};

TEST_P(RosterSettingsRepositoryTest, a_tenant_without_a_document_has_the_default_settings)
{
    TenantRosterSettingsRepository settings(store(), driver);
    const TenantRosterSettings read = runTask(settings.own());
    EXPECT_EQ(read, TenantRosterSettings());
    EXPECT_EQ(read.driverEditMode, RosterEditMode::withReason);
    EXPECT_EQ(read.workingTimeLimits, working_time::WorkingTimeLimits::statutory());
}

TEST_P(RosterSettingsRepositoryTest, the_tenant_document_gives_modes_limits_policy_and_contact)
{
    seed(QStringLiteral("tenants"), QStringLiteral("t1"),
         {{QStringLiteral("rosterEditModeDriver"), "locked"},
          {QStringLiteral("rosterEditModeKastelor"), "unbekannt"},
          {QStringLiteral("workingTimeMaxDailyMinutes"), 720},
          {QStringLiteral("payBreakTime"), false},
          {QStringLiteral("knowledgeVisibleToManagement"), "true"},
          {QStringLiteral("accountingContactName"), "  Lohnbuero "}});
    TenantRosterSettingsRepository settings(store(), driver);
    const TenantRosterSettings read = runTask(settings.own());
    EXPECT_EQ(read.driverEditMode, RosterEditMode::locked);
    EXPECT_EQ(read.kastelorEditMode, RosterEditMode::withReason);
    EXPECT_EQ(read.workingTimeLimits[WorkingTimeLimit::maxDaily], std::chrono::hours(12));
    EXPECT_FALSE(read.paysBreakTime());
    EXPECT_FALSE(read.knowledgeVisibleToManagement);
    EXPECT_EQ(read.accountingContactName, QStringLiteral("Lohnbuero"));
    EXPECT_EQ(read.editPolicyFor(true, false), RosterEditPolicy::of({RosterEditMode::locked}));
    EXPECT_EQ(read.editPolicyFor(false, false), RosterEditPolicy::of({RosterEditMode::withReason}));
    EXPECT_EQ(read.editPolicyFor(true, true),
              RosterEditPolicy::of({RosterEditMode::locked, RosterEditMode::withReason}));
}

TEST_P(RosterSettingsRepositoryTest, only_owner_and_admin_save_the_edit_modes)
{
    seed(QStringLiteral("tenants"), QStringLiteral("t1"), {{QStringLiteral("name"), "Nord"}});
    RosterEditModeRepository asDispatcher(store(), dispatcher);
    EXPECT_THROW(runTask(asDispatcher.save(RosterEditMode::locked, RosterEditMode::selfEntry)), RosterEditModeRejected);
    EXPECT_FALSE(fieldsOf(QStringLiteral("tenants"), QStringLiteral("t1")).contains(QStringLiteral("rosterEditModeDriver")));

    RosterEditModeRepository asAdmin(store(), admin);
    runTask(asAdmin.save(RosterEditMode::locked, RosterEditMode::selfEntry));
    const VeylMap tenant = fieldsOf(QStringLiteral("tenants"), QStringLiteral("t1"));
    EXPECT_EQ(tenant.value(QStringLiteral("rosterEditModeDriver")), VeylValue("locked"));
    EXPECT_EQ(tenant.value(QStringLiteral("rosterEditModeKastelor")), VeylValue("selfEntry"));
    EXPECT_EQ(tenant.value(QStringLiteral("name")), VeylValue("Nord"));
}

TEST_P(RosterSettingsRepositoryTest, time_account_bookings_of_the_user_by_date)
{
    const QString path = QStringLiteral("tenants/t1/overtime_entries");
    seed(path, QStringLiteral("b2"),
         {{QStringLiteral("userId"), "u1"}, {QStringLiteral("date"), DateTime::local(2026, 3, 2)},
          {QStringLiteral("hours"), 2.5}, {QStringLiteral("reason"), "freizeitausgleich"},
          {QStringLiteral("storniert"), true}});
    seed(path, QStringLiteral("b1"),
         {{QStringLiteral("userId"), "u1"}, {QStringLiteral("date"), DateTime::local(2026, 3, 1)},
          {QStringLiteral("reason"), "bonus"}});
    seed(path, QStringLiteral("undated"), {{QStringLiteral("userId"), "u1"}, {QStringLiteral("hours"), 1}});
    seed(path, QStringLiteral("other"), {{QStringLiteral("userId"), "u2"}, {QStringLiteral("date"), DateTime::local(2026, 3, 1)}});

    TimeAccountRepository accounts(store(), driver);
    const QList<time_off::TimeAccountEntry> entries = runTask(accounts.mine());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].id, QStringLiteral("b1"));
    EXPECT_EQ(entries[0].reason, time_off::TimeAccountReason::correction);
    EXPECT_EQ(entries[0].hours, 0.0);
    EXPECT_EQ(entries[1].reason, time_off::TimeAccountReason::timeOff);
    EXPECT_TRUE(entries[1].cancelled);
    EXPECT_EQ(accounts.unreadableCount(), 1);

    QStringList ids;
    for (const VeylRecord& record : runTask(accounts.mineRecords()))
        ids.append(record.id);
    ids.sort();
    EXPECT_EQ(ids, QStringList({"b1", "b2", "undated"}));
}

TEST_P(RosterSettingsRepositoryTest, planned_runs_departing_from_the_first_instant_up_to_the_second)
{
    const auto run = [](const char* driverId, std::optional<DateTime> departure, const char* tenant = "t1") {
        VeylMap map{{QStringLiteral("driverId"), driverId}, {QStringLiteral("tenantId"), tenant},
                    {QStringLiteral("trainNumber"), "47110"}};
        if (departure)
            map.insert(QStringLiteral("scheduledDeparture"), *departure);
        return map;
    };
    const DateTime monday = DateTime::local(2026, 3, 2);
    const DateTime nextMonday = DateTime::local(2026, 3, 9);
    seed(QStringLiteral("train_runs"), QStringLiteral("start"), run("u1", monday));
    seed(QStringLiteral("train_runs"), QStringLiteral("end"), run("u1", nextMonday));
    seed(QStringLiteral("train_runs"), QStringLiteral("colleague"), run("u2", monday.add(std::chrono::hours(3))));
    seed(QStringLiteral("train_runs"), QStringLiteral("foreign"), run("u1", monday.add(std::chrono::hours(3)), "t2"));
    PlannedTrainRunRepository runs(store(), driver);
    const QList<PlannedTrainRun> planned = runTask(runs.mineBetween(monday, nextMonday));
    ASSERT_EQ(planned.size(), 1);
    EXPECT_EQ(planned[0].id, QStringLiteral("start"));
    EXPECT_EQ(planned[0].trainNumber, QStringLiteral("47110"));
    EXPECT_FALSE(planned[0].scheduledArrival);
    EXPECT_FALSE(planned[0].partnerId);
}

INSTANTIATE_TEST_SUITE_P(Stores, RosterSettingsRepositoryTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::roster::roster_settings_repository_test
