#include "roster_day_rules/tagesstatus.h"

#include "day_document/day_status.h"
#include "roster_day_test_support.h"

#include <gtest/gtest.h>

namespace veyl::roster {
namespace {

using namespace test;
using day_document::DayStatus;
using day_document::TrainRunEntry;
using day_document::TravelData;

const QDate kDay(2025, 3, 3);

DayData emptyShiftDay()
{
    return dayOf({ShiftSpecificData{}});
}

TEST(TagesstatusTest, vacation_fills_an_empty_first_shift_and_leaving_it_clears_it)
{
    DayData day = emptyShiftDay();
    EXPECT_TRUE(Tagesstatus::setzen(day, DayStatus::urlaub, kDay));
    EXPECT_EQ(day.dayStatus, DayStatus::urlaub);
    EXPECT_EQ(day.shifts[0].startTime, t(8));
    EXPECT_EQ(day.shifts[0].endTime, t(16));
    EXPECT_TRUE(day.shifts[0].isManualEntryMode);
    EXPECT_EQ(day.startTime, t(8)) << "mirrored";
    EXPECT_TRUE(day.isManualEntryModeShift1);

    EXPECT_TRUE(Tagesstatus::setzen(day, DayStatus::none, kDay));
    EXPECT_FALSE(day.shifts[0].startTime);
    EXPECT_FALSE(day.shifts[0].endTime);
    EXPECT_FALSE(day.shifts[0].isManualEntryMode);
    EXPECT_FALSE(day.startTime);
}

TEST(TagesstatusTest, times_of_the_employee_are_never_taken)
{
    DayData own = dayOf({worked(t(6), t(14))});
    EXPECT_FALSE(Tagesstatus::setzen(own, DayStatus::krank, kDay));
    EXPECT_FALSE(Tagesstatus::setzen(own, DayStatus::none, kDay));
    EXPECT_EQ(own.shifts[0].startTime, t(6));

    DayData edited = emptyShiftDay();
    Tagesstatus::setzen(edited, DayStatus::urlaub, kDay);
    edited.shifts[0].endTime = t(16, 30);
    EXPECT_FALSE(Tagesstatus::setzen(edited, DayStatus::none, kDay));
    EXPECT_EQ(edited.shifts[0].endTime, t(16, 30));

    DayData automatic = emptyShiftDay();
    Tagesstatus::setzen(automatic, DayStatus::urlaub, kDay);
    automatic.shifts[0].isManualEntryMode = false;
    EXPECT_FALSE(Tagesstatus::setzen(automatic, DayStatus::none, kDay));
    EXPECT_TRUE(automatic.shifts[0].startTime);
}

TEST(TagesstatusTest, a_day_without_shifts_gets_only_the_status)
{
    DayData day = dayOf({});
    EXPECT_FALSE(Tagesstatus::setzen(day, DayStatus::urlaub, kDay));
    EXPECT_EQ(day.dayStatus, DayStatus::urlaub);
    EXPECT_TRUE(day.shifts.empty());
}

TEST(TagesstatusTest, moves_between_statuses)
{
    DayData day = emptyShiftDay();
    Tagesstatus::setzen(day, DayStatus::urlaub, kDay);
    EXPECT_FALSE(Tagesstatus::setzen(day, DayStatus::krank, kDay)) << "sickness keeps the times";
    EXPECT_EQ(day.shifts[0].startTime, t(8));
    EXPECT_TRUE(Tagesstatus::setzen(day, DayStatus::wunschfrei, kDay));
    EXPECT_FALSE(day.shifts[0].startTime);
    EXPECT_FALSE(Tagesstatus::setzen(day, DayStatus::frei, kDay));
    EXPECT_EQ(day.dayStatus, DayStatus::frei);
}

TEST(TagesstatusTest, a_standby_remark_is_no_absence)
{
    ShiftSpecificData standby = worked(t(8), t(16));
    standby.clientName.clear();
    standby.isManualEntryMode = true;
    standby.employeeRemarks = QStringLiteral("BEREITSCHAFT ab 8");
    DayData day = dayOf({standby});
    day.dayStatus = DayStatus::urlaub;
    EXPECT_FALSE(Tagesstatus::istUrlaubKrankStandardzeit(day.shifts[0], kDay));
    EXPECT_FALSE(Tagesstatus::setzen(day, DayStatus::none, kDay));
    EXPECT_EQ(day.shifts[0].startTime, t(8));
    EXPECT_TRUE(Tagesstatus::hatSchichten(day, kDay));
}

TEST(TagesstatusTest, standard_times_are_no_content_on_their_own_date)
{
    DayData day = emptyShiftDay();
    Tagesstatus::standardzeitSetzen(day, kDay);
    EXPECT_FALSE(Tagesstatus::hatSchichten(day, kDay));
    EXPECT_TRUE(Tagesstatus::hatSchichten(day, kDay.addDays(1)));

    day.shifts[0].startTime = t(8).add(std::chrono::microseconds(1));
    EXPECT_TRUE(Tagesstatus::hatSchichten(day, kDay)) << "equal to the microsecond";
}

TEST(TagesstatusTest, what_counts_as_content)
{
    struct Row {
        const char* name;
        void (*change)(ShiftSpecificData&);
        bool content;
    };
    const Row rows[] = {
        {"nothing", [](ShiftSpecificData&) {}, false},
        {"planned_end", [](ShiftSpecificData& s) { s.scheduleEndTime = t(9); }, true},
        {"a_run", [](ShiftSpecificData& s) { s.trainRuns = {TrainRunEntry{}}; }, true},
        {"travel_after", [](ShiftSpecificData& s) { s.travelAfter = TravelData{}; }, true},
        {"blank_activity", [](ShiftSpecificData& s) { s.activity = QStringLiteral("  "); }, false},
        {"place", [](ShiftSpecificData& s) { s.locationName = QStringLiteral("Köln"); }, true},
        {"own_remark", [](ShiftSpecificData& s) { s.employeeRemarks = QStringLiteral("x"); }, true},
        {"contact_only",
         [](ShiftSpecificData& s) {
             s.contactName = QStringLiteral("Frau A");
             s.contactPhone = QStringLiteral("0221");
             s.clientPhone = QStringLiteral("0228");
         },
         false},
        {"breaks_and_waiting",
         [](ShiftSpecificData& s) {
             s.pauseTimes = {t(9), t(10)};
             s.waitingTimes = {day_document::WaitingEntry{}};
             s.locationDs100 = QStringLiteral("KK");
         },
         false},
        {"actual_start_only", [](ShiftSpecificData& s) { s.startTime = t(8); }, true},
    };
    for (const Row& row : rows) {
        ShiftSpecificData shift;
        row.change(shift);
        EXPECT_EQ(Tagesstatus::hatSchichten(dayOf({ShiftSpecificData{}, shift}), kDay), row.content) << row.name;
    }
}

} // namespace
} // namespace veyl::roster
