#include "payroll/payroll_calculator.h"

#include "day_document/day_data.h"
#include "personnel_file/contract_record.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <QMap>

#include <vector>

using namespace veyl;
using namespace veyl::payroll;
using veyl::day_document::DayData;
using veyl::day_document::DayStatus;
using veyl::day_document::PauseEntry;
using veyl::day_document::ShiftSpecificData;

namespace payroll_calculator_test {
namespace {

using veyl::testing::PrintTo;

DateTime t(const char* text)
{
    return DateTime::tryParse(QString::fromLatin1(text)).value();
}

// 6 June 2026 is a Saturday; 3 June 2026 a Wednesday.
bool sundaySeventhIsHoliday(const QDate& date, const QString&)
{
    return date == QDate(2026, 6, 7);
}

struct DayPayCase {
    const char* name;
    const char* start;
    const char* end;
    std::vector<std::pair<const char*, const char*>> pauseEntries;
    std::vector<const char*> pauseTimes;
    bool breaksPaid;
    std::optional<int> contractStart, contractEnd;
    bool seventhIsHoliday;
    // Expected whole minutes.
    int worked, night, sunday, holiday, nightOnSunday, nightOnHoliday;
    size_t intervals;
};

const DayPayCase kDayPayCases[] = {
    {"saturday_night_end_on_the_next_day", "2026-06-06T22:00", "2026-06-06T06:00", {}, {}, true, {}, {}, false,
     480, 480, 360, 0, 360, 0, 1},
    {"saturday_night_into_a_holiday_sunday", "2026-06-06T22:00", "2026-06-06T06:00", {}, {}, true, {}, {}, true,
     480, 480, 0, 360, 0, 360, 1},
    {"unpaid_lunch_pause_splits_the_day", "2026-06-03T08:00", "2026-06-03T16:00",
     {{"2026-06-03T12:00", "2026-06-03T12:30"}}, {}, false, {}, {}, false, 450, 0, 0, 0, 0, 0, 2},
    {"paid_lunch_pause_is_not_cut_out", "2026-06-03T08:00", "2026-06-03T16:00",
     {{"2026-06-03T12:00", "2026-06-03T12:30"}}, {}, true, {}, {}, false, 480, 0, 0, 0, 0, 0, 1},
    {"end_equal_to_start_is_no_work", "2026-06-03T08:00", "2026-06-03T08:00", {}, {}, true, {}, {}, false,
     0, 0, 0, 0, 0, 0, 0},
    {"three_pause_times_make_one_pair", "2026-06-03T08:00", "2026-06-03T16:00", {},
     {"2026-06-03T12:00", "2026-06-03T12:30", "2026-06-03T14:00"}, false, {}, {}, false, 450, 0, 0, 0, 0, 0, 2},
    {"pause_times_running_backwards_are_skipped", "2026-06-03T08:00", "2026-06-03T16:00", {},
     {"2026-06-03T12:30", "2026-06-03T12:00"}, false, {}, {}, false, 480, 0, 0, 0, 0, 0, 1},
    {"pause_entries_without_times_hide_the_older_pause_times", "2026-06-03T08:00", "2026-06-03T16:00",
     {{nullptr, nullptr}}, {"2026-06-03T12:00", "2026-06-03T12:30"}, false, {}, {}, false, 480, 0, 0, 0, 0, 0, 1},
    {"contract_window_20_to_4", "2026-06-03T18:00", "2026-06-04T06:00", {}, {}, true, 20, 4, false,
     720, 480, 0, 0, 0, 0, 1},
    {"contract_with_only_a_start_hour_falls_back", "2026-06-03T18:00", "2026-06-04T06:00", {}, {}, true, 20, {},
     false, 720, 480, 0, 0, 0, 0, 1},
    {"started_minute_counts_whole", "2026-06-03T21:59:30", "2026-06-03T22:00:30", {}, {}, true, {}, {}, false,
     1, 1, 0, 0, 0, 0, 1},
    // Sunday 27 October 2024 the clocks go back: the night has nine hours.
    {"night_when_the_clocks_go_back", "2024-10-26T22:00", "2024-10-26T06:00", {}, {}, true, {}, {}, false,
     540, 540, 420, 0, 420, 0, 1},
    // Sunday 31 March 2024 the clocks go forward: the night has seven hours.
    {"night_when_the_clocks_go_forward", "2024-03-30T22:00", "2024-03-30T06:00", {}, {}, true, {}, {}, false,
     420, 420, 300, 0, 300, 0, 1},
    // Regression: a pause half outside the shift was deducted in full.
    {"pause_partly_before_the_shift_counts_only_inside", "2026-06-03T08:00", "2026-06-03T16:00",
     {{"2026-06-03T07:30", "2026-06-03T08:30"}}, {}, false, {}, {}, false, 450, 0, 0, 0, 0, 0, 1},
    // Regression: overlapping pauses were deducted twice.
    {"overlapping_pauses_count_once", "2026-06-03T08:00", "2026-06-03T16:00",
     {{"2026-06-03T12:00", "2026-06-03T12:30"}, {"2026-06-03T12:15", "2026-06-03T12:45"}}, {}, false, {}, {}, false,
     435, 0, 0, 0, 0, 0, 2},
    {"pause_across_midnight_ends_on_the_next_day", "2026-06-03T22:00", "2026-06-03T06:00",
     {{"2026-06-03T23:30", "2026-06-03T00:30"}}, {}, false, {}, {}, false, 420, 420, 0, 0, 0, 0, 2},
};

class DayPayTest : public ::testing::TestWithParam<DayPayCase> {};

int minutesOf(Duration d)
{
    return int(std::chrono::duration_cast<std::chrono::minutes>(d).count());
}

TEST_P(DayPayTest, counts_the_minutes_of_the_day)
{
    const DayPayCase& c = GetParam();
    ShiftSpecificData shift;
    shift.startTime = t(c.start);
    shift.endTime = t(c.end);
    for (const auto& [from, to] : c.pauseEntries) {
        PauseEntry entry;
        if (from)
            entry.startTime = t(from);
        if (to)
            entry.endTime = t(to);
        shift.pauseEntries.push_back(entry);
    }
    for (const char* time : c.pauseTimes)
        shift.pauseTimes.push_back(t(time));
    DayData day(DayData::Args{.initialShifts = {shift}});
    personnel_file::HrEmployeeData contract;
    contract.surchargeStartHour = c.contractStart;
    contract.surchargeEndHour = c.contractEnd;
    DayPayOptions options;
    options.overridePayBreakTime = c.breaksPaid;
    if (c.seventhIsHoliday)
        options.isPublicHoliday = sundaySeventhIsHoliday;

    const DailyPayrollResult result =
        PayrollCalculator::calculateDay(day, nullptr, t(c.start), contract, QStringLiteral("BY"), 6, 22, options);

    EXPECT_EQ(minutesOf(result.workedDuration), c.worked);
    EXPECT_EQ(minutesOf(result.nightDuration), c.night);
    EXPECT_EQ(minutesOf(result.sundayDuration), c.sunday);
    EXPECT_EQ(minutesOf(result.holidayDuration), c.holiday);
    EXPECT_EQ(minutesOf(result.nightOnSundayDuration), c.nightOnSunday);
    EXPECT_EQ(minutesOf(result.nightOnHolidayDuration), c.nightOnHoliday);
    ASSERT_EQ(result.intervals.size(), c.intervals);
    Duration sum{0};
    for (const auto& [from, to] : result.intervals)
        sum += to - from;
    EXPECT_EQ(sum, result.workedDuration);
}

INSTANTIATE_TEST_SUITE_P(cases, DayPayTest, ::testing::ValuesIn(kDayPayCases), veyl::testing::RowName());

TEST(DayPayTest, lunch_pause_leaves_the_morning_and_the_afternoon)
{
    ShiftSpecificData shift;
    shift.startTime = t("2026-06-03T08:00");
    shift.endTime = t("2026-06-03T16:00");
    shift.pauseEntries.push_back(PauseEntry{t("2026-06-03T12:00"), t("2026-06-03T12:30"), {}});
    DayData day(DayData::Args{.initialShifts = {shift}});
    DayPayOptions options;
    options.overridePayBreakTime = false;
    const DailyPayrollResult result = PayrollCalculator::calculateDay(day, nullptr, t("2026-06-03T00:00"), {}, {},
                                                                      std::nullopt, std::nullopt, options);
    ASSERT_EQ(result.intervals.size(), 2u);
    EXPECT_EQ(result.intervals[0], std::make_pair(t("2026-06-03T08:00"), t("2026-06-03T12:00")));
    EXPECT_EQ(result.intervals[1], std::make_pair(t("2026-06-03T12:30"), t("2026-06-03T16:00")));
}

TEST(DayPayTest, overtime_is_worked_time_above_the_plan)
{
    personnel_file::HrEmployeeData contract;
    contract.payBreakTime = false;
    ShiftSpecificData planned;
    planned.scheduleStartTime = t("2026-06-03T08:00");
    planned.scheduleEndTime = t("2026-06-03T16:00");
    planned.startTime = planned.scheduleStartTime;
    planned.endTime = planned.scheduleEndTime;
    planned.pauseEntries.push_back(PauseEntry{t("2026-06-03T12:00"), t("2026-06-03T12:30"), {}});
    ShiftSpecificData unplanned;
    unplanned.startTime = t("2026-06-03T18:00");
    unplanned.endTime = t("2026-06-03T19:00");

    const auto calc = [&](std::vector<ShiftSpecificData> shifts) {
        DayData day(DayData::Args{.initialShifts = std::move(shifts)});
        return PayrollCalculator::calculateDay(day, nullptr, t("2026-06-03T00:00"), contract, {}, {}, {});
    };
    EXPECT_EQ(minutesOf(calc({planned}).overtimeDuration), 0);
    EXPECT_EQ(minutesOf(calc({planned, unplanned}).overtimeDuration), 30);
    EXPECT_EQ(minutesOf(calc({unplanned}).overtimeDuration), 60);
}

TEST(DayPayTest, a_day_off_has_no_minutes_and_no_per_diem)
{
    ShiftSpecificData shift;
    shift.startTime = t("2026-06-06T22:00");
    shift.endTime = t("2026-06-07T06:00");
    for (DayStatus status : {DayStatus::urlaub, DayStatus::krank}) {
        DayData day(DayData::Args{.dayStatus = status, .abwesenheitChecked = true, .initialShifts = {shift}});
        const DailyPayrollResult result =
            PayrollCalculator::calculateDay(day, nullptr, t("2026-06-06T00:00"), {}, {}, {}, {});
        EXPECT_EQ(result.workedDuration, Duration(0));
        EXPECT_EQ(result.nightDuration, Duration(0));
        EXPECT_EQ(result.sundayDuration, Duration(0));
        EXPECT_TRUE(result.intervals.empty());
        EXPECT_EQ(result.perDiem, 0.0);
    }
}

TEST(DayPayTest, per_diem_uses_the_contract_amounts_at_home_country)
{
    personnel_file::HrEmployeeData contract;
    contract.perDiemLarge = 30;
    contract.perDiemSmall = 15;
    ShiftSpecificData shift;
    shift.startTime = t("2026-06-03T05:00");
    shift.endTime = t("2026-06-03T17:00");
    DayData day(DayData::Args{.abwesenheitChecked = true, .initialShifts = {shift}});
    const DailyPayrollResult result =
        PayrollCalculator::calculateDay(day, nullptr, t("2026-06-03T00:00"), contract, {}, {}, {});
    EXPECT_EQ(result.perDiem, 15.0);
    contract.eligibleForPerDiem = false;
    EXPECT_EQ(PayrollCalculator::calculateDay(day, nullptr, t("2026-06-03T00:00"), contract, {}, {}, {}).perDiem,
              0.0);
}

} // namespace
} // namespace payroll_calculator_test

namespace payroll_calculator_walk_test {
namespace {

// The hour-by-hour walk must count what a walk of every single minute counts,
// also across both clock changes and from a start within a minute.
TEST(LocalHourWalkTest, counts_like_a_minute_by_minute_walk)
{
    const std::vector<std::pair<const char*, const char*>> spans = {
        {"2024-10-26T19:17:45", "2024-10-27T09:03:10"},
        {"2024-03-30T20:59:59", "2024-03-31T08:00:01"},
        {"2026-06-06T21:59:30", "2026-06-07T00:00:30"},
        {"2026-06-03T08:00", "2026-06-05T08:00"},
    };
    for (const auto& [from, to] : spans) {
        const DateTime start = DateTime::tryParse(QString::fromLatin1(from)).value();
        const DateTime end = DateTime::tryParse(QString::fromLatin1(to)).value();
        QMap<QString, int> walked;
        jeLokaleStunde(start, end, [&](const DateTime& step, int minutes) {
            walked[step.date().toString(Qt::ISODate) + QString::number(step.hour())] += minutes;
        });
        QMap<QString, int> expected;
        const qint64 into = qint64(start.second()) * 1000000 + start.millisecond() * 1000 + start.microsecond();
        for (DateTime m = start.subtract(Duration(into)); m.isBefore(end); m = m.add(std::chrono::minutes(1)))
            ++expected[m.date().toString(Qt::ISODate) + QString::number(m.hour())];
        EXPECT_EQ(walked, expected) << from;
    }
}

} // namespace
} // namespace payroll_calculator_walk_test
