#include "roster_day_rules/hour_figures.h"

#include "case_name.h"
#include "roster/tenant_roster_settings.h"
#include "roster_day_test_support.h"
#include "time_off/time_off.h"

#include <gtest/gtest.h>

namespace veyl::roster {
namespace {

using namespace test;
using day_document::DayStatus;
using day_document::PauseEntry;
using day_document::TrainRunEntry;
using day_document::TravelData;
using std::chrono::hours;
using std::chrono::minutes;
using working_time::ShiftSpanProblem;

struct SpanCase {
    const char* name;
    std::optional<DateTime> start;
    std::optional<DateTime> end;
    std::optional<ShiftSpanProblem> problem;
    std::optional<Duration> duration;
    bool overMidnight;
};

const SpanCase kSpanCases[] = {
    {"day_shift", t(6), t(14), std::nullopt, hours(8), false},
    {"night_on_the_same_date", t(22), t(6), std::nullopt, hours(8), true},
    {"night_on_the_next_date", t(22), t(5, 0, 4), std::nullopt, hours(7), false},
    {"night_same_date_seven_hours", t(22), t(5), std::nullopt, hours(7), true},
    {"end_on_an_earlier_date", t(22), t(5, 0, 2), ShiftSpanProblem::endOnEarlierDay, std::nullopt, false},
    {"zero_length", t(6), t(6), ShiftSpanProblem::zeroLength, std::nullopt, false},
    {"missing_end", t(6), std::nullopt, ShiftSpanProblem::missing, std::nullopt, false},
    {"missing_start", std::nullopt, t(6), ShiftSpanProblem::missing, std::nullopt, false},
    // The clocks go forward in the night to 30 March and back in the night to 26 October 2025.
    {"spring_night_is_seven_real_hours", at(2025, 3, 29, 22), at(2025, 3, 29, 6), std::nullopt, hours(7), true},
    {"autumn_night_is_nine_real_hours", at(2025, 10, 25, 22), at(2025, 10, 25, 6), std::nullopt, hours(9), true},
};

class ShiftSpanTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(ShiftSpanTest, resolves)
{
    const SpanCase& c = GetParam();
    const ShiftSpan span = ShiftSpan::resolve(c.start, c.end);
    EXPECT_EQ(span.problem, c.problem);
    EXPECT_EQ(span.duration(), c.duration);
    EXPECT_EQ(span.overMidnight, c.overMidnight);
    if (c.overMidnight) {
        EXPECT_EQ(span.end.hour(), c.end->hour()) << "the end keeps its clock time";
        EXPECT_EQ(span.end.day(), c.end->day() + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(cases, ShiftSpanTest, ::testing::ValuesIn(kSpanCases), veyl::testing::RowName());

WorkTimePolicy policy(std::optional<bool> payBreaks, std::optional<bool> planCounts)
{
    WorkTimePolicy p;
    p.payBreakTime = payBreaks;
    p.plannedTimeCountsWithoutActual = planCounts;
    return p;
}

struct WorkCase {
    const char* name;
    ShiftTimes times;
    WorkTimePolicy policy;
    Duration worked;
    Duration planned;
};

const WorkCase kWorkCases[] = {
    {"planned_night_counts_without_actual", {t(22), t(6), none(), none(), {}, {}, {}}, {}, hours(8), hours(8)},
    {"plan_does_not_count_when_the_tenant_says_so",
     {t(22), t(6), none(), none(), {}, {}, {}}, policy(std::nullopt, false), Duration::zero(), hours(8)},
    {"missing_actual_end_from_the_plan", {t(6), t(14), t(6, 30), none(), {}, {}, {}}, {}, minutes(450), hours(8)},
    {"a_run_widens_both_sides",
     {none(), none(), t(6), t(14), {{t(5, 30), t(14, 45)}}, {}, {}}, {}, minutes(9 * 60 + 15), Duration::zero()},
    {"a_run_over_midnight_widens_the_end",
     {none(), none(), t(18), t(23), {{t(22), t(1)}}, {}, {}}, {}, hours(7), Duration::zero()},
    {"a_run_without_departure_reaches_from_the_start",
     {none(), none(), t(6), t(14), {{none(), t(15)}}, {}, {}}, {}, hours(9), Duration::zero()},
    {"paid_breaks_stay_in",
     {none(), none(), t(6), t(14), {}, {{t(12), t(12, 30)}}, {}}, {}, hours(8), Duration::zero()},
    {"unpaid_break_counted_once_from_entries",
     {none(), none(), t(6), t(14), {}, {{t(12), t(12, 30)}}, {{t(12), t(12, 30)}}}, policy(false, std::nullopt),
     minutes(450), Duration::zero()},
    {"unpaid_break_from_stamps_when_no_entries",
     {none(), none(), t(6), t(14), {}, {}, {{t(9), t(9, 15)}}}, policy(false, std::nullopt), minutes(465),
     Duration::zero()},
    {"unpaid_break_over_midnight_inside_the_night",
     {none(), none(), t(22), t(6), {}, {{t(23, 45), t(0, 15)}}, {}}, policy(false, std::nullopt), minutes(450),
     Duration::zero()},
    {"unpaid_break_over_midnight_outside_the_shift_is_left_out",
     {none(), none(), t(6), t(14), {}, {{t(23, 45), t(0, 15)}}, {}}, policy(false, std::nullopt), hours(8),
     Duration::zero()},
    {"actual_end_on_an_earlier_date_gives_nothing",
     {t(6), t(14), t(22), t(5, 0, 2), {}, {}, {}}, {}, Duration::zero(), hours(8)},
};

class ShiftWorkTimeTest : public ::testing::TestWithParam<WorkCase> {};

TEST_P(ShiftWorkTimeTest, worked_and_planned)
{
    const WorkCase& c = GetParam();
    const ShiftWorkTime w = ShiftWorkTime::of(c.times, c.policy);
    EXPECT_EQ(w.worked, c.worked);
    EXPECT_EQ(w.planned, c.planned);
}

INSTANTIATE_TEST_SUITE_P(cases, ShiftWorkTimeTest, ::testing::ValuesIn(kWorkCases), veyl::testing::RowName());

TEST(DailyHourStatsTest, shifts_travel_and_flags)
{
    ShiftSpecificData first = worked(t(22), t(6));
    first.travelBefore = TravelData{.startTime = t(20), .endTime = t(21, 30)};
    first.travelAfter = TravelData{.startTime = t(23), .endTime = t(1)};
    ShiftSpecificData second;
    second.scheduleStartTime = t(8);
    second.scheduleEndTime = t(9);
    second.trainRuns = {TrainRunEntry{.departureTime = t(8), .arrivalTime = t(9, 30)}};
    second.pauseTimes = {t(8, 10)};
    const DailyHourStats stats = calculateStatsForDay(dayOf({first, second}), QDate(2025, 3, 3), {});
    EXPECT_EQ(stats.workTime, minutes(8 * 60 + 90));
    EXPECT_EQ(stats.plannedTime, hours(1));
    EXPECT_EQ(stats.travelTime, minutes(90 + 120));
    EXPECT_TRUE(stats.hasWork);
    EXPECT_FALSE(stats.isStandby);
}

TEST(DailyHourStatsTest, a_day_with_a_status_has_no_figures)
{
    DayData day = dayOf({worked(t(6), t(14))});
    day.dayStatus = DayStatus::urlaub;
    EXPECT_EQ(calculateStatsForDay(day, QDate(2025, 3, 3), {}), DailyHourStats::empty());
}

TEST(DailyHourStatsTest, sunday_standby_passive_or_active)
{
    ShiftSpecificData standby;
    standby.activity = QStringLiteral("Bereitschaft");
    standby.scheduleStartTime = at(2025, 3, 9, 8);
    standby.scheduleEndTime = at(2025, 3, 9, 16);
    const DailyHourStats passive = calculateStatsForDay(dayOf({standby}), QDate(2025, 3, 9), {});
    EXPECT_TRUE(passive.isStandby);
    EXPECT_TRUE(passive.sundayStandbyPassive);
    EXPECT_FALSE(passive.sundayStandbyActive);

    standby.startTime = at(2025, 3, 9, 10);
    standby.endTime = at(2025, 3, 9, 12);
    const DailyHourStats active = calculateStatsForDay(dayOf({standby}), QDate(2025, 3, 9), {});
    EXPECT_TRUE(active.sundayStandbyActive);
    EXPECT_FALSE(active.sundayStandbyPassive);

    const DailyHourStats weekday = calculateStatsForDay(dayOf({standby}), QDate(2025, 3, 10), {});
    EXPECT_TRUE(weekday.isStandby);
    EXPECT_FALSE(weekday.sundayStandbyActive || weekday.sundayStandbyPassive);
}

TEST(RosterMonthCountTest, counts_the_days_of_the_month)
{
    auto dayWith = [](DayStatus status, std::vector<ShiftSpecificData> shifts) {
        DayData d = dayOf(std::move(shifts));
        d.dayStatus = status;
        return d;
    };
    ShiftSpecificData standby;
    standby.remarks = QStringLiteral("Rufbereitschaft");
    standby.scheduleStartTime = at(2025, 3, 9, 8);
    standby.scheduleEndTime = at(2025, 3, 9, 16);
    ShiftSpecificData special = worked(at(2025, 3, 4, 6), at(2025, 3, 4, 10));
    special.isSonderstunden = true;

    const std::vector<std::pair<QDate, DayData>> days{
        {QDate(2025, 3, 3), dayWith(DayStatus::none, {worked(t(6), t(14))})},
        {QDate(2025, 3, 4), dayWith(DayStatus::none, {special})},
        {QDate(2025, 3, 5), dayWith(DayStatus::urlaub, {worked(at(2025, 3, 5, 8), at(2025, 3, 5, 16))})},
        {QDate(2025, 3, 6), dayWith(DayStatus::krank, {})},
        {QDate(2025, 3, 7), dayWith(DayStatus::frei, {})},
        {QDate(2025, 3, 8), dayWith(DayStatus::wunschfrei, {})},
        {QDate(2025, 3, 9), dayWith(DayStatus::none, {standby})},
        {QDate(2025, 3, 16), dayWith(DayStatus::none, {worked(at(2025, 3, 16, 6), at(2025, 3, 16, 8))})},
        {QDate(2025, 3, 10), dayWith(DayStatus::storniert, {worked(at(2025, 3, 10, 6), at(2025, 3, 10, 8))})},
        {QDate(2025, 3, 11), dayWith(DayStatus::verfuegbar, {})},
        // Easter Monday is no holiday here; the test holiday is the 20th, a Thursday, and the 30th, a Sunday.
        {QDate(2025, 3, 20), dayWith(DayStatus::none, {worked(at(2025, 3, 20, 6), at(2025, 3, 20, 7))})},
        {QDate(2025, 3, 30), dayWith(DayStatus::none, {worked(at(2025, 3, 30, 6), at(2025, 3, 30, 7))})},
        {QDate(2025, 4, 1), dayWith(DayStatus::none, {worked(at(2025, 4, 1, 6), at(2025, 4, 1, 7))})},
    };
    std::vector<std::pair<QDate, const DayData*>> refs;
    for (const auto& [date, day] : days)
        refs.emplace_back(date, &day);
    const std::vector<time_off::TimeAccountEntry> bookings{
        {.date = at(2025, 2, 1), .hours = 4},
        {.date = at(2025, 3, 31, 23), .hours = 1.5},
        {.date = at(2025, 3, 15), .hours = 10, .cancelled = true},
        {.date = at(2025, 4, 1), .hours = 100},
    };
    const auto holiday = [](const QDate& d) { return d == QDate(2025, 3, 20) || d == QDate(2025, 3, 30); };

    const RosterMonthCount count = countRosterMonth(2025, 3, refs, {}, holiday, bookings);
    EXPECT_EQ(count.urlaubstage, 1);
    EXPECT_EQ(count.kranktage, 1);
    EXPECT_EQ(count.freieTage, 2);
    EXPECT_EQ(count.bereitschaftstage, 1);
    EXPECT_EQ(count.soBereitschaftAktiv, 0);
    EXPECT_EQ(count.soBereitschaftPassiv, 1);
    EXPECT_EQ(count.diensttage, 6) << "3rd, 4th, 9th (standby from the plan), 16th, 20th, 30th";
    EXPECT_EQ(count.sonntagsdienste, std::vector<QDate>{QDate(2025, 3, 16)}) << "a standby Sunday is no Sunday duty";
    EXPECT_EQ(count.feiertagsdienste, (std::vector<QDate>{QDate(2025, 3, 20), QDate(2025, 3, 30)}));
    EXPECT_EQ(count.special, hours(4));
    EXPECT_EQ(count.normal, hours(8 + 8 + 2 + 1 + 1));
    EXPECT_DOUBLE_EQ(count.zeitkontoStand, 5.5);
}

TEST(HourTextsTest, formats)
{
    EXPECT_EQ(formatHours(minutes(425)), QStringLiteral("07:05"));
    EXPECT_EQ(formatHours(minutes(152 * 60 + 30)), QStringLiteral("152:30"));
    EXPECT_EQ(formatHours(-minutes(1)), QStringLiteral("00:00"));
    EXPECT_EQ(formatHours(Duration::zero()), QStringLiteral("00:00"));
    EXPECT_EQ(signedHoursText(-2.5), QStringLiteral("-02:30"));
    EXPECT_EQ(signedHoursText(0), QStringLiteral("+00:00"));
    EXPECT_EQ(signedHoursText(3.25), QStringLiteral("+03:15"));
    EXPECT_EQ(signedHoursText(-12), QStringLiteral("-12:00"));
    EXPECT_EQ(hoursToDuration(1.0 / 3.0), minutes(20));
    EXPECT_DOUBLE_EQ(durationToHours(minutes(90) + std::chrono::seconds(59)), 1.5);
    EXPECT_EQ(monthKey(2025, 3), QStringLiteral("2025-3"));
    EXPECT_EQ(sundayDutyLabel({QDate(2025, 3, 2), QDate(2025, 3, 16)}), QStringLiteral("02.03., 16.03."));
    const auto names = [](const QDate& d) -> std::optional<QString> {
        if (d == QDate(2025, 4, 21))
            return QStringLiteral("Ostermontag");
        return std::nullopt;
    };
    EXPECT_EQ(holidayDutyLabel({QDate(2025, 4, 21), QDate(2025, 4, 22)}, names), QStringLiteral("21.04. Ostermontag, 22.04."));
}

} // namespace
} // namespace veyl::roster
