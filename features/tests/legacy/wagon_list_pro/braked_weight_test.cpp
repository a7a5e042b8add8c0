#include "legacy/wagon_list_pro/brake_weight_calculator.h"
#include "legacy/wagon_list_pro/wagen_bremsrechnung.h"

#include "rail/brake_rules.h"
#include "value/veyl_value.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;

namespace braked_weight_cases {

using veyl::testing::PrintTo;

BremsEingabe zweistufig(double gesamt, double leer, double beladen, double umstell)
{
    BremsEingabe e;
    e.leer = leer;
    e.beladen = beladen;
    e.umstellgewicht = umstell;
    e.gesamtgewicht = gesamt;
    return e;
}

BremsEingabe dreistufig(double gesamt, double umstell1, double umstell2)
{
    BremsEingabe e;
    e.dreistufig = true;
    e.dreiLeer = 20;
    e.dreiTeil = 30;
    e.dreiVoll = 45;
    e.dreiUmstell1 = umstell1;
    e.dreiUmstell2 = umstell2;
    e.gesamtgewicht = gesamt;
    return e;
}

BremsEingabe automatisch(double gesamt, double max)
{
    BremsEingabe e;
    e.automatischeLastabbremsung = true;
    e.maxBremsgewicht = max;
    e.gesamtgewicht = gesamt;
    // Stage figures that must not be used.
    e.leer = 11;
    e.dreiLeer = 12;
    return e;
}

BremsEingabe aus(BremsEingabe e)
{
    e.bremseAus = true;
    return e;
}

struct BerechneCase {
    const char* name;
    BremsEingabe eingabe;
    Bremsergebnis expected;
};

const BerechneCase kBerechneCases[] = {
    {"two_stage_below_changeover_is_empty", zweistufig(33.9, 22, 40, 34), {22, false}},
    {"two_stage_at_changeover_is_loaded", zweistufig(34, 22, 40, 34), {40, false}},
    {"two_stage_without_changeover_is_empty_and_flagged", zweistufig(80, 22, 40, 0), {22, true}},
    {"three_stage_below_first", dreistufig(29, 30, 50), {20, false}},
    {"three_stage_at_first_is_partial", dreistufig(30, 30, 50), {30, false}},
    {"three_stage_below_second_is_partial", dreistufig(49.9, 30, 50), {30, false}},
    {"three_stage_at_second_is_full", dreistufig(50, 30, 50), {45, false}},
    {"three_stage_missing_second_is_empty_and_flagged", dreistufig(60, 30, 0), {20, true}},
    {"three_stage_missing_first_is_empty_and_flagged", dreistufig(60, 0, 50), {20, true}},
    {"automatic_follows_weight", automatisch(38, 46), {38, false}},
    {"automatic_capped_at_maximum", automatisch(60, 46), {46, false}},
    // Without a maximum nothing is braked, and no change-over weight is asked.
    {"automatic_without_maximum_is_zero", automatisch(38, 0), {0, false}},
    {"automatic_wins_over_three_stage",
     [] {
         BremsEingabe e = automatisch(38, 46);
         e.dreistufig = true;
         return e;
     }(),
     {38, false}},
    // The flag is decided before the cut-off test.
    {"cut_off_without_changeover_is_zero_and_flagged", aus(zweistufig(80, 22, 40, 0)), {0, true}},
    {"cut_off_two_stage_is_zero", aus(zweistufig(80, 22, 40, 34)), {0, false}},
    {"cut_off_automatic_is_zero", aus(automatisch(38, 46)), {0, false}},
};

class BerechneTest : public ::testing::TestWithParam<BerechneCase> {};

TEST_P(BerechneTest, braked_weight_and_flag)
{
    const auto& c = GetParam();
    EXPECT_EQ(BrakeWeightCalculator::berechne(c.eingabe), c.expected)
        << BrakeWeightCalculator::berechne(c.eingabe).toString().toStdString();
    EXPECT_EQ(BrakeWeightCalculator::calculate(c.eingabe), c.expected.bremsgewicht);
}

INSTANTIATE_TEST_SUITE_P(cases, BerechneTest, ::testing::ValuesIn(kBerechneCases), veyl::testing::RowName());

TEST(Bremsergebnis, text_form_names_the_missing_change_over_weight)
{
    EXPECT_EQ(Bremsergebnis({40, false}).toString(), QStringLiteral("Bremsergebnis(40 t)"));
    EXPECT_EQ(Bremsergebnis({22.5, true}).toString(), QStringLiteral("Bremsergebnis(22.5 t, Umstellgewicht fehlt)"));
}

// Where both speak of the same wagon, the wagon list and core's braking
// rules give the same braked weight.
TEST(BrakeWeightCalculator, agrees_with_core_where_the_change_over_weights_are_there)
{
    const rail::TwoStageLoadBraking zwei{22, 40, 34, rail::MissingChangeoverRule::alwaysEmpty};
    const rail::ThreeStageLoadBraking drei{30, 50, 20, 30, 45};
    for (double gesamt : {0.0, 21.0, 29.99, 30.0, 33.9, 34.0, 49.9, 50.0, 90.0}) {
        EXPECT_EQ(BrakeWeightCalculator::calculate(zweistufig(gesamt, 22, 40, 34)),
                  rail::BrakedWeight::of(zwei, gesamt).value())
            << gesamt;
        EXPECT_EQ(BrakeWeightCalculator::calculate(dreistufig(gesamt, 30, 50)),
                  rail::BrakedWeight::of(drei, gesamt).value())
            << gesamt;
        EXPECT_EQ(BrakeWeightCalculator::calculate(automatisch(gesamt, 46)),
                  rail::BrakedWeight::of(rail::AutomaticLoadBraking{46}, gesamt).value())
            << gesamt;
    }
}

// ---- wagon maps --------------------------------------------------------

VeylMap zweistufigerWagen()
{
    return VeylMap{{QStringLiteral("Wagennummer"), QStringLiteral("31 80 665 1234-5")},
                   {QStringLiteral("Wagennummer_RAW_11_DIGIT"), QStringLiteral("31806651234")},
                   {QStringLiteral("Leergewicht"), 20.0},
                   {QStringLiteral("Gewicht Ladung"), QStringLiteral("13,9")},
                   {QStringLiteral("Bremsgewicht (leer)"), 22},
                   {QStringLiteral("Bremsgewicht (beladen)"), QStringLiteral(" 40 ")},
                   {QStringLiteral("Umstellgewicht1"), 34.0}};
}

struct FuerWagenCase {
    const char* name;
    VeylMap wagen;
    std::optional<VeylMap> stamm;
    Bremsergebnis expected;
};

VeylMap mit(VeylMap map, std::initializer_list<VeylMap::Entry> changes)
{
    for (const auto& [key, value] : changes)
        map.insert(key, value);
    return map;
}

const FuerWagenCase kFuerWagenCases[] = {
    {"texts_with_decimal_comma_are_read", zweistufigerWagen(), std::nullopt, {22, false}},
    {"heavier_load_reaches_change_over",
     mit(zweistufigerWagen(), {{QStringLiteral("Gewicht Ladung"), 14}}),
     std::nullopt,
     {40, false}},
    {"unreadable_change_over_is_missing",
     mit(zweistufigerWagen(), {{QStringLiteral("Umstellgewicht1"), QStringLiteral("?")}}),
     std::nullopt,
     {22, true}},
    {"change_over_from_master_data",
     mit(zweistufigerWagen(), {{QStringLiteral("Umstellgewicht1"), 0}, {QStringLiteral("Gewicht Ladung"), 20}}),
     VeylMap{{QStringLiteral("umstellgewicht"), QStringLiteral("30")}},
     {40, false}},
    {"zero_tare_takes_master_data_tare",
     mit(zweistufigerWagen(), {{QStringLiteral("Leergewicht"), 0}, {QStringLiteral("Gewicht Ladung"), 10}}),
     VeylMap{{QStringLiteral("leergewicht"), 24.0}},
     {40, false}},
    {"own_tare_ignores_master_data_tare",
     mit(zweistufigerWagen(), {{QStringLiteral("Gewicht Ladung"), 10}}),
     VeylMap{{QStringLiteral("leergewicht"), 24.0}},
     {22, false}},
    // The load never comes from the master data.
    {"load_only_from_wagon",
     mit(zweistufigerWagen(), {{QStringLiteral("Gewicht Ladung"), 0}}),
     VeylMap{{QStringLiteral("Gewicht Ladung"), 50.0}},
     {22, false}},
    {"automatic_flag_as_text_in_capitals",
     mit(zweistufigerWagen(), {{QStringLiteral("AutomLastabbremsung"), QStringLiteral("TRUE ")}}),
     std::nullopt,
     {33.9, false}},
    {"automatic_flag_from_master_data",
     mit(zweistufigerWagen(), {{QStringLiteral("Umstellgewicht1"), 0}}),
     VeylMap{{QStringLiteral("AutomLastabbremsung"), true}},
     {33.9, false}},
    // The wagon's own "false" wins over the master data's true.
    {"own_false_flag_wins",
     mit(zweistufigerWagen(), {{QStringLiteral("AutomLastabbremsung"), QStringLiteral("false")}}),
     VeylMap{{QStringLiteral("AutomLastabbremsung"), true}},
     {22, false}},
    {"unreadable_flag_falls_back_to_master_data",
     mit(zweistufigerWagen(), {{QStringLiteral("AutomLastabbremsung"), QStringLiteral("ja")}}),
     VeylMap{{QStringLiteral("AutomLastabbremsung"), true}},
     {33.9, false}},
    {"three_stage_with_full_weight",
     mit(zweistufigerWagen(),
         {{QStringLiteral("isThreeStageManual"), true},
          {QStringLiteral("Bremsgewicht (voll)"), 58},
          {QStringLiteral("Umstellgewicht2"), 50},
          {QStringLiteral("Gewicht Ladung"), 30}}),
     std::nullopt,
     {58, false}},
    {"three_stage_without_second_change_over",
     mit(zweistufigerWagen(), {{QStringLiteral("isThreeStageManual"), true}, {QStringLiteral("Gewicht Ladung"), 30}}),
     std::nullopt,
     {22, true}},
    // Only the boolean true cuts the brake off.
    {"cut_off_only_as_boolean",
     mit(zweistufigerWagen(), {{QStringLiteral("isBrakeCutOff"), QStringLiteral("true")}}),
     std::nullopt,
     {22, false}},
    {"cut_off", mit(zweistufigerWagen(), {{QStringLiteral("isBrakeCutOff"), true}}), std::nullopt, {0, false}},
};

class FuerWagenTest : public ::testing::TestWithParam<FuerWagenCase> {};

TEST_P(FuerWagenTest, reads_the_wagon_map)
{
    const auto& c = GetParam();
    const Bremsergebnis result = WagenBremsrechnung::fuerWagen(c.wagen, c.stamm ? &*c.stamm : nullptr);
    EXPECT_EQ(result.umstellgewichtFehlt, c.expected.umstellgewichtFehlt);
    EXPECT_DOUBLE_EQ(result.bremsgewicht, c.expected.bremsgewicht);
}

INSTANTIATE_TEST_SUITE_P(cases, FuerWagenTest, ::testing::ValuesIn(kFuerWagenCases), veyl::testing::RowName());

TEST(WagenBremsrechnung, eintragen_writes_the_braked_weight_and_fuer_wagen_only_reads)
{
    VeylMap wagen = mit(zweistufigerWagen(), {{QStringLiteral("Gewicht Ladung"), 20}});
    const VeylMap vorher = wagen;
    WagenBremsrechnung::fuerWagen(wagen, nullptr);
    EXPECT_EQ(wagen, vorher);
    EXPECT_EQ(WagenBremsrechnung::eintragen(wagen, nullptr), Bremsergebnis({40, false}));
    EXPECT_EQ(wagen.value(QStringLiteral("Bremsgewicht (berechnet)")), VeylValue(40.0));
}

TEST(WagenBremsrechnung, switching_the_brake_off_and_on_moves_the_marker)
{
    VeylMap wagen = mit(zweistufigerWagen(), {{QStringLiteral("Sonstiges RID"), QStringLiteral("UN 1203")}});
    WagenBremsrechnung::bremseUmstellen(wagen, QStringLiteral("OFF"), nullptr);
    EXPECT_TRUE(wagen.value(QStringLiteral("isBrakeCutOff")).isTrue());
    EXPECT_EQ(wagen.value(QStringLiteral("Sonstiges RID")).toText(), QStringLiteral("UN 1203; Schad K+R1"));
    EXPECT_EQ(wagen.value(QStringLiteral("Bremsgewicht (berechnet)")), VeylValue(0.0));

    // Pressing the control again switches the brake on.
    WagenBremsrechnung::bremseUmstellen(wagen, QStringLiteral("TOGGLE"), nullptr);
    EXPECT_FALSE(wagen.value(QStringLiteral("isBrakeCutOff")).isTrue());
    EXPECT_EQ(wagen.value(QStringLiteral("Sonstiges RID")).toText(), QStringLiteral("UN 1203"));
    EXPECT_EQ(wagen.value(QStringLiteral("Bremsgewicht (berechnet)")), VeylValue(22.0));
}

TEST(WagenBremsrechnung, a_position_on_a_cut_off_wagon_switches_the_brake_on)
{
    VeylMap wagen =
        mit(zweistufigerWagen(),
            {{QStringLiteral("isBrakeCutOff"), true}, {QStringLiteral("Sonstiges RID"), QStringLiteral("Schad K+R1")}});
    WagenBremsrechnung::bremseUmstellen(wagen, QStringLiteral("G"), nullptr);
    EXPECT_FALSE(wagen.value(QStringLiteral("isBrakeCutOff")).isTrue());
    EXPECT_EQ(wagen.value(QStringLiteral("Sonstiges RID")).toText(), QString());
    EXPECT_EQ(wagen.value(QStringLiteral("individuelleBremsstellung")).toText(), QStringLiteral("G"));
    EXPECT_EQ(wagen.value(QStringLiteral("Bremsgewicht (berechnet)")), VeylValue(22.0));

    // On a working brake a position leaves the brake as it is.
    WagenBremsrechnung::bremseUmstellen(wagen, QStringLiteral("P"), nullptr);
    EXPECT_FALSE(wagen.value(QStringLiteral("isBrakeCutOff")).isTrue());
    EXPECT_EQ(wagen.value(QStringLiteral("individuelleBremsstellung")).toText(), QStringLiteral("P"));
}

TEST(WagenBremsrechnung, wagons_without_change_over_weight_by_position)
{
    const VeylMap ohne = mit(
        zweistufigerWagen(),
        {{QStringLiteral("Umstellgewicht1"), 0}, {QStringLiteral("Wagennummer_RAW_11_DIGIT"), QStringLiteral("1")}});
    const QList<VeylMap> wagen = {
        zweistufigerWagen(),
        ohne,
        // Cut off: left out although its change-over weight is missing.
        mit(ohne, {{QStringLiteral("isBrakeCutOff"), true}}),
        // The cache knows its change-over weight.
        mit(ohne, {{QStringLiteral("Wagennummer_RAW_11_DIGIT"), QStringLiteral("2")}}),
        mit(ohne, {{QStringLiteral("Wagennummer_RAW_11_DIGIT"), QStringLiteral("3")}}),
    };
    const QMap<QString, VeylMap> cache = {{QStringLiteral("2"), VeylMap{{QStringLiteral("umstellgewicht1"), 34}}},
                                          {QStringLiteral("3"), VeylMap{{QStringLiteral("maxLadung"), 50}}}};
    EXPECT_EQ(WagenBremsrechnung::ohneUmstellgewicht(wagen, cache), QList<int>({1, 4}));
}

} // namespace braked_weight_cases
