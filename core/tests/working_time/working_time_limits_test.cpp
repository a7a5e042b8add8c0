#include "working_time/working_time_limits.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::working_time;
using namespace std::chrono_literals;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

struct GridCase {
    const char* name;
    WorkingTimeLimit limit;
    std::size_t stepCount;
    Duration first;
    Duration last;
    // What the picker offers under the statutory limits.
    std::size_t choiceCount;
    Duration firstChoice;
    Duration lastChoice;
};

const GridCase kGridCases[] = {
    {"min_rest", WorkingTimeLimit::minRest, 13, 8h, 14h, 13, 8h, 14h},
    {"first_break_after_stops_below_second_threshold", WorkingTimeLimit::firstBreakAfter, 11, 4h, 9h, 10, 4h,
     8h + 30min},
    {"first_break_stops_at_second_break", WorkingTimeLimit::firstBreak, 10, 15min, 60min, 7, 15min, 45min},
    {"second_break_after_starts_above_first_threshold", WorkingTimeLimit::secondBreakAfter, 13, 6h, 12h, 12,
     6h + 30min, 12h},
    {"second_break_starts_at_first_break", WorkingTimeLimit::secondBreak, 16, 15min, 90min, 13, 30min, 90min},
    {"max_uninterrupted", WorkingTimeLimit::maxUninterrupted, 13, 4h, 10h, 13, 4h, 10h},
    {"max_daily", WorkingTimeLimit::maxDaily, 17, 6h, 14h, 17, 6h, 14h},
};

class LimitGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(LimitGridTest, steps_and_statutory_choices)
{
    const GridCase& c = GetParam();
    const auto grid = steps(c.limit);
    ASSERT_EQ(grid.size(), c.stepCount);
    EXPECT_EQ(grid.front(), c.first);
    EXPECT_EQ(grid.back(), c.last);
    // Every statutory value lies on its grid.
    EXPECT_NE(std::find(grid.begin(), grid.end(), statutoryValue(c.limit)), grid.end());

    const auto choices = WorkingTimeLimits().choicesFor(c.limit);
    ASSERT_EQ(choices.size(), c.choiceCount);
    EXPECT_EQ(choices.front(), c.firstChoice);
    EXPECT_EQ(choices.back(), c.lastChoice);
}

INSTANTIATE_TEST_SUITE_P(limits, LimitGridTest, ::testing::ValuesIn(kGridCases), veyl::testing::RowName());

struct AllowsCase {
    const char* name;
    WorkingTimeLimit limit;
    Duration value;
    bool allowed;
};

const AllowsCase kAllowsCases[] = {
    {"max_daily_upper_bound_included", WorkingTimeLimit::maxDaily, 14h, true},
    {"max_daily_above_bound", WorkingTimeLimit::maxDaily, 14h + 30min, false},
    {"first_break_lower_bound_included", WorkingTimeLimit::firstBreak, 15min, true},
    {"first_break_below_bound", WorkingTimeLimit::firstBreak, 10min, false},
    {"min_rest_below_bound", WorkingTimeLimit::minRest, 7h + 30min, false},
    {"off_grid_whole_minutes_are_allowed", WorkingTimeLimit::maxDaily, 9h + 7min, true},
    {"fraction_of_a_minute_refused", WorkingTimeLimit::firstBreak, 30min + 30s, false},
    {"fraction_of_a_minute_refused_for_rest", WorkingTimeLimit::minRest, 11h + 1s, false},
};

class AllowsTest : public ::testing::TestWithParam<AllowsCase> {};

TEST_P(AllowsTest, bounds_and_whole_minutes)
{
    const AllowsCase& c = GetParam();
    EXPECT_EQ(allows(c.limit, c.value), c.allowed);
}

INSTANTIATE_TEST_SUITE_P(values, AllowsTest, ::testing::ValuesIn(kAllowsCases), veyl::testing::RowName());

} // namespace

TEST(WorkingTimeLimitsTest, partners_and_kinds)
{
    EXPECT_EQ(partner(WorkingTimeLimit::firstBreakAfter), WorkingTimeLimit::secondBreakAfter);
    EXPECT_EQ(partner(WorkingTimeLimit::secondBreak), WorkingTimeLimit::firstBreak);
    EXPECT_EQ(partner(WorkingTimeLimit::maxDaily), std::nullopt);
    EXPECT_EQ(kindOf(WorkingTimeLimit::minRest), WorkingTimeLimitKind::minimum);
    EXPECT_EQ(kindOf(WorkingTimeLimit::maxUninterrupted), WorkingTimeLimitKind::maximum);
}

TEST(WorkingTimeLimitsTest, laxer_than_statutory_depends_on_the_kind)
{
    EXPECT_TRUE(isLaxerThanStatutory(WorkingTimeLimit::minRest, 10h));
    EXPECT_FALSE(isLaxerThanStatutory(WorkingTimeLimit::minRest, 12h));
    EXPECT_TRUE(isLaxerThanStatutory(WorkingTimeLimit::maxDaily, 11h));
    EXPECT_FALSE(isLaxerThanStatutory(WorkingTimeLimit::maxDaily, 10h));
    const auto limits = WorkingTimeLimits().withValue(WorkingTimeLimit::firstBreak, 20min);
    EXPECT_TRUE(limits.isLaxerThanStatutory(WorkingTimeLimit::firstBreak));
    EXPECT_FALSE(limits.isStatutory(WorkingTimeLimit::firstBreak));
    EXPECT_TRUE(limits.isStatutory(WorkingTimeLimit::secondBreak));
}

TEST(WorkingTimeLimitsTest, of_fills_in_statutory_defaults)
{
    const auto limits = WorkingTimeLimits::of({{WorkingTimeLimit::maxDaily, 12h}});
    EXPECT_EQ(limits[WorkingTimeLimit::maxDaily], 12h);
    EXPECT_EQ(limits[WorkingTimeLimit::minRest], 11h);
    EXPECT_EQ(WorkingTimeLimits::of({}), WorkingTimeLimits::statutory());
}

TEST(WorkingTimeLimitsTest, sanitized_replaces_refused_values_by_statutory)
{
    const auto limits = WorkingTimeLimits::of({
                                                  {WorkingTimeLimit::firstBreak, 30min + 30s},
                                                  {WorkingTimeLimit::maxDaily, 14h + 30min},
                                                  {WorkingTimeLimit::minRest, 7h + 30min},
                                                  {WorkingTimeLimit::maxUninterrupted, 5h},
                                              })
                            .sanitized();
    EXPECT_EQ(limits[WorkingTimeLimit::firstBreak], 30min);
    EXPECT_EQ(limits[WorkingTimeLimit::maxDaily], 10h);
    EXPECT_EQ(limits[WorkingTimeLimit::minRest], 11h);
    EXPECT_EQ(limits[WorkingTimeLimit::maxUninterrupted], 5h);
}

TEST(WorkingTimeLimitsTest, sanitized_repairs_break_levels)
{
    const auto equalThresholds
        = WorkingTimeLimits::of({{WorkingTimeLimit::firstBreakAfter, 8h}, {WorkingTimeLimit::secondBreakAfter, 8h}})
              .sanitized();
    EXPECT_EQ(equalThresholds[WorkingTimeLimit::firstBreakAfter], 6h);
    EXPECT_EQ(equalThresholds[WorkingTimeLimit::secondBreakAfter], 9h);

    const auto equalBreaks
        = WorkingTimeLimits::of({{WorkingTimeLimit::firstBreak, 40min}, {WorkingTimeLimit::secondBreak, 40min}});
    EXPECT_EQ(equalBreaks.sanitized(), equalBreaks);

    const auto shorterSecond
        = WorkingTimeLimits::of({{WorkingTimeLimit::firstBreak, 50min}, {WorkingTimeLimit::secondBreak, 40min}})
              .sanitized();
    EXPECT_EQ(shorterSecond[WorkingTimeLimit::firstBreak], 30min);
    EXPECT_EQ(shorterSecond[WorkingTimeLimit::secondBreak], 45min);
}

TEST(WorkingTimeLimitsTest, choices_keep_an_off_grid_value_and_stay_consistent)
{
    const auto limits = WorkingTimeLimits()
                            .withValue(WorkingTimeLimit::maxDaily, 9h + 7min)
                            .withValue(WorkingTimeLimit::secondBreakAfter, 7h);
    const auto daily = limits.choicesFor(WorkingTimeLimit::maxDaily);
    EXPECT_EQ(daily.size(), 18u);
    EXPECT_NE(std::find(daily.begin(), daily.end(), 9h + 7min), daily.end());
    EXPECT_TRUE(std::is_sorted(daily.begin(), daily.end()));

    // With the second threshold at 7 h the first may go up to 6 h 30 min only.
    const auto first = limits.choicesFor(WorkingTimeLimit::firstBreakAfter);
    EXPECT_EQ(first.back(), 6h + 30min);
    for (Duration v : first)
        EXPECT_TRUE(limits.fits(WorkingTimeLimit::firstBreakAfter, v)) << v.count();
}

TEST(WorkingTimeLimitsTest, fits_checks_range_and_pairs)
{
    const WorkingTimeLimits limits;
    EXPECT_TRUE(limits.fits(WorkingTimeLimit::firstBreakAfter, 8h + 30min));
    EXPECT_FALSE(limits.fits(WorkingTimeLimit::firstBreakAfter, 9h));
    EXPECT_TRUE(limits.fits(WorkingTimeLimit::secondBreak, 30min));
    EXPECT_FALSE(limits.fits(WorkingTimeLimit::secondBreak, 25min));
    EXPECT_FALSE(limits.fits(WorkingTimeLimit::maxDaily, 15h));
    EXPECT_TRUE(limits.fits(WorkingTimeLimit::maxDaily, 14h));
}

TEST(WorkingTimeLimitsTest, resetting_takes_the_partner_along_only_when_needed)
{
    const auto lowSecond = WorkingTimeLimits()
                               .withValue(WorkingTimeLimit::firstBreakAfter, 5h)
                               .withValue(WorkingTimeLimit::secondBreakAfter, 6h)
                               .resetting(WorkingTimeLimit::firstBreakAfter);
    EXPECT_EQ(lowSecond[WorkingTimeLimit::firstBreakAfter], 6h);
    EXPECT_EQ(lowSecond[WorkingTimeLimit::secondBreakAfter], 9h);

    const auto highSecond = WorkingTimeLimits()
                                .withValue(WorkingTimeLimit::firstBreakAfter, 5h)
                                .withValue(WorkingTimeLimit::secondBreakAfter, 10h)
                                .resetting(WorkingTimeLimit::firstBreakAfter);
    EXPECT_EQ(highSecond[WorkingTimeLimit::firstBreakAfter], 6h);
    EXPECT_EQ(highSecond[WorkingTimeLimit::secondBreakAfter], 10h);
}

TEST(WorkingTimeLimitsTest, required_break_thresholds_are_strict)
{
    const WorkingTimeLimits limits;
    EXPECT_EQ(limits.requiredBreak(6h), 0min);
    EXPECT_EQ(limits.requiredBreak(6h + 1min), 30min);
    EXPECT_EQ(limits.requiredBreak(9h), 30min);
    EXPECT_EQ(limits.requiredBreak(9h + 1min), 45min);
}

TEST(WorkingTimeLimitsTest, text_form_lists_limits_in_order)
{
    EXPECT_TRUE(WorkingTimeLimits().toString().startsWith(
        QStringLiteral("WorkingTimeLimits(minRest: 660 min, firstBreakAfter: 360 min, firstBreak: 30 min")));
}
