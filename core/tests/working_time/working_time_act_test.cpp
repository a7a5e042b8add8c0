#include "working_time/working_time_act.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::working_time;
using namespace std::chrono_literals;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

DateTime at(int day, int hour, int minute = 0, int month = 3)
{
    return DateTime::local(2024, month, day, hour, minute);
}

TimeSpan span(int day, int h1, int m1, int h2, int m2, int month = 3)
{
    return TimeSpan{at(day, h1, m1, month), at(day, h2, m2, month)};
}

struct ResolveCase {
    const char* name;
    DateTime start;
    DateTime end;
    std::optional<Duration> expected;
};

// Built when the suites are registered, after the test world set its zone.
std::vector<ResolveCase> resolveCases()
{
    return {
        {"plain_day_shift", at(4, 6), at(4, 14), 8h},
        {"night_shift_runs_into_next_morning", at(4, 22), at(4, 6), 8h},
        {"end_on_next_date_is_taken_as_is", at(3, 6), at(4, 5), 23h},
        {"end_on_earlier_date_gives_none", at(4, 10), at(3, 9), std::nullopt},
        {"same_moment_gives_none", at(4, 10), at(4, 10), std::nullopt},
        {"night_into_spring_change_is_seven_hours", at(30, 22), at(30, 6), 7h},
        {"night_into_autumn_change_is_nine_hours", at(26, 22, 0, 10), at(26, 6, 0, 10), 9h},
        {"utc_night_shift_is_always_eight_hours", DateTime::utc(2024, 3, 30, 22), DateTime::utc(2024, 3, 30, 6), 8h},
    };
}

class ResolveTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveTest, gives_expected_length)
{
    const ResolveCase& c = GetParam();
    const auto resolved = TimeSpan::resolve(c.start, c.end);
    ASSERT_EQ(resolved.has_value(), c.expected.has_value());
    if (resolved) {
        EXPECT_EQ(resolved->duration(), *c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(spans, ResolveTest, ::testing::ValuesIn(resolveCases()), veyl::testing::RowName());

struct WorkingDayCase {
    const char* name;
    std::vector<WorkPeriod> periods;
    Duration worked;
    Duration breaks;
    Duration longestStretch;
    std::vector<std::pair<int, int>> overlaps;
};

// Built when the suites are registered, after the test world set its zone.
std::vector<WorkingDayCase> workingDayCases()
{
    return {
        {"touching_shifts_form_one_stretch", {{span(4, 6, 0, 10, 0), {}}, {span(4, 10, 0, 14, 0), {}}}, 8h, 0min, 8h, {}},
        {"gap_of_14_minutes_counts_as_work",
         {{span(4, 6, 0, 10, 0), {}}, {span(4, 10, 14, 14, 0), {}}},
         8h,
         0min,
         8h,
         {}},
        {"gap_of_15_minutes_is_a_break",
         {{span(4, 6, 0, 10, 0), {}}, {span(4, 10, 15, 14, 0), {}}},
         7h + 45min,
         15min,
         4h,
         {}},
        {"break_reaching_into_a_gap_merges_with_it",
         {{span(4, 6, 0, 10, 0), {span(4, 9, 50, 10, 0)}}, {span(4, 10, 10, 14, 0), {}}},
         7h + 40min,
         20min,
         3h + 50min,
         {}},
        {"break_of_14_minutes_59_seconds_does_not_count",
         {{TimeSpan{at(4, 6), at(4, 14)}, {TimeSpan{at(4, 10), at(4, 10, 15) - 1s}}}},
         8h,
         0min,
         8h,
         {}},
        {"overlapping_shifts_count_once_and_are_reported",
         {{span(4, 6, 0, 10, 0), {}}, {span(4, 12, 0, 14, 0), {}}, {span(4, 9, 0, 11, 0), {}}},
         7h,
         1h,
         5h,
         {{0, 2}}},
        {"two_breaks_split_the_day",
         {{span(4, 6, 0, 18, 0), {span(4, 9, 0, 9, 30), span(4, 14, 0, 14, 15)}}},
         11h + 15min,
         45min,
         4h + 30min,
         {}},
        {"zero_length_shifts_make_no_day", {{span(4, 6, 0, 6, 0), {}}}, 0min, 0min, 0min, {}},
        {"night_shift_over_spring_change",
         {{TimeSpan{at(30, 22), at(31, 6)}, {}}},
         7h,
         0min,
         7h,
         {}},
    };
}

class WorkingDayTest : public ::testing::TestWithParam<WorkingDayCase> {};

TEST_P(WorkingDayTest, evaluates_the_day)
{
    const WorkingDayCase& c = GetParam();
    const WorkingDay day = WorkingTimeAct::workingDay(c.periods);
    EXPECT_EQ(day.worked, c.worked);
    EXPECT_EQ(day.breaks, c.breaks);
    EXPECT_EQ(day.longestStretch, c.longestStretch);
    EXPECT_EQ(day.overlappingPairs, c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(days, WorkingDayTest, ::testing::ValuesIn(workingDayCases()), veyl::testing::RowName());

struct RestCase {
    const char* name;
    DateTime previousEnd;
    DateTime nextStart;
    bool tooShort;
};

// Built when the suites are registered, after the test world set its zone.
std::vector<RestCase> restCases()
{
    return {
        {"exactly_eleven_hours_is_enough", at(4, 20), at(5, 7), false},
        {"ten_hours_59_is_too_short", at(4, 20), at(5, 6, 59), true},
        {"overlap_is_not_a_rest_problem", at(4, 20), at(4, 19), false},
        {"no_rest_at_all_is_too_short", at(4, 20), at(4, 20), true},
        // The night of the spring change has 23 hours: 20:00 to 07:00 is 10 h.
        {"spring_change_night_is_one_hour_shorter", at(30, 20), at(31, 7), true},
        {"autumn_change_night_is_one_hour_longer", at(26, 21, 0, 10), at(27, 7, 0, 10), false},
    };
}

class RestTest : public ::testing::TestWithParam<RestCase> {};

TEST_P(RestTest, eleven_hours_minimum)
{
    const RestCase& c = GetParam();
    EXPECT_EQ(WorkingTimeAct::isRestTooShort(c.previousEnd, c.nextStart, 11h), c.tooShort);
}

INSTANTIATE_TEST_SUITE_P(rests, RestTest, ::testing::ValuesIn(restCases()), veyl::testing::RowName());

} // namespace

TEST(NextCalendarDayTest, keeps_wall_clock_time_across_summer_time_changes)
{
    EXPECT_EQ(nextCalendarDay(at(30, 10)) - at(30, 10), 23h);
    EXPECT_EQ(nextCalendarDay(at(31, 10)).hour(), 10);
    EXPECT_EQ(nextCalendarDay(at(26, 10, 0, 10)) - at(26, 10, 0, 10), 25h);
    EXPECT_EQ(nextCalendarDay(DateTime::utc(2024, 3, 30, 10)) - DateTime::utc(2024, 3, 30, 10), 24h);
    EXPECT_TRUE(nextCalendarDay(DateTime::utc(2024, 3, 30, 10)).isUtc());
}

TEST(NextCalendarDayTest, rolls_over_month_and_year)
{
    EXPECT_EQ(nextCalendarDay(DateTime::local(2024, 2, 29, 22, 15, 3, 4, 5)),
              DateTime::local(2024, 3, 1, 22, 15, 3, 4, 5));
    EXPECT_EQ(nextCalendarDay(DateTime::local(2023, 12, 31, 6)), DateTime::local(2024, 1, 1, 6));
}

TEST(TimeSpanTest, touching_spans_neither_overlap_nor_clip)
{
    const TimeSpan a = span(4, 6, 0, 10, 0);
    const TimeSpan b = span(4, 10, 0, 12, 0);
    EXPECT_FALSE(a.overlaps(b));
    EXPECT_EQ(a.clippedTo(b), std::nullopt);
    EXPECT_TRUE(a.overlaps(span(4, 9, 59, 12, 0)));
    EXPECT_EQ(a.clippedTo(span(4, 9, 0, 12, 0)), span(4, 9, 0, 10, 0));
    EXPECT_TRUE(a.contains(a));
    EXPECT_FALSE(a.contains(span(4, 5, 59, 7, 0)));
    EXPECT_EQ(TimeSpan({at(4, 10), at(4, 9)}).duration(), 0min);
}

TEST(TimeSpanTest, equality_is_by_moment_whatever_the_basis)
{
    const TimeSpan local = span(4, 6, 0, 10, 0);
    const TimeSpan utc{local.start.toUtc(), local.end.toUtc()};
    EXPECT_EQ(local, utc);
    EXPECT_EQ(qHash(local), qHash(utc));
}

TEST(WorkPeriodTest, anchored_moves_early_morning_breaks_of_night_shifts)
{
    const TimeSpan night{at(4, 22), at(5, 6)};
    // Entered on the shift's start date: 02:00–02:30 and 05:30–07:00.
    const WorkPeriod period = WorkPeriod::anchored(night, {span(4, 2, 0, 2, 30), span(4, 5, 30, 7, 0),
                                                           span(4, 12, 0, 12, 30)});
    ASSERT_EQ(period.breaks.size(), 2u);
    EXPECT_EQ(period.breaks[0], span(5, 2, 0, 2, 30));
    EXPECT_EQ(period.breaks[1], span(5, 5, 30, 6, 0));
}

TEST(WorkingDayTest, limit_tests_are_strict)
{
    const WorkingDay day = WorkingTimeAct::workingDay({{span(4, 6, 0, 16, 30), {span(4, 12, 0, 12, 30)}}});
    EXPECT_EQ(day.worked, 10h);
    EXPECT_FALSE(day.tooLong());
    EXPECT_FALSE(day.uninterruptedTooLong());
    EXPECT_TRUE(day.breakTooShort());
    EXPECT_EQ(day.requiredBreak(), 45min);
    const auto lax = WorkingTimeLimits().withValue(WorkingTimeLimit::maxDaily, 9h + 30min);
    EXPECT_TRUE(day.tooLong(lax));
    EXPECT_TRUE(WorkingTimeAct::workingDay({{span(4, 6, 0, 12, 1), {}}}).uninterruptedTooLong());
}

TEST(WorkingDayTest, no_period_gives_an_empty_day)
{
    const WorkingDay day = WorkingTimeAct::workingDay({});
    EXPECT_FALSE(day.span.has_value());
    EXPECT_EQ(day.worked, 0min);
}

TEST(RestGapTest, short_rests_between_days_in_order)
{
    const auto day = [](int d, int h1, int h2) { return WorkingTimeAct::workingDay({{span(d, h1, 0, h2, 0), {}}}); };
    const std::vector<WorkingDay> days = {day(4, 8, 22), day(5, 6, 14), WorkingDay{}, day(7, 6, 22), day(8, 8, 16)};
    const auto gaps = WorkingTimeAct::shortRestsBetweenWorkingDays(days, 11h);
    ASSERT_EQ(gaps.size(), 2u);
    EXPECT_EQ(gaps[0].earlier, span(4, 8, 0, 22, 0));
    EXPECT_EQ(gaps[0].rest(), 8h);
    EXPECT_EQ(gaps[1].later, span(8, 8, 0, 16, 0));
    EXPECT_EQ(gaps[1].rest(), 10h);
    EXPECT_EQ(WorkingTimeAct::shortRestBetween(day(4, 8, 18), day(5, 5, 12), 11h), std::nullopt);
}
