#include "rail/train.h"

#include "rail_fixtures.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::rail;
using veyl::rail::testing::completeWagon;
using veyl::rail::testing::number;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

TrainPosition positionOf(Wagon wagon, double load)
{
    TrainPosition position{std::move(wagon)};
    position.loadTonnes = load;
    return position;
}

} // namespace

TEST(TrainPositionTest, total_weight_is_tare_plus_load)
{
    EXPECT_EQ(positionOf(completeWagon(), 30).totalWeightTonnes(), 50.5);
    Wagon noTare = completeWagon();
    noTare.tare.reset();
    EXPECT_FALSE(positionOf(noTare, 30).totalWeightTonnes().has_value());
}

namespace {

struct RawBrakedCase {
    const char* name;
    WagonBrakeData brakeData;
    std::optional<double> tare;
    double load;
    bool cutOff;
    std::optional<double> expected;
};

const RawBrakedCase kRawBrakedCases[] = {
    {"two_stage_empty", {.brakedWeightEmpty = 28, .brakedWeightLoaded = 58, .changeoverWeight1 = 40}, 20, 0, false,
     28},
    {"two_stage_loaded", {.brakedWeightEmpty = 28, .brakedWeightLoaded = 58, .changeoverWeight1 = 40}, 20, 20, false,
     58},
    {"automatic_follows_total_weight", {.automaticLoadBraking = true, .brakedWeightLoaded = 60}, 20, 25, false, 45},
    {"automatic_unloaded_without_highest_uses_tare", {.automaticLoadBraking = true}, 22, 0, false, 22},
    {"automatic_loaded_without_highest_is_missing", {.automaticLoadBraking = true}, 22, 10, false, std::nullopt},
    {"automatic_highest_zero_is_missing_not_fully_braked",
     {.automaticLoadBraking = true, .brakedWeightLoaded = 0}, 22, 30, false, std::nullopt},
    {"no_brake_data_is_missing", {}, 20, 0, false, std::nullopt},
    {"no_tare_is_missing", {.brakedWeightEmpty = 28, .brakedWeightLoaded = 58, .changeoverWeight1 = 40},
     std::nullopt, 0, false, std::nullopt},
    {"cut_off_brake_is_zero_even_without_data", {}, std::nullopt, 0, true, 0.0},
    {"cut_off_brake_is_zero", {.brakedWeightEmpty = 28, .brakedWeightLoaded = 58, .changeoverWeight1 = 40}, 20, 0,
     true, 0.0},
};

class RawBrakedTest : public ::testing::TestWithParam<RawBrakedCase> {};

TEST_P(RawBrakedTest, braked_weight_before_deduction)
{
    const auto& c = GetParam();
    Wagon wagon{number("33806652007")};
    wagon.brakeData = c.brakeData;
    wagon.tare = c.tare;
    TrainPosition position = positionOf(wagon, c.load);
    position.isBrakeCutOff = c.cutOff;
    EXPECT_EQ(position.rawBrakedWeightTonnes(), c.expected);
    EXPECT_EQ(position.vehicle().brakedWeightTonnes, c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, RawBrakedTest, ::testing::ValuesIn(kRawBrakedCases), veyl::testing::RowName());

struct DangerousCase {
    const char* name;
    std::optional<QString> remark;
    std::optional<QString> unNumber;
    bool mentions;
    bool wagon;
};

const DangerousCase kDangerousCases[] = {
    {"absent_remark", std::nullopt, std::nullopt, false, false},
    {"blank_remark", QStringLiteral("   "), std::nullopt, false, false},
    {"plain_remark", QStringLiteral("Holz"), std::nullopt, false, false},
    {"un_number_in_remark", QStringLiteral("UN 1203"), std::nullopt, true, true},
    {"rid_class", QStringLiteral("RID Klasse 3"), std::nullopt, true, true},
    {"dangerous_goods_word", QStringLiteral("Gefahrgut"), std::nullopt, true, true},
    {"cut_off_and_damage_label", QStringLiteral("Bremse aus! Schad K+R1"), std::nullopt, false, false},
    {"cut_off_and_damage_label_capitals", QStringLiteral("BREMSE AUS! SCHAD K+R1"), std::nullopt, false, false},
    {"damage_label_only", QStringLiteral("schad k+r1"), std::nullopt, false, false},
    {"cut_off_only", QStringLiteral("Bremse aus!"), std::nullopt, false, false},
    // A remark about the brake or a damage label does not hide dangerous goods
    // written beside it.
    {"cut_off_beside_un_number", QStringLiteral("Bremse aus! UN 1203"), std::nullopt, true, true},
    {"damage_label_beside_rid", QStringLiteral("Schad K+R1, RID Klasse 3"), std::nullopt, true, true},
    {"both_phrases_beside_dangerous_goods", QStringLiteral("Bremse aus! Schad K+R1 gefährliches Gut"),
     std::nullopt, true, true},
    {"un_number_field", std::nullopt, QStringLiteral(" 1203 "), false, true},
    {"blank_un_number_field", QStringLiteral("Holz"), QStringLiteral("  "), false, false},
    {"un_number_field_beside_cut_off", QStringLiteral("Bremse aus!"), QStringLiteral("1203"), false, true},
};

class DangerousTest : public ::testing::TestWithParam<DangerousCase> {};

TEST_P(DangerousTest, legacy_text_rule)
{
    const auto& c = GetParam();
    EXPECT_EQ(mentionsDangerousGoods(c.remark), c.mentions);
    EXPECT_EQ(isDangerousGoodsWagon(c.remark, c.unNumber), c.wagon);
    TrainPosition position = positionOf(completeWagon(), 0);
    position.otherRid = c.remark;
    position.unNumber = c.unNumber;
    EXPECT_EQ(position.carriesDangerousGoodsBy(), c.wagon);
}

INSTANTIATE_TEST_SUITE_P(cases, DangerousTest, ::testing::ValuesIn(kDangerousCases), veyl::testing::RowName());

} // namespace

TEST(TrainPositionTest, plain_dangerous_goods_mark_needs_capital_un_and_blank)
{
    TrainPosition position = positionOf(completeWagon(), 0);
    position.otherRid = QStringLiteral("UN 1203 Benzin");
    EXPECT_TRUE(position.carriesDangerousGoods());
    position.otherRid = QStringLiteral("un 1203");
    EXPECT_FALSE(position.carriesDangerousGoods());
    position.otherRid = QStringLiteral("UN1203");
    EXPECT_FALSE(position.carriesDangerousGoods());
    position.otherRid.reset();
    EXPECT_FALSE(position.carriesDangerousGoods());
}

TEST(TrainPositionTest, vehicle_takes_the_wagon_figures)
{
    TrainPosition position = positionOf(completeWagon(), 30);
    position.brakePosition = VehicleBrakePosition::g;
    const TrainVehicle vehicle = position.vehicle();
    EXPECT_EQ(vehicle.totalWeightTonnes, 50.5);
    EXPECT_EQ(vehicle.lengthM, 19.74);
    EXPECT_EQ(vehicle.axles, 4);
    EXPECT_EQ(vehicle.controlValves, 1);
    EXPECT_EQ(vehicle.brakedWeightTonnes, 58.0);
    EXPECT_FALSE(vehicle.isBrakeCutOff);
    EXPECT_EQ(vehicle.position, VehicleBrakePosition::g);
    EXPECT_EQ(vehicle.label, QStringLiteral("33 80 6652 007-7"));
}

TEST(TrainPositionTest, positions_differing_only_in_un_number_are_not_equal)
{
    TrainPosition a = positionOf(completeWagon(), 10);
    TrainPosition b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.unNumber = QStringLiteral("1203");
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a), qHash(b));
}

TEST(LocomotiveTest, emptiness_and_series)
{
    Locomotive locomotive;
    EXPECT_TRUE(locomotive.isEmpty());
    EXPECT_FALSE(locomotive.series().has_value());
    locomotive.handbrakeForce = 0;
    EXPECT_TRUE(locomotive.isNotEmpty());

    Locomotive withNumber{number("91806185123")};
    EXPECT_EQ(withNumber.series(), QStringLiteral("185"));
    Locomotive wagonNumbered{number("33806652007")};
    EXPECT_FALSE(wagonNumbered.series().has_value());
    EXPECT_NE(withNumber, wagonNumbered);
}

TEST(LocomotiveTest, position_switches_to_g_above_800_t)
{
    const Locomotive locomotive;
    EXPECT_EQ(locomotive.positionAt(TimetableBrakePosition::p, 800), VehicleBrakePosition::p);
    EXPECT_EQ(locomotive.positionAt(TimetableBrakePosition::p, 800.1), VehicleBrakePosition::g);
    EXPECT_EQ(locomotive.positionAt(TimetableBrakePosition::g, 100), VehicleBrakePosition::g);
}

namespace {

struct SheetCase {
    const char* name;
    std::optional<double> brakedG;
    std::optional<double> brakedP;
    TimetableBrakePosition train;
    double length;
    double weight;
    std::optional<int> expected;
};

const SheetCase kSheetCases[] = {
    {"only_p_weight_in_900_t_train_has_none", std::nullopt, 120, TimetableBrakePosition::p, 400, 900, std::nullopt},
    {"only_p_weight_in_light_p_train", std::nullopt, 120, TimetableBrakePosition::p, 400, 800, 120},
    {"g_weight_deducted_in_heavy_p_train", 101, 120, TimetableBrakePosition::p, 400, 900, 75},
    {"rounded_down_in_long_g_train", 101, 120, TimetableBrakePosition::g, 750, 500, 95},
    {"p_weight_deducted_in_p_train_of_650_m", 100, 120, TimetableBrakePosition::p, 650, 700, 108},
    {"no_braked_weights", std::nullopt, std::nullopt, TimetableBrakePosition::g, 400, 500, std::nullopt},
    {"zero_braked_weights", 0.0, 0.0, TimetableBrakePosition::g, 400, 500, std::nullopt},
    {"below_one_tonne_after_rounding", 0.5, std::nullopt, TimetableBrakePosition::g, 400, 500, std::nullopt},
};

class SheetTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetTest, brake_sheet_braked_weight)
{
    const auto& c = GetParam();
    Locomotive locomotive;
    locomotive.brakedG = c.brakedG;
    locomotive.brakedP = c.brakedP;
    EXPECT_EQ(locomotive.brakeSheetBrakedWeight(c.train, c.length, c.weight), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, SheetTest, ::testing::ValuesIn(kSheetCases), veyl::testing::RowName());

} // namespace

TEST(LocomotiveRecordTest, text_form_and_equality)
{
    LocomotiveRecord record{QStringLiteral("r1"), QStringLiteral("91 80 6185 123-7"), QStringLiteral("185")};
    EXPECT_EQ(record.toString(), QStringLiteral("LocomotiveRecord(91 80 6185 123-7, BR 185)"));
    LocomotiveRecord other = record;
    EXPECT_EQ(record, other);
    other.brakedWeightP = 120;
    EXPECT_NE(record, other);
}

TEST(TrainListHeaderTest, copy_with_replaces_clears_or_keeps)
{
    TrainListHeader header;
    EXPECT_TRUE(header.isEmpty());
    header.trainNumber = QStringLiteral("47110");
    header.departureCode = QStringLiteral("MH");
    header.preparedBy = QStringLiteral("K. Beispiel");
    header.remarks = QStringLiteral("alt");
    header.requiredBrakePercentage = 65;
    EXPECT_FALSE(header.isEmpty());

    const TrainListHeader copy = header.copyWith({
        .trainNumber = QStringLiteral("47112"),
        .remarks = FieldChange<QString>::toAbsent(),
    });
    EXPECT_EQ(copy.trainNumber, QStringLiteral("47112"));
    EXPECT_FALSE(copy.remarks.has_value());
    EXPECT_EQ(copy.requiredBrakePercentage, 65.0) << "left out means unchanged";
    EXPECT_EQ(copy.departureCode, QStringLiteral("MH"));
    EXPECT_EQ(copy.preparedBy, QStringLiteral("K. Beispiel"));
    EXPECT_EQ(header.remarks, QStringLiteral("alt")) << "the original stays as it was";

    EXPECT_EQ(header.copyWith({}), header);
    EXPECT_EQ(qHash(header.copyWith({})), qHash(header));
    EXPECT_FALSE(header.copyWith({.requiredBrakePercentage = FieldChange<double>::toAbsent()})
                     .requiredBrakePercentage.has_value());
}

TEST(TrainListTest, kind_is_stored_by_name)
{
    EXPECT_EQ(name(TrainListKind::pro), QStringLiteral("pro"));
    EXPECT_EQ(name(TrainListKind::light), QStringLiteral("light"));
    EXPECT_EQ(name(TrainListKind::merged), QStringLiteral("merged"));
    EXPECT_EQ(trainListKindFromName(u"light"), TrainListKind::light);
    EXPECT_EQ(trainListKindFromName(u"merged"), TrainListKind::merged);
    EXPECT_EQ(trainListKindFromName(u"Light"), TrainListKind::pro);
    EXPECT_EQ(trainListKindFromName(u""), TrainListKind::pro);
}

TEST(TrainListTest, equality_compares_positions_in_order)
{
    TrainList a;
    a.id = QStringLiteral("t1");
    a.createdAt = DateTime::utc(2024, 3, 1, 8);
    Wagon second = completeWagon();
    second.number = number("31854950001");
    a.positions = {positionOf(completeWagon(), 10), positionOf(second, 0)};
    EXPECT_EQ(a.length(), 2);

    TrainList b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    std::swap(b.positions[0], b.positions[1]);
    EXPECT_NE(a, b);

    TrainList c = a;
    c.locomotive.brakedG = 100;
    EXPECT_NE(a, c);
}
