#include "rail/brake_rules.h"

#include "rail_fixtures.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl::rail;
using veyl::rail::testing::number;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

constexpr auto P = VehicleBrakePosition::p;
constexpr auto G = VehicleBrakePosition::g;
constexpr auto trainP = TimetableBrakePosition::p;
constexpr auto trainG = TimetableBrakePosition::g;

// ---- braked weight by load-braking kind ----------------------------------

struct BrakedWeightCase {
    const char* name;
    LoadBraking braking;
    double mass;
    std::optional<double> expected;
};

const AutomaticLoadBraking kAutomatic{60};
const TwoStageLoadBraking kTwoStage{28, 58, 40, MissingChangeoverRule::alwaysEmpty};
const TwoStageLoadBraking kTwoStageWithoutChangeover{28, 58, 0, MissingChangeoverRule::alwaysEmpty};
const ThreeStageLoadBraking kThreeStage{30, 60, 25, 45, 65};

const BrakedWeightCase kBrakedWeightCases[] = {
    {"automatic_below_highest_follows_mass", kAutomatic, 40, 40},
    {"automatic_at_highest", kAutomatic, 60, 60},
    {"automatic_above_highest_is_capped", kAutomatic, 80, 60},
    // A highest braked weight that is not above zero computes nothing; it
    // must never make the wagon count as fully braked.
    {"automatic_highest_zero_is_no_braked_weight", AutomaticLoadBraking{0}, 40, std::nullopt},
    {"automatic_highest_negative_is_no_braked_weight", AutomaticLoadBraking{-5}, 40, std::nullopt},
    {"two_stage_just_below_changeover", kTwoStage, 39.9, 28},
    {"two_stage_at_changeover", kTwoStage, 40, 58},
    {"two_stage_heavy", kTwoStage, 90, 58},
    {"two_stage_without_changeover_heavy_stays_empty", kTwoStageWithoutChangeover, 100, 28},
    {"two_stage_without_changeover_light_stays_empty", kTwoStageWithoutChangeover, 0, 28},
    {"three_stage_below_changeover_1", kThreeStage, 29.9, 25},
    {"three_stage_at_changeover_1", kThreeStage, 30, 45},
    {"three_stage_just_below_changeover_2", kThreeStage, 59.9, 45},
    {"three_stage_at_changeover_2", kThreeStage, 60, 65},
    {"three_stage_heavy", kThreeStage, 100, 65},
};

class BrakedWeightTest : public ::testing::TestWithParam<BrakedWeightCase> {};

TEST_P(BrakedWeightTest, braked_weight_at_mass)
{
    const auto& c = GetParam();
    EXPECT_EQ(BrakedWeight::of(c.braking, c.mass), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, BrakedWeightTest, ::testing::ValuesIn(kBrakedWeightCases), veyl::testing::RowName());

// ---- load braking from brake data ----------------------------------------

struct LoadBrakingCase {
    const char* name;
    WagonBrakeData data;
    std::optional<LoadBraking> expected;
};

const LoadBrakingCase kLoadBrakingCases[] = {
    {"automatic", {.automaticLoadBraking = true, .brakedWeightLoaded = 60}, AutomaticLoadBraking{60}},
    {"automatic_ignores_other_stages",
     {.automaticLoadBraking = true, .threeStageLoadBraking = true, .brakedWeightEmpty = 20, .brakedWeightLoaded = 60},
     AutomaticLoadBraking{60}},
    {"automatic_without_highest", {.automaticLoadBraking = true, .brakedWeightEmpty = 20}, std::nullopt},
    {"automatic_highest_zero", {.automaticLoadBraking = true, .brakedWeightLoaded = 0}, std::nullopt},
    {"three_stage",
     {.threeStageLoadBraking = true, .brakedWeightEmpty = 25, .brakedWeightLoaded = 45, .brakedWeightFull = 65,
      .changeoverWeight1 = 30, .changeoverWeight2 = 60},
     ThreeStageLoadBraking{30, 60, 25, 45, 65}},
    {"three_stage_without_full",
     {.threeStageLoadBraking = true, .brakedWeightEmpty = 25, .brakedWeightLoaded = 45, .changeoverWeight1 = 30,
      .changeoverWeight2 = 60},
     std::nullopt},
    {"two_stage", {.brakedWeightEmpty = 28, .brakedWeightLoaded = 58, .changeoverWeight1 = 40}, kTwoStage},
    {"two_stage_changeover_zero", {.brakedWeightEmpty = 28, .brakedWeightLoaded = 58, .changeoverWeight1 = 0},
     kTwoStageWithoutChangeover},
    {"two_stage_without_changeover", {.brakedWeightEmpty = 28, .brakedWeightLoaded = 58}, std::nullopt},
    {"no_brake_data", {}, std::nullopt},
};

class LoadBrakingTest : public ::testing::TestWithParam<LoadBrakingCase> {};

TEST_P(LoadBrakingTest, load_braking_needs_every_figure_of_its_kind)
{
    const auto& c = GetParam();
    EXPECT_EQ(loadBraking(c.data), c.expected);
    EXPECT_EQ(hasComputableBraking(c.data), c.expected.has_value());
}

INSTANTIATE_TEST_SUITE_P(cases, LoadBrakingTest, ::testing::ValuesIn(kLoadBrakingCases), veyl::testing::RowName());

} // namespace

TEST(LoadBrakingAtTest, unloaded_automatic_wagon_without_highest_brakes_with_its_tare)
{
    Wagon wagon{number("33806652007")};
    wagon.brakeData.automaticLoadBraking = true;
    wagon.tare = 22;
    EXPECT_EQ(loadBrakingAt(wagon, 0), LoadBraking(AutomaticLoadBraking{22}));
    EXPECT_EQ(BrakedWeight::of(*loadBrakingAt(wagon, 0), 22), 22.0);

    EXPECT_FALSE(loadBrakingAt(wagon, 5).has_value()) << "a loaded wagon has no braked weight";
    wagon.tare = 0;
    EXPECT_FALSE(loadBrakingAt(wagon, 0).has_value());
    wagon.tare.reset();
    EXPECT_FALSE(loadBrakingAt(wagon, 0).has_value());
}

TEST(LoadBrakingAtTest, recorded_highest_braked_weight_of_zero_never_falls_back_to_the_tare)
{
    Wagon wagon{number("33806652007")};
    wagon.brakeData.automaticLoadBraking = true;
    wagon.brakeData.brakedWeightLoaded = 0;
    wagon.tare = 22;
    EXPECT_FALSE(loadBrakingAt(wagon, 0).has_value());
}

TEST(LoadBrakingAtTest, brake_data_decide_when_complete)
{
    Wagon wagon{number("33806652007")};
    wagon.brakeData = {.brakedWeightEmpty = 28, .brakedWeightLoaded = 58, .changeoverWeight1 = 40};
    wagon.tare = 22;
    EXPECT_EQ(loadBrakingAt(wagon, 30), LoadBraking(kTwoStage));
    wagon.brakeData.changeoverWeight1.reset();
    EXPECT_FALSE(loadBrakingAt(wagon, 0).has_value()) << "only automatic wagons fall back to the tare";
}

// ---- deduction factor ----------------------------------------------------

namespace {

struct FactorCase {
    const char* name;
    TimetableBrakePosition train;
    VehicleBrakePosition vehicle;
    double length;
    double expected;
};

constexpr FactorCase kFactorCases[] = {
    {"G_G_500", trainG, G, 500, 1},      {"G_G_700", trainG, G, 700, 1},      {"G_G_700_1", trainG, G, 700.1, 0.95},
    {"G_P_0", trainG, P, 0, 1},          {"G_P_900", trainG, P, 900, 1},      {"P_G_500", trainP, G, 500, 0.75},
    {"P_G_700", trainP, G, 700, 0.75},   {"P_G_700_1", trainP, G, 700.1, 0.7125},
    {"P_P_0", trainP, P, 0, 1},          {"P_P_500", trainP, P, 500, 1},      {"P_P_500_1", trainP, P, 500.1, 0.95},
    {"P_P_600", trainP, P, 600, 0.95},   {"P_P_600_1", trainP, P, 600.1, 0.9}, {"P_P_700", trainP, P, 700, 0.9},
    {"P_P_700_1", trainP, P, 700.1, 0.81},
};

class FactorTest : public ::testing::TestWithParam<FactorCase> {};

TEST_P(FactorTest, deduction_by_train_length)
{
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(BrakeDeduction::factor(c.train, c.vehicle, c.length), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, FactorTest, ::testing::ValuesIn(kFactorCases), veyl::testing::RowName());

// ---- leading brakes and positions ----------------------------------------

struct LeadingCase {
    const char* name;
    std::vector<int> brakes;
    LeadingBrakesInG expected;
};

const LeadingCase kLeadingCases[] = {
    {"three_double_valves", {2, 2, 2, 1}, {3, 6}},
    {"vehicles_end_first", {1, 1}, {2, 2}},
    {"no_vehicles", {}, {0, 0}},
    {"counts_below_one_count_as_one", {0, -1, 1, 1, 1, 1}, {5, 5}},
    {"one_vehicle_with_five", {5, 1}, {1, 5}},
    {"overshoot", {4, 4, 1}, {2, 8}},
};

class LeadingTest : public ::testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingTest, counts_until_five_brakes)
{
    const auto& c = GetParam();
    EXPECT_EQ(BrakeDeduction::leadingBrakesInG(c.brakes), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, LeadingTest, ::testing::ValuesIn(kLeadingCases), veyl::testing::RowName());

struct PositionCase {
    const char* name;
    TimetableBrakePosition train;
    double weight;
    std::vector<int> brakes;
    std::vector<std::optional<VehicleBrakePosition>> explicitPositions;
    std::vector<VehicleBrakePosition> expected;
};

const PositionCase kPositionCases[] = {
    {"g_train_all_g", trainG, 500, {1, 1, 1}, {}, {G, G, G}},
    {"p_train_800_t_all_p", trainP, 800, {1, 1, 1}, {}, {P, P, P}},
    {"p_train_exactly_1200_t_all_p", trainP, 1200, {1, 1, 1, 1, 1, 1}, {}, {P, P, P, P, P, P}},
    {"p_train_above_1200_t_leading_five_brakes_in_g", trainP, 1200.1, {1, 1, 1, 1, 1, 1, 1}, {},
     {G, G, G, G, G, P, P}},
    {"p_train_1700_t_single_valves_leading_five_in_g", trainP, 1700, {1, 1, 1, 1, 1, 1}, {}, {G, G, G, G, G, P}},
    {"p_train_exactly_1600_t_double_valves_only_leading", trainP, 1600, {2, 2, 2, 1, 1}, {}, {G, G, G, P, P}},
    {"p_train_above_1600_t_double_valve_all_g", trainP, 1600.1, {1, 2, 1, 1, 1, 1}, {}, {G, G, G, G, G, G}},
    {"explicit_p_kept_in_g_train", trainG, 500, {1, 1, 1}, {std::nullopt, P}, {G, P, G}},
    {"explicit_g_kept_in_light_p_train", trainP, 500, {1, 1}, {G}, {G, P}},
    {"explicit_p_kept_where_rules_say_all_g", trainP, 2000, {2, 2, 2}, {std::nullopt, std::nullopt, P}, {G, G, P}},
    {"explicit_positions_beyond_the_train_ignored", trainP, 500, {1}, {std::nullopt, G, G}, {P}},
    {"no_vehicles", trainP, 2000, {}, {}, {}},
};

class PositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionTest, positions_per_vehicle)
{
    const auto& c = GetParam();
    EXPECT_EQ(BrakeDeduction::positionPerWagon(c.brakes, c.explicitPositions, c.train, c.weight), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, PositionTest, ::testing::ValuesIn(kPositionCases), veyl::testing::RowName());

} // namespace

TEST(BrakeDeductionTest, all_wagons_in_g_only_for_heavy_p_trains_with_double_valves)
{
    EXPECT_FALSE(BrakeDeduction::allWagonsMustRunInG({1, 2}, trainP, 1600));
    EXPECT_TRUE(BrakeDeduction::allWagonsMustRunInG({1, 2}, trainP, 1600.1));
    EXPECT_FALSE(BrakeDeduction::allWagonsMustRunInG({1, 1}, trainP, 3000));
    EXPECT_FALSE(BrakeDeduction::allWagonsMustRunInG({2, 2}, trainG, 3000));
}

TEST(BrakeDeductionTest, locomotive_position_and_deduction)
{
    // Exactly 800 t: the locomotive stays in P, undeducted up to 500 m.
    EXPECT_DOUBLE_EQ(BrakeDeduction::locomotiveBrakedWeight(trainP, 100, 120, 400, 800), 120);
    // Above 800 t: G, with the P train's factor for vehicles in G.
    EXPECT_DOUBLE_EQ(BrakeDeduction::locomotiveBrakedWeight(trainP, 100, 120, 400, 800.1), 75);
    EXPECT_DOUBLE_EQ(BrakeDeduction::locomotiveBrakedWeight(trainP, 100, 120, 750, 900), 71.25);
    // P train of 650 m below 800 t: P with 0.9.
    EXPECT_DOUBLE_EQ(BrakeDeduction::locomotiveBrakedWeight(trainP, 100, 120, 650, 700), 108);
    // G train: always G.
    EXPECT_DOUBLE_EQ(BrakeDeduction::locomotiveBrakedWeight(trainG, 100, 120, 400, 300), 100);
    EXPECT_DOUBLE_EQ(BrakeDeduction::locomotiveBrakedWeight(trainG, 100, 120, 750, 300), 95);
}

TEST(BrakeDeductionTest, leading_brakes_text_form)
{
    EXPECT_EQ((LeadingBrakesInG{3, 6}.toString()), QStringLiteral("LeadingBrakesInG(wagons: 3, brakes: 6)"));
}

TEST(BrakePositionTest, codes_and_reading)
{
    EXPECT_EQ(code(TimetableBrakePosition::p), QStringLiteral("P"));
    EXPECT_EQ(code(TimetableBrakePosition::g), QStringLiteral("G"));
    EXPECT_EQ(code(VehicleBrakePosition::g), QStringLiteral("G"));
    EXPECT_EQ(timetableBrakePositionFromCode(u"G"), TimetableBrakePosition::g);
    EXPECT_EQ(timetableBrakePositionFromCode(u"P"), TimetableBrakePosition::p);
    EXPECT_FALSE(timetableBrakePositionFromCode(u"g").has_value()) << "stored codes compare exactly";

    EXPECT_EQ(tryParseVehicleBrakePosition(u"  gp "), G);
    EXPECT_EQ(tryParseVehicleBrakePosition(u"p"), P);
    EXPECT_EQ(tryParseVehicleBrakePosition(u"Pg"), P);
    EXPECT_FALSE(tryParseVehicleBrakePosition(u"R").has_value());
    EXPECT_FALSE(tryParseVehicleBrakePosition(u"").has_value());
    EXPECT_FALSE(tryParseVehicleBrakePosition(std::optional<QString>()).has_value());
}

TEST(BrakeBlockTest, parses_markings)
{
    struct Row { const char16_t* text; std::optional<BrakeBlockKind> kind; };
    const Row rows[] = {
        {u" ll ", BrakeBlockKind::compositeLl}, {u"k", BrakeBlockKind::compositeK},
        {u"L", BrakeBlockKind::greyCastIron},   {u"f", BrakeBlockKind::greyCastIron},
        {u"D", BrakeBlockKind::disc},           {u"GG", BrakeBlockKind::other},
        {u"KK", BrakeBlockKind::other},         {u"", std::nullopt},
        {u"   ", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QString::fromUtf16(row.text).toStdString());
        EXPECT_EQ(BrakeBlock::parse(QStringView(row.text)), row.kind);
    }
}
