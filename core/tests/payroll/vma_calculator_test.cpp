#include "payroll/vma_calculator.h"

#include "day_document/day_data.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::payroll;
using namespace veyl::day_document;

namespace vma_calculator_test {
namespace {

using veyl::testing::PrintTo;

DateTime on(int y, int m, int d, int h = 0, int mi = 0)
{
    return DateTime::local(y, m, d, h, mi);
}

struct AmountCase {
    const char* name;
    const char* country;
    VmaDayInput input;
    bool due;
    VmaSource source;
    std::optional<double> manual;
    std::optional<VmaRate> rate;
    double amount, net;
};

const VmaDayInput kFullDay{.hotelNightAfter = true, .hotelNightBefore = true};
const VmaDayInput kArrival{.hotelNightAfter = true};

const AmountCase kAmountCases[] = {
    {"nine_hours_single_day", "Deutschland", {.hoursWorked = 9}, true, VmaSource::automatic, {}, {}, 14, 14},
    {"eight_hours_none", "Deutschland", {.hoursWorked = 8}, true, VmaSource::automatic, {}, {}, 0, 0},
    {"full_day", "Deutschland", kFullDay, true, VmaSource::automatic, {}, {}, 28, 28},
    {"full_day_breakfast", "Deutschland", {.hotelNightAfter = true, .hotelNightBefore = true, .breakfast = true}, true,
     VmaSource::automatic, {}, {}, 28, 22.4},
    {"arrival_breakfast", "Deutschland", {.hotelNightAfter = true, .breakfast = true}, true, VmaSource::automatic, {},
     {}, 14, 8.4},
    {"none_with_breakfast", "Deutschland", {.breakfast = true}, true, VmaSource::automatic, {}, {}, 0, 0},
    {"geneva_full_day", "Schweiz (Genf)", kFullDay, true, VmaSource::automatic, {}, {}, 74, 74},
    {"country_with_trailing_blank", "Schweiz (Genf) ", kFullDay, true, VmaSource::automatic, {}, {}, 28, 28},
    {"own_rate", "Deutschland", kFullDay, true, VmaSource::automatic, {}, VmaRate{30, 15}, 30, 30},
    {"not_due", "Deutschland", kArrival, false, VmaSource::automatic, {}, {}, 0, 0},
    {"manual_amount_when_not_due", "Deutschland", kArrival, false, VmaSource::manualAmount, 12.5, {}, 12.5, 12.5},
    {"manual_amount_missing_keeps_the_day", "Deutschland", kArrival, true, VmaSource::manualAmount, {}, {}, 14, 14},
    {"manual_large", "Österreich", kArrival, false, VmaSource::manualLarge, {}, {}, 47, 47},
    {"manual_small", "Österreich", kFullDay, true, VmaSource::manualSmall, {}, {}, 32, 32},
    {"negative_manual_amount", "Deutschland", kArrival, true, VmaSource::manualAmount, -3, {}, 0, 0},
    {"absent_both_sides", "Deutschland", {.awayFromHome = true, .awayPreviousDay = true, .awayNextDay = true}, true,
     VmaSource::automatic, {}, {}, 28, 28},
};

class VmaAmountTest : public ::testing::TestWithParam<AmountCase> {};

TEST_P(VmaAmountTest, amount_and_net)
{
    const AmountCase& c = GetParam();
    const VmaResult r = VmaCalculator::calculate(QString::fromUtf8(c.country), c.due, c.input, c.manual, c.rate, c.source);
    EXPECT_DOUBLE_EQ(r.amount, c.amount);
    EXPECT_DOUBLE_EQ(r.netAmount, c.net);
}

INSTANTIATE_TEST_SUITE_P(cases, VmaAmountTest, ::testing::ValuesIn(kAmountCases), veyl::testing::RowName());

TEST(VmaRateTest, table_rows_and_fallback)
{
    EXPECT_EQ(VmaCalculator::rateFor(QStringLiteral("Polen (Breslau/Danzig/Rest)")), (VmaRate{32, 21}));
    EXPECT_EQ(VmaCalculator::rateFor(QStringLiteral("Dänemark (Kopenhagen)")), (VmaRate{58, 39}));
    EXPECT_EQ(VmaCalculator::rateFor(QStringLiteral("deutschland")), (VmaRate{28, 14}));
    EXPECT_EQ(name(VmaDayType::singleDay), QStringLiteral("VmaDayType.singleDay"));
}

TEST(VmaStayTest, nights_covered_and_check_out)
{
    const auto stay = *VmaHotelAufenthalt::aus(on(2026, 3, 3, 18), on(2026, 3, 5, 9));
    EXPECT_FALSE(VmaCalculator::deckt(stay, on(2026, 3, 2)));
    EXPECT_TRUE(VmaCalculator::deckt(stay, on(2026, 3, 3, 23)));
    EXPECT_TRUE(VmaCalculator::deckt(stay, on(2026, 3, 4)));
    EXPECT_FALSE(VmaCalculator::deckt(stay, on(2026, 3, 5)));
    EXPECT_EQ(VmaCalculator::toString(stay), QStringLiteral("VmaHotelAufenthalt(2026-03-03 - 2026-03-05)"));

    const std::vector<VmaHotelAufenthalt> stays{stay};
    EXPECT_TRUE(VmaCalculator::abreiseAn(on(2026, 3, 5, 20), stays));
    // Check-out day: away only when a next hotel is shown and named.
    EXPECT_FALSE(VmaCalculator::overnightFor(on(2026, 3, 5), stays, QStringLiteral("Hotel A"), {}, false));
    EXPECT_FALSE(VmaCalculator::overnightFor(on(2026, 3, 5), stays, {}, QStringLiteral("Hotel B"), false));
    EXPECT_TRUE(VmaCalculator::overnightFor(on(2026, 3, 5), stays, {}, QStringLiteral("Hotel B"), true));
    EXPECT_TRUE(VmaCalculator::overnightFor(on(2026, 3, 8), {}, QStringLiteral(" Hotel A "), {}, false));
    EXPECT_FALSE(VmaCalculator::overnightFor(on(2026, 3, 8), {}, QStringLiteral("  "), QStringLiteral("B"), false));
}

// ---- a day among its neighbours -------------------------------------------

DayData hotelDay(const char* hotel, DayStatus status = DayStatus::none)
{
    return DayData(DayData::Args{.dayStatus = status, .hotelName = QString::fromUtf8(hotel)});
}

class VmaDayTest : public ::testing::Test {
protected:
    VmaResult resultOn(int day, bool eligible = true, std::optional<VmaRate> rate = std::nullopt)
    {
        QMap<QDate, const DayData*> map;
        for (auto& [date, data] : days)
            map.insert(date, &data);
        return vmaErgebnisFuerTag(on(2026, 3, day), days.at(QDate(2026, 3, day)), map, stays, eligible, rate);
    }

    std::map<QDate, DayData> days;
    std::vector<VmaHotelAufenthalt> stays;
};

TEST_F(VmaDayTest, hotel_on_monday_only)
{
    // 2 March 2026 is a Monday.
    days.emplace(QDate(2026, 3, 2), hotelDay("Hotel A"));
    days.emplace(QDate(2026, 3, 3), hotelDay(""));
    EXPECT_DOUBLE_EQ(resultOn(2).amount, 14);
    EXPECT_DOUBLE_EQ(resultOn(3).amount, 14);

    days.erase(QDate(2026, 3, 3));
    days.emplace(QDate(2026, 3, 3), hotelDay("Hotel A"));
    EXPECT_DOUBLE_EQ(resultOn(3).amount, 28);
    EXPECT_DOUBLE_EQ(resultOn(3, true, VmaRate{30, 15}).amount, 30);
    EXPECT_DOUBLE_EQ(resultOn(3, false).amount, 0);
}

TEST_F(VmaDayTest, status_decides_whether_due)
{
    days.emplace(QDate(2026, 3, 2), hotelDay("Hotel A"));
    days.emplace(QDate(2026, 3, 3), hotelDay("Hotel A", DayStatus::frei));
    days.emplace(QDate(2026, 3, 4), hotelDay("Hotel A", DayStatus::krank));
    EXPECT_DOUBLE_EQ(resultOn(3).amount, 28) << "a day off between two hotel nights";
    EXPECT_DOUBLE_EQ(resultOn(4).amount, 0);

    days.at(QDate(2026, 3, 4)).vmaDetails = VmaDetails{QStringLiteral("Deutschland"), 12.5, VmaSource::manualAmount};
    EXPECT_DOUBLE_EQ(resultOn(4).amount, 12.5);
}

TEST_F(VmaDayTest, check_out_day_and_marks_of_absence)
{
    stays.push_back(*VmaHotelAufenthalt::aus(on(2026, 3, 2, 18), on(2026, 3, 4, 8)));
    days.emplace(QDate(2026, 3, 4), hotelDay(""));
    EXPECT_DOUBLE_EQ(resultOn(4).amount, 14) << "departure";
    days.at(QDate(2026, 3, 4)).showNextHotel = true;
    days.at(QDate(2026, 3, 4)).nextHotelName.setText(QStringLiteral("Hotel B"));
    EXPECT_DOUBLE_EQ(resultOn(4).amount, 28) << "next hotel named for the check-out day";

    days.clear();
    stays.clear();
    days.emplace(QDate(2026, 3, 9), DayData(DayData::Args{.abwesenheitChecked = true}));
    days.emplace(QDate(2026, 3, 10), DayData(DayData::Args{.abwesenheitChecked = true}));
    EXPECT_DOUBLE_EQ(resultOn(9).amount, 14);
    EXPECT_DOUBLE_EQ(resultOn(10).amount, 14);
}

TEST_F(VmaDayTest, hours_only_on_working_days_and_over_midnight)
{
    ShiftSpecificData night;
    night.scheduleStartTime = on(2026, 3, 2, 20);
    night.endTime = on(2026, 3, 2, 5, 30);
    days.emplace(QDate(2026, 3, 2), DayData(DayData::Args{.initialShifts = {night}}));
    EXPECT_DOUBLE_EQ(resultOn(2).amount, 14) << "9.5 hours";
    days.emplace(QDate(2026, 3, 3), DayData(DayData::Args{.dayStatus = DayStatus::urlaub, .initialShifts = {night}}));
    EXPECT_DOUBLE_EQ(resultOn(3).amount, 0);
}

} // namespace
} // namespace vma_calculator_test
