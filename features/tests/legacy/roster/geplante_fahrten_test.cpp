#include "legacy/roster/geplante_fahrten.h"

#include "day_document/day_data.h"
#include "roster/roster_edit_policy.h"


#include <gtest/gtest.h>

#include <chrono>

namespace veyl::legacy::roster {
namespace geplante_fahrten_test {

using day_document::DayData;
using day_document::ShiftSpecificData;
using veyl::roster::PlannedTrainRun;
using veyl::roster::RosterEditMode;
using veyl::roster::RosterEditPolicy;

DateTime at(int day, int hour, int minute = 0)
{
    return DateTime::local(2025, 3, day, hour, minute);
}

PlannedTrainRun run(const char* train, const DateTime& departure, std::optional<DateTime> arrival = std::nullopt,
                    std::optional<QString> partner = QStringLiteral("Alpha Cargo"))
{
    PlannedTrainRun planned;
    planned.id = QStringLiteral("run-") + QString::fromLatin1(train);
    planned.trainNumber = QString::fromLatin1(train);
    planned.locoId = QStringLiteral("185 001");
    planned.scheduledDeparture = departure;
    planned.scheduledArrival = arrival;
    planned.startStation = QStringLiteral("Halle");
    planned.endStation = QStringLiteral("Leipzig");
    planned.partnerId = partner;
    return planned;
}

ShiftSpecificData planned(const DateTime& start, const DateTime& end)
{
    ShiftSpecificData shift;
    shift.scheduleStartTime = start;
    shift.scheduleEndTime = end;
    return shift;
}

DayData dayWith(std::vector<ShiftSpecificData> shifts, int dispoRevision = 0)
{
    DayData day(DayData::Args{.initialShifts = std::move(shifts)});
    day.dispoRevision = dispoRevision;
    return day;
}

// A stored day whose shift list is empty.
DayData ohneSchichten()
{
    DayData day;
    day.shifts.clear();
    return day;
}

const RosterEditPolicy kFree = RosterEditPolicy::of({RosterEditMode::withReason});

TEST(GeplanteFahrtenTest, a_day_without_shifts_gets_a_duty_shift_that_holds_the_run_and_its_plan)
{
    DayData day = ohneSchichten();
    uebernehmeGeplanteFahrten(day, {run("GM 4711", at(3, 6), at(3, 9, 30))}, kFree);
    ASSERT_EQ(day.shifts.size(), 1u);
    const ShiftSpecificData& shift = day.shifts[0];
    EXPECT_EQ(shift.activity.text(), QStringLiteral("Dienst"));
    ASSERT_EQ(shift.trainRuns.size(), 1u);
    const day_document::TrainRunEntry& entry = shift.trainRuns[0];
    EXPECT_EQ(entry.trainNumber, QStringLiteral("GM 4711"));
    EXPECT_EQ(entry.locoNumber, QStringLiteral("185 001"));
    EXPECT_EQ(entry.departureTime, at(3, 6));
    EXPECT_EQ(entry.departureLocation, QStringLiteral("Halle"));
    EXPECT_EQ(entry.arrivalTime, at(3, 9, 30));
    EXPECT_EQ(entry.arrivalLocation, QStringLiteral("Leipzig"));
    EXPECT_EQ(entry.evuCustomer, QStringLiteral("Alpha Cargo"));
    EXPECT_EQ(shift.clientName.text(), QStringLiteral("Alpha Cargo"));
    EXPECT_EQ(shift.locationName.text(), QStringLiteral("Halle"));
    EXPECT_EQ(shift.scheduleStartTime, at(3, 6));
    EXPECT_EQ(shift.scheduleEndTime, at(3, 9, 30));
    // The two-shift mirror follows.
    EXPECT_EQ(day.clientName.text(), QStringLiteral("Alpha Cargo"));
    EXPECT_EQ(day.scheduleStartTime, at(3, 6));
}

TEST(GeplanteFahrtenTest, a_train_number_already_in_the_shift_is_not_added_again)
{
    DayData day = ohneSchichten();
    uebernehmeGeplanteFahrten(day, {run("GM 4711", at(3, 6), at(3, 8)), run("GM 4711", at(3, 7), at(3, 9))}, kFree);
    uebernehmeGeplanteFahrten(day, {run("GM 4711", at(3, 6), at(3, 8))}, kFree);
    ASSERT_EQ(day.shifts.size(), 1u);
    EXPECT_EQ(day.shifts[0].trainRuns.size(), 1u);
}

TEST(GeplanteFahrtenTest, each_run_goes_to_the_nearest_shift_whose_widened_span_holds_it)
{
    const struct {
        const char* name;
        DateTime departure;
        std::size_t shift;
    } cases[] = {
        // Shifts: 0 = 06:00–10:00, 1 = 14:00–23:00, 2 = 22:00–06:00.
        {"100 min before the morning shift, after every other end: first shift", at(3, 4, 20), 0},
        {"exactly 90 min before the late shift does not qualify", at(3, 12, 30), 0},
        {"23:30 goes to the night shift, though the late shift holds it too", at(3, 23, 30), 2},
        {"12:31 lies within 90 min of the late shift only", at(3, 12, 31), 1},
        {"05:00 next morning belongs to the night shift's end", at(4, 5, 0), 2},
        {"after every widened span: first shift", at(4, 8, 0), 0},
    };
    for (const auto& c : cases) {
        DayData day = dayWith({planned(at(3, 6), at(3, 10)), planned(at(3, 14), at(3, 23)),
                               planned(at(3, 22), at(3, 6))});
        uebernehmeGeplanteFahrten(day, {run("1", c.departure)}, kFree);
        for (std::size_t i = 0; i < day.shifts.size(); ++i)
            EXPECT_EQ(day.shifts[i].trainRuns.size(), i == c.shift ? 1u : 0u) << c.name << ", shift " << i;
    }
}

TEST(GeplanteFahrtenTest, actual_times_decide_before_planned_ones_and_a_tie_keeps_the_earlier_shift)
{
    ShiftSpecificData moved = planned(at(3, 6), at(3, 14));
    moved.startTime = at(3, 12);
    moved.endTime = at(3, 20);
    DayData day = dayWith({planned(at(3, 8), at(3, 16)), moved});
    uebernehmeGeplanteFahrten(day, {run("1", at(3, 11, 30))}, kFree);
    EXPECT_EQ(day.shifts[1].trainRuns.size(), 1u);

    DayData tie = dayWith({planned(at(3, 8), at(3, 16)), planned(at(3, 12), at(3, 20))});
    uebernehmeGeplanteFahrten(tie, {run("1", at(3, 10))}, kFree);
    EXPECT_EQ(tie.shifts[0].trainRuns.size(), 1u);
}

TEST(GeplanteFahrtenTest, the_plan_stays_on_a_dispatch_day_and_under_the_locked_mode)
{
    const struct {
        const char* name;
        int dispoRevision;
        RosterEditPolicy policy;
    } cases[] = {
        {"dispatch day", 1, kFree},
        {"dispatch day, revision 3", 3, kFree},
        {"locked mode", 0, RosterEditPolicy::of({RosterEditMode::locked})},
    };
    for (const auto& c : cases) {
        ShiftSpecificData shift;
        shift.scheduleStartTime = at(3, 5);
        DayData day = dayWith({shift}, c.dispoRevision);
        uebernehmeGeplanteFahrten(day, {run("GM 1", at(3, 6), at(3, 9))}, c.policy);
        ASSERT_EQ(day.shifts.size(), 1u) << c.name;
        EXPECT_EQ(day.shifts[0].trainRuns.size(), 1u) << c.name;
        EXPECT_EQ(day.shifts[0].clientName.text(), QString()) << c.name;
        EXPECT_EQ(day.shifts[0].locationName.text(), QString()) << c.name;
        EXPECT_EQ(day.shifts[0].scheduleStartTime, at(3, 5)) << c.name;
        EXPECT_FALSE(day.shifts[0].scheduleEndTime) << c.name;
    }
}

TEST(GeplanteFahrtenTest, filled_plan_fields_keep_what_is_there_and_gather_later_runs)
{
    ShiftSpecificData shift;
    shift.clientName.setText(QStringLiteral("Beta"));
    DayData day = dayWith({shift, ShiftSpecificData{}});
    uebernehmeGeplanteFahrten(day, {run("1", at(3, 6), at(3, 8)), run("2", at(3, 9), at(3, 12))}, kFree);
    EXPECT_EQ(day.shifts[0].clientName.text(), QStringLiteral("Beta"));
    EXPECT_EQ(day.shifts[0].scheduleStartTime, at(3, 6));
    EXPECT_EQ(day.shifts[0].scheduleEndTime, at(3, 8));
    // The second run sees the first run's times and joins the same shift.
    EXPECT_EQ(day.shifts[0].trainRuns.size(), 2u);
    EXPECT_TRUE(day.shifts[1].trainRuns.empty());
}

TEST(GeplanteFahrtenTest, no_runs_change_nothing)
{
    DayData day = ohneSchichten();
    uebernehmeGeplanteFahrten(day, {}, kFree);
    EXPECT_TRUE(day.shifts.empty());
}

TEST(GeplanteFahrtenTest, a_failing_takeover_keeps_what_was_added)
{
    DayData day = dayWith({ShiftSpecificData{}});
    day.shifts[0].disposeControllers();
    // The released customer text refuses the plan fill after the run went in.
    uebernehmeGeplanteFahrten(day, {run("1", at(3, 6), at(3, 8))}, kFree);
    EXPECT_EQ(day.shifts[0].trainRuns.size(), 1u);
}

TEST(GeplanteFahrtenTest, standby_shifts_without_times_get_eight_to_four)
{
    const RosterEditPolicy locked = RosterEditPolicy::of({RosterEditMode::locked});
    const struct {
        const char* name;
        bool driverView;
        int dispoRevision;
        RosterEditPolicy policy;
        bool actual;
        bool plan;
    } cases[] = {
        {"Kastelor view, own plan", false, 0, kFree, true, true},
        {"Kastelor view, dispatch day", false, 1, kFree, true, false},
        {"Kastelor view, locked mode", false, 0, locked, true, false},
        {"driver view", true, 0, kFree, false, false},
    };
    for (const auto& c : cases) {
        ShiftSpecificData shift;
        shift.remarks.setText(QStringLiteral("Ruf-BEREITSCHAFT ab Halle"));
        DayData day = dayWith({shift}, c.dispoRevision);
        EXPECT_EQ(fuelleBereitschaftszeiten(day, at(3, 0), c.driverView, c.policy), c.actual) << c.name;
        const ShiftSpecificData& filled = day.shifts[0];
        EXPECT_EQ(filled.startTime, c.actual ? std::optional(at(3, 8)) : std::nullopt) << c.name;
        EXPECT_EQ(filled.endTime, c.actual ? std::optional(at(3, 16)) : std::nullopt) << c.name;
        EXPECT_EQ(filled.isManualEntryMode, c.actual) << c.name;
        EXPECT_EQ(filled.scheduleStartTime, c.plan ? std::optional(at(3, 8)) : std::nullopt) << c.name;
        EXPECT_EQ(filled.scheduleEndTime, c.plan ? std::optional(at(3, 16)) : std::nullopt) << c.name;
        if (c.actual) {
            EXPECT_EQ(day.startTime, at(3, 8)) << c.name;
        }
    }
}

TEST(GeplanteFahrtenTest, a_standby_shift_with_a_time_and_other_shifts_stay_as_they_are)
{
    ShiftSpecificData standby;
    standby.clientName.setText(QStringLiteral("Bereitschaft Nord"));
    standby.scheduleStartTime = at(3, 10);
    ShiftSpecificData duty;
    duty.activity.setText(QStringLiteral("Rangieren"));
    DayData day = dayWith({standby, duty});
    EXPECT_FALSE(fuelleBereitschaftszeiten(day, at(3, 0), false, kFree));
    EXPECT_EQ(day.shifts[0].scheduleStartTime, at(3, 10));
    EXPECT_FALSE(day.shifts[0].startTime);
    EXPECT_FALSE(day.shifts[0].scheduleEndTime);
    EXPECT_FALSE(day.shifts[1].startTime);
}

} // namespace geplante_fahrten_test
} // namespace veyl::legacy::roster
