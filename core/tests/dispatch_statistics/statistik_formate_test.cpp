#include "dispatch_statistics/statistik_formate.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl::dispatch_statistics;

namespace statistik_formate_test {
namespace {

using veyl::testing::PrintTo;

struct HoursCase {
    const char* name;
    double hours;
    const char* expected;
};

constexpr HoursCase kHoursCases[] = {
    {"half_hour", 7.5, "7h 30m"},
    {"zero", 0, "0h 00m"},
    {"three_minutes_with_leading_zero", 0.05, "0h 03m"},
    // Regression: the minutes were rounded on their own and showed "1h 60m".
    {"minutes_carry_into_the_hour", 1.9999, "2h 00m"},
    {"many_hours", 123.25, "123h 15m"},
};

class StundenFormatTest : public ::testing::TestWithParam<HoursCase> {};

TEST_P(StundenFormatTest, writes_hours_and_minutes)
{
    EXPECT_EQ(StatistikFormat::stunden(GetParam().hours), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(cases, StundenFormatTest, ::testing::ValuesIn(kHoursCases), veyl::testing::RowName());

TEST(StatistikFormatTest, kilometres_money_and_the_rate)
{
    EXPECT_EQ(StatistikFormat::kilometer(1234.6), QStringLiteral("1235 km"));
    EXPECT_EQ(StatistikFormat::kilometer(0), QStringLiteral("0 km"));
    EXPECT_EQ(StatistikFormat::euro(1234.5), QStringLiteral("1.234,50 €"));
    EXPECT_EQ(StatistikFormat::euro(0), QStringLiteral("0,00 €"));
    EXPECT_EQ(StatistikFormat::stundenKurz(12.5), QStringLiteral("12.5 h"));
    EXPECT_EQ(StatistikFormat::fallbackRateText(), QStringLiteral("55 €"));
}

} // namespace
} // namespace statistik_formate_test
