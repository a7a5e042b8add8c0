// Day and month keys of every roster-related record.
#include "roster/daily_entry_repository.h"
#include "roster/day_keys.h"
#include "roster/roster_month_locks.h"

#include "case_name.h"

#include <gtest/gtest.h>

namespace veyl::roster::day_keys_test {
namespace {

TEST(DayKeysTest, a_date_gives_its_own_calendar_day_padded)
{
    EXPECT_EQ(DailyEntryRepository::dayKeyOf(DateTime::local(2027, 1, 1)), QStringLiteral("20270101"));
    EXPECT_EQ(DailyEntryRepository::dayKeyOf(DateTime::local(2026, 3, 5, 23, 59)), QStringLiteral("20260305"));
    EXPECT_EQ(DailyEntryRepository::dayKeyOf(DateTime::local(987, 11, 30)), QStringLiteral("09871130"));
    EXPECT_EQ(DailyEntryRepository::dayOf(QStringLiteral("20270101")), DateTime::local(2027, 1, 1));
}

struct BadKeyCase {
    const char* name;
    const char* key;
};

constexpr BadKeyCase kBadKeys[] = {
    {"seven_characters", "2026030"},  {"nine_characters", "202603051"}, {"with_a_dash", "2026-305"},
    {"with_a_letter", "2026030a"},    {"month_13", "20261301"},         {"month_00", "20260001"},
    {"day_00", "20260300"},           {"day_32", "20260332"},           {"thirtieth_of_february", "20260230"},
    {"empty", ""},
};

class DayKeysBadKeyTest : public ::testing::TestWithParam<BadKeyCase> {};

TEST_P(DayKeysBadKeyTest, gives_no_day)
{
    EXPECT_FALSE(DailyEntryRepository::dayOf(QString::fromLatin1(GetParam().key)).has_value());
}

INSTANTIATE_TEST_SUITE_P(Keys, DayKeysBadKeyTest, ::testing::ValuesIn(kBadKeys), veyl::testing::RowName());

TEST(DayKeysTest, month_keys_are_six_digits)
{
    EXPECT_EQ(RosterMonthLockRepository::checkMonth(QStringLiteral("202603")), QStringLiteral("202603"));
    for (const char* bad : {"20263", "2026031", "2026-3", "2026ab", ""}) {
        try {
            RosterMonthLockRepository::checkMonth(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.name(), QStringLiteral("month"));
            EXPECT_EQ(error.message(), QStringLiteral("kein Monat JJJJMM"));
        }
    }
}

} // namespace
} // namespace veyl::roster::day_keys_test
