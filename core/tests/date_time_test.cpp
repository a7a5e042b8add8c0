#include "time/date_time.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace std::chrono_literals;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

struct FieldCase {
    const char* name;
    int year, month, day, hour, minute;
    const char* expectedIso;
};

constexpr FieldCase kLocalCases[] = {
    {"plain_winter_time", 2024, 1, 15, 8, 0, "2024-01-15T08:00:00.000"},
    {"day_zero_is_last_of_previous_month", 2024, 3, 0, 0, 0, "2024-02-29T00:00:00.000"},
    {"month_thirteen_rolls_into_next_year", 2023, 13, 1, 0, 0, "2024-01-01T00:00:00.000"},
    {"hour_25_rolls_into_next_day", 2024, 5, 31, 25, 0, "2024-06-01T01:00:00.000"},
    {"negative_minute_borrows", 2024, 5, 1, 0, -1, "2024-04-30T23:59:00.000"},
    {"half_an_hour_before_spring_change", 2024, 3, 31, 1, 30, "2024-03-31T01:30:00.000"},
    {"after_spring_change", 2024, 3, 31, 3, 30, "2024-03-31T03:30:00.000"},
};

class LocalFieldsTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(LocalFieldsTest, normalises_to_expected_wall_time)
{
    const FieldCase& c = GetParam();
    EXPECT_EQ(DateTime::local(c.year, c.month, c.day, c.hour, c.minute).toIso8601String(),
              QString::fromLatin1(c.expectedIso));
}

INSTANTIATE_TEST_SUITE_P(cases, LocalFieldsTest, ::testing::ValuesIn(kLocalCases), veyl::testing::RowName());

} // namespace

TEST(DateTimeTest, spring_change_day_has_23_hours)
{
    const auto start = DateTime::local(2024, 3, 31);
    const auto end = DateTime::local(2024, 4, 1);
    EXPECT_EQ(end - start, Duration(23h));
}

TEST(DateTimeTest, autumn_change_day_has_25_hours)
{
    EXPECT_EQ(DateTime::local(2024, 10, 28) - DateTime::local(2024, 10, 27), Duration(25h));
}

TEST(DateTimeTest, local_and_utc_fields_differ_by_the_zone_offset)
{
    const auto summer = DateTime::local(2024, 7, 1, 12);
    EXPECT_EQ(summer.timeZoneOffset(), Duration(2h));
    EXPECT_EQ(summer.toUtc().hour(), 10);
    EXPECT_EQ(DateTime::utc(2024, 1, 1, 12).toLocal().hour(), 13);
}

TEST(DateTimeTest, equality_needs_the_same_basis_ordering_does_not)
{
    const auto local = DateTime::local(2024, 1, 1, 12);
    EXPECT_FALSE(local == local.toUtc());
    EXPECT_TRUE(local.isAtSameMomentAs(local.toUtc()));
    EXPECT_TRUE(local.add(1us) > local.toUtc());
}

TEST(DateTimeTest, iso_text_round_trips_with_microseconds)
{
    const auto t = DateTime::utc(2024, 2, 29, 23, 59, 59, 123, 456);
    EXPECT_EQ(t.toIso8601String(), QStringLiteral("2024-02-29T23:59:59.123456Z"));
    EXPECT_EQ(DateTime::tryParse(t.toIso8601String()), t);
}

TEST(DateTimeTest, parse_reads_offsets_into_utc)
{
    const auto t = DateTime::tryParse(u"2024-06-01T10:00:00+02:00");
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isUtc());
    EXPECT_EQ(t->hour(), 8);
    const auto local = DateTime::tryParse(u"2024-06-01");
    ASSERT_TRUE(local);
    EXPECT_FALSE(local->isUtc());
    EXPECT_EQ(local->hour(), 0);
}

TEST(DateTimeTest, parse_refuses_malformed_text)
{
    for (const char* bad : {"", "morgen", "2024-13-01", "2024-02-30", "2024-06-01T25:00", "2024-6-1"})
        EXPECT_FALSE(DateTime::tryParse(QString::fromLatin1(bad))) << bad;
}

TEST(DateTimeTest, weekday_and_day_key)
{
    const auto t = DateTime::local(2024, 2, 29, 23, 30);
    EXPECT_EQ(t.weekday(), 4);
    EXPECT_EQ(t.dayKey(), QStringLiteral("20240229"));
    EXPECT_EQ(t.toUtc().dayKey(), QStringLiteral("20240229"));
    EXPECT_EQ(DateTime::local(2024, 3, 1, 0, 30).toUtc().dayKey(), QStringLiteral("20240229"));
}

TEST(DateTimeTest, negative_instants_read_fields_correctly)
{
    const auto t = DateTime::fromMicrosecondsSinceEpoch(-1, true);
    EXPECT_EQ(t.toIso8601String(), QStringLiteral("1969-12-31T23:59:59.999999Z"));
    EXPECT_EQ(t.millisecondsSinceEpoch(), -1);
}
