#include "due_date/due_date.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

// Calendar fields only: the instants are made inside the test, once the test
// world's time zone is set.
struct Moment {
    int year, month, day, hour, minute;
    bool utc;
    DateTime make() const
    {
        return utc ? DateTime::utc(year, month, day, hour, minute) : DateTime::local(year, month, day, hour, minute);
    }
};

struct DueCase {
    const char* name;
    bool hasDue;
    Moment due;
    Moment day;
    std::optional<int> daysUntil;
    bool valid;
};

constexpr DueCase kDueCases[] = {
    {"no_due_date", false, {}, {2024, 3, 1, 0, 0, false}, std::nullopt, true},
    {"due_today_late_in_the_day", true, {2024, 3, 1, 0, 0, false}, {2024, 3, 1, 23, 59, false}, 0, true},
    {"due_tomorrow", true, {2024, 3, 2, 0, 0, false}, {2024, 3, 1, 18, 0, false}, 1, true},
    {"passed_yesterday", true, {2024, 2, 29, 23, 59, false}, {2024, 3, 1, 0, 0, false}, -1, false},
    {"across_spring_change", true, {2024, 4, 1, 0, 0, false}, {2024, 3, 30, 12, 0, false}, 2, true},
    {"across_autumn_change", true, {2024, 10, 28, 0, 0, false}, {2024, 10, 26, 23, 30, false}, 2, true},
    {"a_year_without_leap_day", true, {2025, 3, 1, 0, 0, false}, {2024, 3, 1, 0, 0, false}, 365, true},
    {"utc_due_date_read_in_its_own_basis", true, {2024, 3, 1, 23, 30, true}, {2024, 3, 1, 12, 0, false}, 0, true},
    {"end_of_march_still_valid_at_23_59", true, {2026, 3, 31, 0, 0, false}, {2026, 3, 31, 23, 59, false}, 0, true},
    {"end_of_march_gone_on_the_first_of_april", true, {2026, 3, 31, 0, 0, false}, {2026, 4, 1, 0, 0, false}, -1, false},
    {"one_day_before_the_end", true, {2026, 3, 31, 0, 0, false}, {2026, 3, 30, 0, 0, false}, 1, true},
    {"six_days_across_the_march_clock_change", true, {2026, 3, 31, 0, 0, false}, {2026, 3, 25, 0, 0, false}, 6, true},
    {"local_day_after_utc_midnight", true, {2024, 3, 1, 0, 0, true}, {2024, 3, 2, 0, 30, false}, -1, false},
};

class DueDateTest : public ::testing::TestWithParam<DueCase> {};

TEST_P(DueDateTest, counts_calendar_days)
{
    const auto& c = GetParam();
    const std::optional<DateTime> due = c.hasDue ? std::optional<DateTime>(c.due.make()) : std::nullopt;
    EXPECT_EQ(veylDaysUntil(due, c.day.make()), c.daysUntil);
    EXPECT_EQ(veylValidOn(due, c.day.make()), c.valid);
}

INSTANTIATE_TEST_SUITE_P(cases, DueDateTest, ::testing::ValuesIn(kDueCases), veyl::testing::RowName());

} // namespace
