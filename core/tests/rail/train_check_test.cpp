#include "rail/train_check.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl::rail;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

constexpr auto trainP = TimetableBrakePosition::p;
constexpr auto trainG = TimetableBrakePosition::g;

// A braked wagon of the given gross weight: 4 axles, 20 m, one control
// valve, braked weight equal to its weight.
struct V {
    TrainVehicle v;

    explicit V(std::optional<double> weight)
    {
        v.totalWeightTonnes = weight;
        v.brakedWeightTonnes = weight.value_or(10);
        v.lengthM = 20;
        v.axles = 4;
        v.controlValves = 1;
        v.label = QStringLiteral("W");
    }
    V& axles(std::optional<int> n) { v.axles = n; return *this; }
    V& valves(int n) { v.controlValves = n; return *this; }
    V& braked(std::optional<double> t) { v.brakedWeightTonnes = t; return *this; }
    V& cutOff() { v.isBrakeCutOff = true; v.brakedWeightTonnes = 0; return *this; }
    V& inP() { v.position = VehicleBrakePosition::p; return *this; }
    V& length(double m) { v.lengthM = m; return *this; }
    operator TrainVehicle() const { return v; }
};

std::vector<TrainVehicle> times(int count, const TrainVehicle& vehicle)
{
    return std::vector<TrainVehicle>(size_t(count), vehicle);
}

std::vector<TrainVehicle> join(std::initializer_list<std::vector<TrainVehicle>> parts)
{
    std::vector<TrainVehicle> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

struct CheckCase {
    const char* name;
    TimetableBrakePosition train;
    std::vector<TrainVehicle> vehicles;
    std::optional<double> required;
    std::vector<TrainFinding> expected;
};

const LocomotiveInGRequired kLoco{};

const CheckCase kCheckCases[] = {
    {"no_vehicles", trainG, {}, 60.0, {}},

    // 1. Locomotive in G.
    {"p_train_of_exactly_800_t", trainP, times(8, V(100)), std::nullopt, {}},
    {"p_train_above_800_t", trainP, join({times(7, V(100)), {V(100.1)}}), std::nullopt, {kLoco}},
    {"g_train", trainG, times(2, V(50)), std::nullopt, {kLoco}},

    // 2. Vehicles in G.
    {"p_train_of_1000_t_needs_no_leading_vehicles", trainP, times(10, V(100)), std::nullopt, {kLoco}},
    {"p_train_of_exactly_1200_t", trainP, times(12, V(100)), std::nullopt, {kLoco}},
    {"p_train_of_1300_t_leading_vehicles", trainP, times(13, V(100)), std::nullopt,
     {kLoco, LeadingVehiclesInGRequired{{}, 5, 5}}},
    {"p_train_of_1700_t_with_a_double_valve_all_in_g", trainP,
     join({times(3, V(100)), {V(100).valves(2)}, times(13, V(100))}), std::nullopt,
     {kLoco, AllVehiclesInGRequired{{3}}}},
    {"p_train_of_exactly_1600_t_with_a_double_valve_only_leading", trainP,
     join({{V(100).valves(2)}, times(15, V(100))}), std::nullopt, {kLoco, LeadingVehiclesInGRequired{{}, 4, 5}}},
    {"g_train_of_1700_t_with_double_valves", trainG, times(17, V(100).valves(2)), std::nullopt, {kLoco}},

    // 3. Minimum vehicle weight.
    {"30_t_wagon_in_1800_t_train", trainG, join({{V(30)}, times(15, V(118))}), std::nullopt,
     {kLoco, MinimumVehicleWeightNotMet{{0}, 32, 1600}}},
    {"32_t_wagon_in_1802_t_train_passes", trainG, join({{V(32)}, times(15, V(118))}), std::nullopt, {kLoco}},
    {"light_wagon_in_train_of_exactly_1600_t", trainG, join({{V(10)}, times(15, V(106))}), std::nullopt, {kLoco}},
    {"35_t_wagon_in_2600_t_train", trainG, join({{V(35)}, times(27, V(95))}), std::nullopt,
     {kLoco, MinimumVehicleWeightNotMet{{0}, 40, 2500}}},
    {"35_t_wagon_in_train_of_exactly_2500_t", trainG, join({{V(35)}, times(29, V(85))}), std::nullopt, {kLoco}},
    {"wagon_without_weight_never_below_minimum", trainG, join({times(18, V(100)), {V(std::nullopt)}}),
     std::nullopt, {kLoco}},

    // 4. Vehicles in P within a G train.
    {"g_train_600_m_12_axles_in_p", trainG, join({times(3, V(20).inP()), times(27, V(20))}), std::nullopt,
     {kLoco}},
    {"g_train_600_m_14_axles_in_p", trainG,
     join({times(2, V(20).inP()), {V(20).inP().axles(6)}, times(27, V(20))}), std::nullopt,
     {kLoco, TooManyAxlesInPWithinGTrain{{0, 1, 2}, 14, 12}}},
    {"g_train_of_exactly_700_m_one_p_wagon", trainG, join({times(34, V(20)), {V(20).inP()}}), std::nullopt,
     {kLoco}},
    {"g_train_750_m_one_p_wagon", trainG, join({times(29, V(20).length(25)), {V(20).length(25).inP()}}),
     std::nullopt, {kLoco, TooManyAxlesInPWithinGTrain{{29}, 4, 0}}},

    // 5. Braked axle share.
    {"ten_of_hundred_axles_unbraked_passes", trainP,
     join({times(10, V(20)), {V(20).cutOff().axles(6)}, {V(20).braked(0.0)}, times(10, V(20)), {V(20).axles(6)},
           {V(20)}}),
     std::nullopt, {BrakesCutOff{{10}}}},
    {"eleven_of_hundred_axles_unbraked", trainP,
     join({times(10, V(20)), {V(20).braked(0.0).axles(6)}, {V(20).braked(0.0).axles(5)}, times(10, V(20)),
           {V(20).axles(6)}, {V(20).axles(3)}}),
     std::nullopt, {BrakedAxleShareTooLow{{10, 11}, 89, 100}}},
    {"missing_braked_weight_is_not_unbraked", trainP, {V(20), V(20).braked(std::nullopt), V(20)}, std::nullopt,
     {}},

    // 6. End vehicles.
    {"single_vehicle_cut_off", trainP, {V(20).cutOff()}, std::nullopt,
     {BrakedAxleShareTooLow{{0}, 0, 4}, EndVehicleWithoutBrake{{0}}, BrakesCutOff{{0}}}},
    {"both_ends_unbraked", trainP, join({{V(20).cutOff()}, times(20, V(20)), {V(20).braked(0.0)}}), std::nullopt,
     {EndVehicleWithoutBrake{{0, 21}}, BrakesCutOff{{0}}}},
    {"last_end_unbraked", trainP, join({times(20, V(20)), {V(20).braked(-1.0)}}), std::nullopt,
     {EndVehicleWithoutBrake{{20}}}},

    // 7. Brake percentage.
    {"percentage_below_required", trainP, times(2, V(50).braked(25)), 60.0,
     {BrakedWeightPercentageTooLow{{}, 50, 60}}},
    {"percentage_equal_to_required", trainP, times(2, V(50).braked(25)), 50.0, {}},
    {"no_required_percentage", trainP, times(2, V(50).braked(25)), std::nullopt, {}},
    {"no_weight_no_percentage", trainP, times(2, V(std::nullopt).braked(10)), 60.0, {}},

    // 9. Beyond the tables.
    {"exactly_815_m_and_4000_t", trainG, times(40, V(100).length(20.375)), std::nullopt, {kLoco}},
    {"longer_than_815_m", trainG, times(40, V(100).length(20.5)), std::nullopt,
     {kLoco, BeyondTable{{}, 820, 4000, true, false}}},
    {"heavier_than_4000_t", trainG, times(40, V(100.5)), std::nullopt,
     {kLoco, BeyondTable{{}, 800, 4020, false, true}}},

    // 10. Axle counts.
    {"axle_count_absent_or_zero", trainP, {V(20).axles(std::nullopt), V(20).axles(0), V(20)}, std::nullopt,
     {AxleCountMissing{{0, 1}}}},
};

class TrainCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(TrainCheckTest, findings_in_step_order)
{
    const auto& c = GetParam();
    const TrainCalculation calc = TrainCalculator::of(c.train, c.vehicles);
    const auto findings = TrainCheck::run(calc, c.required, c.train, c.vehicles);
    ASSERT_EQ(findings.size(), c.expected.size());
    for (size_t i = 0; i < findings.size(); ++i) {
        EXPECT_EQ(findings[i], c.expected[i]) << toString(findings[i]).toStdString() << " instead of "
                                              << toString(c.expected[i]).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(cases, TrainCheckTest, ::testing::ValuesIn(kCheckCases), veyl::testing::RowName());

} // namespace

TEST(TrainFindingTest, severity_and_vehicles_of_each_kind)
{
    EXPECT_EQ(severityOf(LocomotiveInGRequired{}), TrainFindingSeverity::note);
    EXPECT_EQ(severityOf(AllVehiclesInGRequired{}), TrainFindingSeverity::violation);
    EXPECT_EQ(severityOf(LeadingVehiclesInGRequired{}), TrainFindingSeverity::note);
    EXPECT_EQ(severityOf(MinimumVehicleWeightNotMet{}), TrainFindingSeverity::violation);
    EXPECT_EQ(severityOf(TooManyAxlesInPWithinGTrain{}), TrainFindingSeverity::violation);
    EXPECT_EQ(severityOf(BrakedAxleShareTooLow{}), TrainFindingSeverity::violation);
    EXPECT_EQ(severityOf(EndVehicleWithoutBrake{}), TrainFindingSeverity::violation);
    EXPECT_EQ(severityOf(BrakedWeightPercentageTooLow{}), TrainFindingSeverity::violation);
    EXPECT_EQ(severityOf(BrakesCutOff{}), TrainFindingSeverity::note);
    EXPECT_EQ(severityOf(BeyondTable{}), TrainFindingSeverity::warning);
    EXPECT_EQ(severityOf(AxleCountMissing{}), TrainFindingSeverity::note);
    EXPECT_EQ(vehiclesOf(BrakesCutOff{{2, 5}}), (std::vector<int>{2, 5}));
    EXPECT_EQ(toString(LeadingVehiclesInGRequired{{}, 5, 5}),
              QStringLiteral("LeadingVehiclesInGRequired(wagons: 5, brakes: 5)"));
}

TEST(TrainCheckTest, calculation_shorter_than_the_vehicles_does_not_crash)
{
    const std::vector<TrainVehicle> vehicles = times(3, V(20).inP());
    const TrainCalculation calc = TrainCalculator::of(trainG, {});
    EXPECT_NO_FATAL_FAILURE(TrainCheck::run(calc, 50.0, trainG, vehicles));
}
