#include "legacy/wagon_list_pro/line_category_calculator.h"
#include "legacy/wagon_list_pro/wagon_data.h"

#include "rail/line_category.h"
#include "value/veyl_value.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;

namespace line_category_cases {

using veyl::testing::PrintTo;

WagonData wagen(double tara, double ladung, int achsen, double luep)
{
    WagonData w;
    w.leergewicht = tara;
    w.gewichtLadung = ladung;
    w.achsen = achsen;
    w.luep = luep;
    return w;
}

struct WagenCase {
    const char* name;
    WagonData wagen;
    const char* klasse;
    double achslast;
    double meterlast;
};

const WagenCase kWagenCases[] = {
    {"exactly_20_t_and_5_t_per_metre", wagen(20, 60, 4, 16), "C2", 20, 5},
    {"longer_wagon_still_C2", wagen(20, 60, 4, 16.5), "C2", 20, 80 / 16.5},
    {"25_t_per_axle", wagen(20, 80, 4, 16), "E4", 25, 6.25},
    {"light_wagon_A", wagen(12, 0, 4, 14), "A", 3, 12 / 14.0},
    {"first_fitting_row_wins", wagen(20, 64, 4, 12), "D3", 21, 7},
    {"beyond_the_table", wagen(24, 80, 4, 16), "> E5", 26, 6.5},
    {"without_length", wagen(20, 60, 4, 0), "-", 0, 0},
    {"without_weight", wagen(0, 0, 4, 16), "-", 0, 0},
    {"without_axles", wagen(20, 60, 0, 16), "-", 0, 0},
};

class UicWagenTest : public ::testing::TestWithParam<WagenCase> {};

TEST_P(UicWagenTest, category_of_one_wagon)
{
    const auto& c = GetParam();
    const UicResult result = UicCalculator::berechneFuerWagen(c.wagen);
    EXPECT_EQ(result.klasse, QString::fromUtf8(c.klasse));
    EXPECT_DOUBLE_EQ(result.achslast, c.achslast);
    EXPECT_DOUBLE_EQ(result.meterlast, c.meterlast);
}

INSTANTIATE_TEST_SUITE_P(cases, UicWagenTest, ::testing::ValuesIn(kWagenCases), veyl::testing::RowName());

TEST(UicCalculator, train_takes_the_greatest_loads_of_different_wagons)
{
    // 22 t per axle and 5 t/m, 17 t per axle and 7.5 t/m.
    const UicResult result =
        UicCalculator::berechneFuerZug({wagen(28, 60, 4, 17.6), wagen(18, 50, 4, 68 / 7.5), wagen(20, 60, 4, 0)});
    EXPECT_EQ(result, (UicResult{QStringLiteral("D4"), 22, 7.5}));
}

TEST(UicCalculator, train_without_computable_wagon)
{
    EXPECT_EQ(UicCalculator::berechneFuerZug({}), (UicResult{QStringLiteral("-"), 0, 0}));
    EXPECT_EQ(UicCalculator::berechneFuerZug({wagen(20, 60, 4, 0), wagen(0, 0, 4, 12)}),
              (UicResult{QStringLiteral("A"), 0, 0}));
}

TEST(UicCalculator, classes_are_the_rows_of_the_table)
{
    const QList<VeylMap>& rows = UicCalculator::classes();
    ASSERT_EQ(rows.size(), 11);
    EXPECT_EQ(rows.first(),
              (VeylMap{{QStringLiteral("name"), QStringLiteral("A")},
                       {QStringLiteral("axle"), 16.0},
                       {QStringLiteral("meter"), 5.0}}));
    EXPECT_EQ(rows[6].value(u"name").toText(), QStringLiteral("D2"));
    EXPECT_EQ(rows.last(),
              (VeylMap{{QStringLiteral("name"), QStringLiteral("E5")},
                       {QStringLiteral("axle"), 25.0},
                       {QStringLiteral("meter"), 8.8}}));
}

struct LoadsCase {
    const char* name;
    double achslast;
    double meterlast;
    const char* klasse;
};

const LoadsCase kLoadsCases[] = {
    {"no_axle_load_is_A", 0, 7, "A"},
    {"negative_axle_load_is_A", -1, 7, "A"},
    {"E5_at_its_limits", 25, 8.8, "E5"},
    {"above_25_t", 25.01, 5, "> E5"},
    {"above_8_8_t_per_metre", 20, 8.81, "> E5"},
    {"light_but_long_loads_E5", 15, 8.5, "E5"},
    {"B1_at_its_limits", 18, 5, "B1"},
    {"C4", 19, 7.9, "C4"},
};

class FromLoadsTest : public ::testing::TestWithParam<LoadsCase> {};

TEST_P(FromLoadsTest, category_from_given_loads)
{
    const auto& c = GetParam();
    EXPECT_EQ(LineCategoryCalculator::fromLoads(c.achslast, c.meterlast), QString::fromUtf8(c.klasse));
}

INSTANTIATE_TEST_SUITE_P(cases, FromLoadsTest, ::testing::ValuesIn(kLoadsCases), veyl::testing::RowName());

// Where a train's wagons all have axles and lengths, the wagon list and
// core's analysis find the same category from the same loads.
TEST(UicCalculator, agrees_with_cores_analysis_for_complete_wagons)
{
    const QList<WagonData> zug = {wagen(28, 60, 4, 17.6), wagen(18, 50, 4, 9), wagen(22, 0, 2, 10)};
    std::vector<rail::WagonLoad> lasten;
    for (const WagonData& w : zug)
        lasten.push_back({w.leergewicht + w.gewichtLadung, w.achsen, w.luep, QString()});
    const rail::TrainLoadAnalysis analyse = rail::LineCategoryCalculator::analyse(lasten);
    const auto* found = std::get_if<rail::LineCategoryFound>(&analyse.result);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(UicCalculator::berechneFuerZug(zug).klasse, found->category.name);
}

} // namespace line_category_cases
