#include "payroll/surcharge_window.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::payroll;

namespace surcharge_window_test {
namespace {

using veyl::testing::PrintTo;

DateTime at(int y, int m, int d, int h = 0, int mi = 0)
{
    return DateTime::local(y, m, d, h, mi);
}

// 25 December 2022 is a Sunday and a holiday; 6 June 2026 is a Saturday.
bool christmasOnly(const QDate& date, const QString&)
{
    return date.month() == 12 && date.day() == 25;
}

struct SpanCase {
    const char* name;
    int startDay, startHour, endDay, endHour;
    int windowStart, windowEnd;
    bool cumulate;
    ZuschlagZeitlage expected;
};

// June 2026: the 3rd is a Wednesday, the 6th a Saturday.
constexpr SpanCase kSpanCases[] = {
    {"weekday_evening", 3, 20, 3, 23, 22, 6, false, {60, 0, 0}},
    {"window_from_midnight", 3, 23, 4, 7, 0, 6, false, {360, 0, 0}},
    {"equal_hours_no_night", 3, 20, 4, 8, 22, 22, false, {0, 0, 0}},
    {"saturday_night_cumulated", 6, 22, 7, 6, 22, 6, true, {480, 360, 0}},
    {"saturday_night_not_cumulated", 6, 22, 7, 6, 22, 6, false, {120, 360, 0}},
    {"end_before_start", 3, 10, 3, 9, 22, 6, false, {0, 0, 0}},
};

class ZeitlageTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(ZeitlageTest, counts_minutes)
{
    const SpanCase& c = GetParam();
    const ZuschlagZeitlage result =
        berechneZeitlage(QStringLiteral("BW"), at(2026, 6, c.endDay, c.endHour), c.cumulate, c.windowEnd,
                         c.windowStart, {}, at(2026, 6, c.startDay, c.startHour), christmasOnly);
    EXPECT_EQ(result, c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, ZeitlageTest, ::testing::ValuesIn(kSpanCases), veyl::testing::RowName());

TEST(ZeitlageSpanTest, half_hours_pauses_holidays_and_the_clock_change)
{
    EXPECT_EQ(berechneZeitlage(QStringLiteral("BW"), at(2026, 6, 3, 23, 30), false, 6, 22, {}, at(2026, 6, 3, 20),
                               christmasOnly),
              (ZuschlagZeitlage{90, 0, 0}));

    // A pause from 02:00 to 02:30 leaves both counts.
    EXPECT_EQ(berechneZeitlage(QStringLiteral("BW"), at(2026, 6, 7, 6), true, 6, 22,
                               {{at(2026, 6, 7, 2), at(2026, 6, 7, 2, 30)}}, at(2026, 6, 6, 22), christmasOnly),
              (ZuschlagZeitlage{450, 330, 0}));

    // A holiday on a Sunday is only a holiday.
    EXPECT_EQ(berechneZeitlage(QStringLiteral("BW"), at(2022, 12, 25, 16), false, 6, 22, {}, at(2022, 12, 25, 8),
                               christmasOnly),
              (ZuschlagZeitlage{0, 0, 480}));

    // The night the clocks go back (a Sunday): 01:00 to 04:00 local is four
    // hours, all of them in the window.
    EXPECT_EQ(berechneZeitlage(QStringLiteral("BW"), at(2026, 10, 25, 4), true, 6, 22, {}, at(2026, 10, 25, 1),
                               [](const QDate&, const QString&) { return false; }),
              (ZuschlagZeitlage{240, 240, 0}));
}

TEST(ZeitlageSpanTest, asks_the_holiday_calendar_once_per_day)
{
    int questions = 0;
    const auto counting = [&questions](const QDate&, const QString& state) {
        ++questions;
        EXPECT_EQ(state, QStringLiteral("BY"));
        return false;
    };
    berechneZeitlage(QStringLiteral("BY"), at(2026, 6, 5, 6), false, 6, 22, {}, at(2026, 6, 3, 22), counting);
    EXPECT_EQ(questions, 3);
}

TEST(SurchargeWindowTest, resolve_and_text)
{
    EXPECT_EQ(SurchargeWindow::resolve(5, 21, 7, 23), (SurchargeWindow{21, 5}));
    EXPECT_EQ(SurchargeWindow::resolve(5, 24, 7, 23), (SurchargeWindow{23, 7}));
    EXPECT_EQ(SurchargeWindow::resolve(5, std::nullopt, std::nullopt, 23), SurchargeWindow{});
    EXPECT_EQ(SurchargeWindow::resolve(-1, 3, 22, 22), (SurchargeWindow{22, 22}));
    EXPECT_EQ(SurchargeWindow{}.toString(), QStringLiteral("22:00–06:00"));
    EXPECT_EQ((SurchargeWindow{0, 6}).toString(), QStringLiteral("00:00–06:00"));
}

} // namespace
} // namespace surcharge_window_test
