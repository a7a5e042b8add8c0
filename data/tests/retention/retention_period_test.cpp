#include "retention/retention_period.h"

#include "errors/errors.h"

#include <gtest/gtest.h>

#include <QSet>

namespace veyl {
namespace {

VeylMap stored(VeylValue years, VeylValue months, VeylValue days)
{
    return VeylMap{{QStringLiteral("years"), std::move(years)},
                   {QStringLiteral("months"), std::move(months)},
                   {QStringLiteral("days"), std::move(days)}};
}

struct ParseCase {
    const char* name;
    VeylValue value;
    std::optional<RetentionPeriod> expected;
};

TEST(RetentionPeriodTest, try_parse_reads_three_whole_non_negative_parts)
{
    const ParseCase cases[] = {
        {"one_year", stored(1, 0, 0), RetentionPeriod::ofYears(1)},
        {"whole_double", stored(1.0, 0, 0), RetentionPeriod::ofYears(1)},
        {"all_parts", stored(1, 2, 3), RetentionPeriod(1, 2, 3)},
        {"all_zero", stored(0, 0, 0), std::nullopt},
        {"fraction", stored(1.5, 0, 0), std::nullopt},
        {"negative", stored(0, -1, 0), std::nullopt},
        {"text_part", stored(QStringLiteral("1"), 0, 0), std::nullopt},
        {"null_part", stored(1, VeylValue(), 0), std::nullopt},
        {"beyond_whole_numbers", stored(0, 0, qint64(3'000'000'000)), std::nullopt},
        {"huge_double", stored(1e300, 0, 0), std::nullopt},
        {"without_days", VeylMap{{QStringLiteral("years"), 1}, {QStringLiteral("months"), 0}}, std::nullopt},
        {"text", QStringLiteral("1y"), std::nullopt},
        {"list", VeylList{1, 0, 0}, std::nullopt},
        {"null", VeylValue(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RetentionPeriod::tryParse(c.value), c.expected) << c.name;
}

TEST(RetentionPeriodTest, ordering_counts_months_first_while_equality_keeps_the_parts)
{
    EXPECT_EQ(RetentionPeriod::ofMonths(24).compareTo(RetentionPeriod::ofYears(2)), 0);
    EXPECT_NE(RetentionPeriod::ofMonths(24), RetentionPeriod::ofYears(2));
    EXPECT_EQ(RetentionPeriod::ofYears(1).compareTo(RetentionPeriod::ofMonths(12)), 0);
    EXPECT_NE(RetentionPeriod::ofYears(1), RetentionPeriod::ofMonths(12));
    EXPECT_TRUE(RetentionPeriod::ofYears(1) < RetentionPeriod(1, 0, 1));
    EXPECT_FALSE(RetentionPeriod(1, 0, 1) < RetentionPeriod::ofYears(1));
    // Days never make up a month.
    EXPECT_TRUE(RetentionPeriod::ofDays(400) < RetentionPeriod::ofMonths(1));
    EXPECT_EQ(RetentionPeriod(0, 12, 0), RetentionPeriod::ofMonths(12));

    const QSet<RetentionPeriod> set{RetentionPeriod::ofMonths(24), RetentionPeriod::ofYears(2),
                                    RetentionPeriod::ofYears(2)};
    EXPECT_EQ(set.size(), 2);
}

TEST(RetentionPeriodTest, text_and_json_forms_keep_the_parts_as_stated)
{
    EXPECT_EQ(RetentionPeriod::ofYears(1).toString(), QStringLiteral("RetentionPeriod(1y 0m 0d)"));
    EXPECT_EQ(RetentionPeriod(2, 3, 4).toString(), QStringLiteral("RetentionPeriod(2y 3m 4d)"));
    EXPECT_EQ(RetentionPeriod::ofMonths(24).toJson().keys(), QStringList{QStringLiteral("months")});
    EXPECT_EQ(RetentionPeriod(2, 3, 4).toJson().keys(),
              (QStringList{QStringLiteral("years"), QStringLiteral("months"), QStringLiteral("days")}));
    EXPECT_EQ(RetentionPeriod::tryParse(stored(2, 3, 4)), RetentionPeriod(2, 3, 4));
}

TEST(RetentionPeriodTest, negative_parts_are_refused)
{
    EXPECT_THROW(RetentionPeriod(0, 0, -1), ArgumentError);
}

struct EndCase {
    const char* name;
    DateTime start;
    RetentionPeriod period;
    DateTime expected;
};

TEST(RetentionPeriodTest, end_counts_calendar_months_then_exact_days)
{
    const EndCase cases[] = {
        {"month_end_is_clamped", DateTime::utc(2026, 11, 30), RetentionPeriod::ofMonths(3), DateTime::utc(2027, 2, 28)},
        {"into_a_leap_february", DateTime::utc(2027, 11, 30), RetentionPeriod::ofMonths(3), DateTime::utc(2028, 2, 29)},
        {"leap_day_plus_twelve_months", DateTime::utc(2028, 2, 29), RetentionPeriod::ofMonths(12),
         DateTime::utc(2029, 2, 28)},
        {"leap_day_plus_four_years", DateTime::utc(2028, 2, 29), RetentionPeriod::ofYears(4), DateTime::utc(2032, 2, 29)},
        {"january_31_plus_one_month", DateTime::utc(2026, 1, 31), RetentionPeriod::ofMonths(1), DateTime::utc(2026, 2, 28)},
        {"fraction_dropped_before_the_days", DateTime::utc(2026, 12, 31, 23, 59, 59, 750), RetentionPeriod::ofDays(1),
         DateTime::utc(2027, 1, 1, 23, 59, 59)},
        {"months_past_december", DateTime::utc(2026, 12, 15, 8, 30), RetentionPeriod(0, 13, 0),
         DateTime::utc(2028, 1, 15, 8, 30)},
        {"years_months_and_days", DateTime::utc(2026, 1, 31), RetentionPeriod(1, 1, 1), DateTime::utc(2027, 3, 1)},
        {"ninety_days", DateTime::utc(2026, 1, 1), RetentionPeriod::ofDays(90), DateTime::utc(2026, 4, 1)},
    };
    for (const auto& c : cases) {
        const DateTime end = c.period.endFrom(c.start);
        EXPECT_EQ(end, c.expected) << c.name << ": " << end.toIso8601String().toStdString();
        EXPECT_TRUE(end.isUtc()) << c.name;
    }
}

TEST(RetentionPeriodTest, local_start_stays_local_and_days_are_exact_across_summer_time)
{
    // 24-hour steps over the change to summer time move the clock hour.
    const DateTime start = DateTime::local(2026, 3, 28, 12, 0);
    const DateTime end = RetentionPeriod::ofDays(1).endFrom(start);
    EXPECT_FALSE(end.isUtc());
    EXPECT_EQ(end, DateTime::local(2026, 3, 29, 13, 0));

    // Months keep the wall-clock time in the local zone.
    const DateTime winter = DateTime::local(2026, 1, 15, 9, 45, 10, 300);
    EXPECT_EQ(RetentionPeriod::ofMonths(6).endFrom(winter), DateTime::local(2026, 7, 15, 9, 45, 10));
}

TEST(RetentionPeriodTest, an_end_beyond_the_calendar_is_refused)
{
    const DateTime start = DateTime::utc(2026, 1, 1);
    EXPECT_THROW(RetentionPeriod::ofYears(2'000'000'000).endFrom(start), ArgumentError);
    EXPECT_THROW(RetentionPeriod::ofDays(2'000'000'000).endFrom(start), ArgumentError);
    EXPECT_EQ(RetentionPeriod::ofYears(1000).endFrom(start), DateTime::utc(3026, 1, 1));
}

} // namespace
} // namespace veyl
