#include "calendar/calendar_zone.h"
#include "errors/errors.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::calendar;
using namespace std::chrono_literals;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

struct BoundsCase {
    const char* name;
    int year;
    int startDay; // in March
    int endDay;   // in October
};

constexpr BoundsCase kBoundsCases[] = {
    {"last_day_of_march_is_a_sunday", 2024, 31, 27},
    {"year_2023", 2023, 26, 29},
    {"year_2025", 2025, 30, 26},
    {"year_2026", 2026, 29, 25},
    {"leap_year_2028", 2028, 26, 29},
};

class SummerTimeBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(SummerTimeBoundsTest, last_sundays_at_one_utc)
{
    const BoundsCase& c = GetParam();
    const DateTime start = CalendarZone::summerTimeStart(c.year);
    const DateTime end = CalendarZone::summerTimeEnd(c.year);
    EXPECT_EQ(start, DateTime::utc(c.year, 3, c.startDay, 1));
    EXPECT_EQ(end, DateTime::utc(c.year, 10, c.endDay, 1));
    EXPECT_EQ(start.weekday(), 7);
    EXPECT_EQ(end.weekday(), 7);

    const CalendarZone berlin = CalendarZone::of(QStringLiteral("Europe/Berlin"));
    EXPECT_FALSE(berlin.isSummerTime(start - 1us));
    EXPECT_TRUE(berlin.isSummerTime(start));
    EXPECT_TRUE(berlin.isSummerTime(end - 1us));
    EXPECT_FALSE(berlin.isSummerTime(end));
    EXPECT_EQ(berlin.offsetMinutesAt(start), 120);
    EXPECT_EQ(berlin.offsetMinutesAt(end), 60);
    EXPECT_FALSE(CalendarZone::of(QStringLiteral("UTC")).isSummerTime(start));
}

INSTANTIATE_TEST_SUITE_P(years, SummerTimeBoundsTest, ::testing::ValuesIn(kBoundsCases), veyl::testing::RowName());

struct InstantCase {
    const char* name;
    const char* zone;
    int month, day, hour, minute;
    int utcMonth, utcDay, utcHour, utcMinute;
};

constexpr InstantCase kInstantCases[] = {
    {"berlin_winter", "Europe/Berlin", 1, 15, 8, 0, 1, 15, 7, 0},
    {"berlin_summer", "Europe/Berlin", 7, 1, 8, 0, 7, 1, 6, 0},
    {"berlin_gap_takes_standard_reading", "Europe/Berlin", 3, 31, 2, 30, 3, 31, 1, 30},
    {"berlin_just_before_gap", "Europe/Berlin", 3, 31, 1, 59, 3, 31, 0, 59},
    {"berlin_just_after_gap", "Europe/Berlin", 3, 31, 3, 0, 3, 31, 1, 0},
    {"berlin_overlap_takes_summer_reading", "Europe/Berlin", 10, 27, 2, 30, 10, 27, 0, 30},
    {"berlin_after_overlap", "Europe/Berlin", 10, 27, 3, 0, 10, 27, 2, 0},
    {"london_gap", "Europe/London", 3, 31, 1, 30, 3, 31, 1, 30},
    {"london_overlap", "Europe/London", 10, 27, 1, 30, 10, 27, 0, 30},
    {"helsinki_gap", "Europe/Helsinki", 3, 31, 3, 30, 3, 31, 1, 30},
    {"helsinki_overlap", "Europe/Helsinki", 10, 27, 3, 30, 10, 27, 0, 30},
    {"fixed_zone_has_no_summer_time", "Etc/GMT-5", 7, 1, 8, 0, 7, 1, 3, 0},
    {"fixed_zone_west", "Etc/GMT+3", 7, 1, 22, 0, 7, 2, 1, 0},
};

class InstantOfTest : public ::testing::TestWithParam<InstantCase> {};

TEST_P(InstantOfTest, wall_clock_to_utc)
{
    const InstantCase& c = GetParam();
    const CalendarZone zone = CalendarZone::of(QString::fromLatin1(c.zone));
    ASSERT_EQ(zone.name(), QString::fromLatin1(c.zone));
    const DateTime instant = zone.instantOf(2024, c.month, c.day, c.hour, c.minute);
    EXPECT_EQ(instant, DateTime::utc(2024, c.utcMonth, c.utcDay, c.utcHour, c.utcMinute));
}

INSTANTIATE_TEST_SUITE_P(zones, InstantOfTest, ::testing::ValuesIn(kInstantCases), veyl::testing::RowName());

struct ParseCase {
    const char* name;
    const char* text;
    const char* expectedName; // nullptr when refused
    int offsetMinutes;
};

constexpr ParseCase kParseCases[] = {
    {"berlin", "Europe/Berlin", "Europe/Berlin", 60},
    {"london", "Europe/London", "Europe/London", 0},
    {"helsinki", "Europe/Helsinki", "Europe/Helsinki", 120},
    {"utc", "UTC", "UTC", 0},
    {"east_fourteen", "Etc/GMT-14", "Etc/GMT-14", 840},
    {"west_twelve", "Etc/GMT+12", "Etc/GMT+12", -720},
    {"plus_zero_refused", "Etc/GMT+0", nullptr, 0},
    {"minus_fifteen_refused", "Etc/GMT-15", nullptr, 0},
    {"leading_zero_refused", "Etc/GMT+01", nullptr, 0},
    {"other_european_zone_refused", "Europe/Paris", nullptr, 0},
    {"case_matters", "utc", nullptr, 0},
};

class ZoneParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ZoneParseTest, known_zones_only)
{
    const ParseCase& c = GetParam();
    const QString text = QString::fromLatin1(c.text);
    const auto zone = CalendarZone::tryParse(text);
    if (!c.expectedName) {
        EXPECT_EQ(zone, std::nullopt);
        EXPECT_EQ(CalendarZone::of(text).name(), QStringLiteral("Europe/Berlin"));
        return;
    }
    ASSERT_TRUE(zone.has_value());
    EXPECT_EQ(zone->name(), QString::fromLatin1(c.expectedName));
    EXPECT_EQ(zone->standardOffsetMinutes(), c.offsetMinutes);
}

INSTANTIATE_TEST_SUITE_P(names, ZoneParseTest, ::testing::ValuesIn(kParseCases), veyl::testing::RowName());

} // namespace

TEST(CalendarZoneTest, fixed_hours_names_and_limits)
{
    EXPECT_EQ(CalendarZone::fixedHours(0).name(), QStringLiteral("UTC"));
    EXPECT_EQ(CalendarZone::fixedHours(3).name(), QStringLiteral("Etc/GMT-3"));
    EXPECT_EQ(CalendarZone::fixedHours(-3).name(), QStringLiteral("Etc/GMT+3"));
    EXPECT_EQ(CalendarZone::fixedHours(-3).standardOffsetMinutes(), -180);
    try {
        CalendarZone::fixedHours(15);
        ADD_FAILURE() << "accepted 15";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.name(), QStringLiteral("offsetHours"));
    }
    EXPECT_THROW(CalendarZone::fixedHours(-15), ArgumentError);
}

TEST(CalendarZoneTest, detect_from_january_and_july_offsets)
{
    auto offsets = [](int january, int july) {
        return [=](const DateTime& t) { return t.month() == 1 ? january : july; };
    };
    EXPECT_EQ(CalendarZone::detect(offsets(60, 120), 2024).name(), QStringLiteral("Europe/Berlin"));
    EXPECT_EQ(CalendarZone::detect(offsets(0, 60), 2024).name(), QStringLiteral("Europe/London"));
    EXPECT_EQ(CalendarZone::detect(offsets(120, 180), 2024).name(), QStringLiteral("Europe/Helsinki"));
    EXPECT_EQ(CalendarZone::detect(offsets(0, 0), 2024).name(), QStringLiteral("UTC"));
    EXPECT_EQ(CalendarZone::detect(offsets(330, 330), 2024).name(), QStringLiteral("UTC"));
    EXPECT_EQ(CalendarZone::detect(offsets(-300, -240), 2024).name(), QStringLiteral("Etc/GMT+5"));
    EXPECT_EQ(CalendarZone::detect(offsets(60, 60), 2024).name(), QStringLiteral("Etc/GMT-1"));

    // The probes are noon UTC on the 15th of January and July.
    std::vector<DateTime> asked;
    CalendarZone::detect([&](const DateTime& t) { asked.push_back(t); return 0; }, 2025);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], DateTime::utc(2025, 1, 15, 12));
    EXPECT_EQ(asked[1], DateTime::utc(2025, 7, 15, 12));
}

TEST(CalendarZoneTest, wall_clock_reads_local_fields)
{
    const CalendarZone berlin = CalendarZone::of(QStringLiteral("Europe/Berlin"));
    const DateTime wall = berlin.wallClock(DateTime::utc(2024, 7, 1, 6, 15));
    EXPECT_TRUE(wall.isUtc());
    EXPECT_EQ(wall.hour(), 8);
    EXPECT_EQ(wall.minute(), 15);
    EXPECT_EQ(berlin.wallClock(DateTime::utc(2024, 12, 31, 23, 30)).year(), 2025);
    EXPECT_EQ(berlin, CalendarZone::of(QStringLiteral("nowhere")));
    EXPECT_EQ(berlin.toString(), QStringLiteral("CalendarZone(Europe/Berlin)"));
}
