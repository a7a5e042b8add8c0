#include "rail/train_calculator.h"

#include "rail/line_category.h"
#include "rail_fixtures.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl::rail;
using veyl::rail::testing::completeWagon;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

constexpr auto P = VehicleBrakePosition::p;
constexpr auto G = VehicleBrakePosition::g;

TrainVehicle vehicle(std::optional<double> weight, std::optional<double> braked, std::optional<double> length = 20,
                     std::optional<int> axles = 4, std::optional<int> valves = 1)
{
    TrainVehicle v;
    v.totalWeightTonnes = weight;
    v.brakedWeightTonnes = braked;
    v.lengthM = length;
    v.axles = axles;
    v.controlValves = valves;
    v.label = QStringLiteral("W");
    return v;
}

// ---- line category -------------------------------------------------------

struct CategoryCase {
    const char* name;
    std::vector<WagonLoad> loads;
    LineCategoryResult expected;
    std::vector<WagonWithoutLength> withoutLength;
};

LineCategoryFound found(const char* name)
{
    for (const LineCategory& category : LineCategoryCalculator::categories()) {
        if (category.name == QLatin1String(name)) return {category};
    }
    return {};
}

const CategoryCase kCategoryCases[] = {
    {"heavy_short_wagon_d2", {{90, 4, 15.0, "a"}}, found("D2"), {}},
    {"six_axles_long_wagon_a", {{90, 6, 19.0, "a"}}, found("A"), {}},
    {"above_highest", {{100, 4, 11.0, "a"}}, LineCategoryAboveHighest{}, {}},
    {"exactly_a", {{64, 4, 12.8, "a"}}, found("A"), {}},
    {"axle_load_just_above_a", {{64.04, 4, 20.0, "a"}}, found("B1"), {}},
    {"metre_load_just_above_b1", {{64, 4, 12.7, "a"}}, found("B2"), {}},
    {"highest_of_each_from_different_wagons", {{80, 4, 20.0, "a"}, {60, 4, 8.0, "b"}}, found("C4"), {}},
    {"metre_load_exactly_e5", {{88, 4, 10.0, "a"}}, found("E5"), {}},
    {"no_axles_count_as_four", {{80, 0, 20.0, "a"}}, found("C2"), {}},
    {"no_load", {{0, 4, 20.0, "a"}, {-5, 4, 20.0, "b"}}, LineCategoryNoLoad{}, {}},
    {"no_wagons", {}, LineCategoryNoLoad{}, {}},
    {"wagon_without_length_sets_axle_load_only",
     {{40, 4, 10.0, "a"}, {88, 4, std::nullopt, "b"}, {30, 4, 0.0, "c"}},
     found("D2"),
     {{2, "b"}, {3, "c"}}},
    {"unloaded_wagon_without_length_is_not_listed", {{0, 4, std::nullopt, "a"}, {40, 4, 16.0, "b"}}, found("A"),
     {}},
};

class CategoryTest : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryTest, lowest_category_admitting_both_loads)
{
    const auto& c = GetParam();
    const TrainLoadAnalysis analysis = LineCategoryCalculator::analyse(c.loads);
    EXPECT_EQ(analysis.result, c.expected);
    EXPECT_EQ(analysis.wagonsWithoutLength, c.withoutLength);
}

INSTANTIATE_TEST_SUITE_P(cases, CategoryTest, ::testing::ValuesIn(kCategoryCases), veyl::testing::RowName());

} // namespace

TEST(LineCategoryTest, from_loads_at_the_edges)
{
    EXPECT_EQ(LineCategoryCalculator::fromLoads(0, 5), LineCategoryResult(LineCategoryNoLoad{}));
    EXPECT_EQ(LineCategoryCalculator::fromLoads(25, 8.8), LineCategoryResult(found("E5")));
    EXPECT_EQ(LineCategoryCalculator::fromLoads(25.01, 1), LineCategoryResult(LineCategoryAboveHighest{}));
    EXPECT_EQ(LineCategoryCalculator::fromLoads(20, 8), LineCategoryResult(found("C4")));
    EXPECT_EQ(LineCategoryCalculator::fromLoads(22.5, 6.5), LineCategoryResult(found("D3")));
    EXPECT_EQ(LineCategoryCalculator::categories().size(), 11u);
    EXPECT_EQ((WagonWithoutLength{2, QStringLiteral("33 80 6652 007-7")}.toString()),
              QStringLiteral("WagonWithoutLength(2, 33 80 6652 007-7)"));
}

// ---- calculator ----------------------------------------------------------

TEST(TrainCalculatorTest, empty_train)
{
    const TrainCalculation calc = TrainCalculator::of(TimetableBrakePosition::p, {});
    EXPECT_EQ(calc.totalWeight, 0);
    EXPECT_EQ(calc.totalLength, 0);
    EXPECT_EQ(calc.brakedWeight, 0);
    EXPECT_TRUE(calc.positions.empty());
    EXPECT_EQ(calc.length(), 0);
    EXPECT_EQ(calc.loadAnalysis.result, LineCategoryResult(LineCategoryNoLoad{}));
    EXPECT_TRUE(calc.isComplete());
}

TEST(TrainCalculatorTest, light_p_train_sums_and_deducts_by_length)
{
    // 26 vehicles of 20 m: 520 m, so vehicles in P brake with 0.95.
    std::vector<TrainVehicle> vehicles(26, vehicle(40, 30));
    vehicles[3].position = G; // explicit G in a P train: 0.75
    const TrainCalculation calc = TrainCalculator::of(TimetableBrakePosition::p, vehicles);
    EXPECT_DOUBLE_EQ(calc.totalWeight, 1040);
    EXPECT_DOUBLE_EQ(calc.totalLength, 520);
    // 1040 t is above 800 but not above 1200: no vehicle goes to G by rule.
    EXPECT_EQ(calc.positions[0], P);
    EXPECT_EQ(calc.positions[3], G);
    EXPECT_DOUBLE_EQ(*calc.brakedWeights[0], 28.5);
    EXPECT_DOUBLE_EQ(*calc.brakedWeights[3], 22.5);
    EXPECT_DOUBLE_EQ(calc.brakedWeight, 25 * 28.5 + 22.5);
    EXPECT_TRUE(calc.isComplete());
    EXPECT_EQ(calc.loadAnalysis.result, LineCategoryResult(found("A")));
}

TEST(TrainCalculatorTest, heavy_p_train_sends_leading_vehicles_to_g)
{
    // 13 × 100 t = 1300 t, 13 × 20 m = 260 m: the first five single-valve
    // vehicles run in G and brake with 0.75.
    const std::vector<TrainVehicle> vehicles(13, vehicle(100, 80));
    const TrainCalculation calc = TrainCalculator::of(TimetableBrakePosition::p, vehicles);
    const std::vector<VehicleBrakePosition> expected{G, G, G, G, G, P, P, P, P, P, P, P, P};
    EXPECT_EQ(calc.positions, expected);
    EXPECT_DOUBLE_EQ(calc.brakedWeight, 5 * 60 + 8 * 80);
}

TEST(TrainCalculatorTest, missing_figures_are_listed_by_index)
{
    std::vector<TrainVehicle> vehicles{
        vehicle(40, 30),
        vehicle(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt),
        vehicle(30, std::nullopt, 0.0),
        vehicle(25, 0.0, -1.0),
    };
    vehicles[3].isBrakeCutOff = true;
    const TrainCalculation calc = TrainCalculator::of(TimetableBrakePosition::p, vehicles);
    EXPECT_DOUBLE_EQ(calc.totalWeight, 95);
    EXPECT_DOUBLE_EQ(calc.totalLength, 20);
    EXPECT_EQ(calc.missingWeight, std::vector<int>{1});
    EXPECT_EQ(calc.missingLength, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(calc.missingBrakedWeight, (std::vector<int>{1, 2}));
    EXPECT_FALSE(calc.brakedWeights[1].has_value());
    EXPECT_EQ(calc.brakedWeights[3], 0.0) << "a cut-off brake is zero, not missing";
    EXPECT_FALSE(calc.isComplete());
    // Absent axles count as 4, absent weight as 0; both wagons with weight and
    // without length are listed by their 1-based positions.
    EXPECT_EQ(calc.loadAnalysis.wagonsWithoutLength.size(), 2u);
    EXPECT_EQ(calc.loadAnalysis.wagonsWithoutLength[0].position, 3);
    EXPECT_EQ(calc.loadAnalysis.wagonsWithoutLength[1].position, 4);
}

TEST(TrainCalculatorTest, wagon_with_tare_but_no_brake_data_counts_in_weight_only)
{
    Wagon wagon = completeWagon();
    wagon.brakeData = {};
    const TrainCalculation calc =
        TrainCalculator::ofPositions({TrainPosition{wagon, 10}}, TimetableBrakePosition::g);
    EXPECT_DOUBLE_EQ(calc.totalWeight, 30.5);
    EXPECT_EQ(calc.missingBrakedWeight, std::vector<int>{0});
    EXPECT_TRUE(calc.missingWeight.empty());
}

TEST(TrainCalculatorTest, automatic_wagon_with_highest_braked_weight_zero_is_missing_not_fully_braked)
{
    Wagon wagon = completeWagon();
    wagon.brakeData = {.automaticLoadBraking = true, .brakedWeightLoaded = 0};
    const TrainCalculation calc =
        TrainCalculator::ofPositions({TrainPosition{wagon, 30}}, TimetableBrakePosition::g);
    EXPECT_EQ(calc.missingBrakedWeight, std::vector<int>{0});
    EXPECT_EQ(calc.brakedWeight, 0);
    EXPECT_FALSE(calc.isComplete());
}

TEST(TrainCalculatorTest, positions_give_the_same_result_as_their_vehicles)
{
    Wagon automatic = completeWagon();
    automatic.brakeData = {.automaticLoadBraking = true, .brakedWeightLoaded = 60};
    std::vector<TrainPosition> positions{TrainPosition{completeWagon(), 30}, TrainPosition{automatic, 12}};
    positions[1].isBrakeCutOff = true;
    std::vector<TrainVehicle> vehicles;
    for (const auto& p : positions) vehicles.push_back(p.vehicle());
    EXPECT_EQ(TrainCalculator::ofPositions(positions, TimetableBrakePosition::p),
              TrainCalculator::of(TimetableBrakePosition::p, vehicles));
}
