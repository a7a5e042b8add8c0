#include "legacy/wagon_list_pro/bremsgewicht_abzuege.h"
#include "legacy/wagon_list_pro/wagenzug_summen.h"

#include "rail/train_calculator.h"
#include "value/veyl_value.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;

namespace train_totals_cases {

using veyl::testing::PrintTo;

constexpr auto planG = FahrplanBremsstellung::g;
constexpr auto planP = FahrplanBremsstellung::p;
constexpr auto G = FahrzeugBremsstellung::g;
constexpr auto P = FahrzeugBremsstellung::p;

// ---- timetable position --------------------------------------------------

TEST(BremsgewichtAbzuege, timetable_position_from_text)
{
    EXPECT_EQ(BremsgewichtAbzuege::fahrplanAus(QStringLiteral("G")), planG);
    EXPECT_EQ(BremsgewichtAbzuege::fahrplanAus(QStringLiteral(" g ")), planG);
    EXPECT_EQ(BremsgewichtAbzuege::fahrplanAus(QStringLiteral("GP")), planG);
    EXPECT_EQ(BremsgewichtAbzuege::fahrplanAus(QStringLiteral("P")), planP);
    EXPECT_EQ(BremsgewichtAbzuege::fahrplanAus(QStringLiteral("AUTO")), planP);
    EXPECT_EQ(BremsgewichtAbzuege::fahrplanAus(QString()), planP);
    EXPECT_EQ(BremsgewichtAbzuege::fahrplanAus(std::nullopt), planP);
    EXPECT_EQ(toString(planG), QStringLiteral("FahrplanBremsstellung.g"));
    EXPECT_EQ(toString(P), QStringLiteral("FahrzeugBremsstellung.p"));
}

// ---- deduction factors ---------------------------------------------------

struct FaktorCase {
    const char* name;
    FahrplanBremsstellung fahrplan;
    FahrzeugBremsstellung fahrzeug;
    double laenge;
    double expected;
};

const FaktorCase kFaktorCases[] = {
    {"G_train_P_vehicle_short", planG, P, 300, 1},
    {"G_train_P_vehicle_long", planG, P, 900, 1},
    {"G_train_G_vehicle_at_700", planG, G, 700, 1},
    {"G_train_G_vehicle_above_700", planG, G, 700.1, 0.95},
    {"P_train_G_vehicle_at_700", planP, G, 700, 0.75},
    // The product as the floating-point machine gives it, not 0.7125.
    {"P_train_G_vehicle_above_700", planP, G, 701, 0.75 * 0.95},
    {"P_train_P_vehicle_at_500", planP, P, 500, 1},
    {"P_train_P_vehicle_above_500", planP, P, 500.1, 0.95},
    {"P_train_P_vehicle_at_600", planP, P, 600, 0.95},
    {"P_train_P_vehicle_above_600", planP, P, 600.1, 0.9},
    {"P_train_P_vehicle_at_700", planP, P, 700, 0.9},
    {"P_train_P_vehicle_above_700", planP, P, 701, 0.81},
    {"P_train_P_vehicle_beyond_table", planP, P, 900, 0.81},
};

class FaktorTest : public ::testing::TestWithParam<FaktorCase> {};

TEST_P(FaktorTest, factor)
{
    const auto& c = GetParam();
    EXPECT_EQ(BremsgewichtAbzuege::faktor(c.fahrplan, c.fahrzeug, c.laenge), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, FaktorTest, ::testing::ValuesIn(kFaktorCases), veyl::testing::RowName());

// ---- first brakes in G ---------------------------------------------------

struct ErsteBremsenCase {
    const char* name;
    QList<int> bremsen;
    BremsenInG expected;
    const char* begruendung;
};

const ErsteBremsenCase kErsteBremsenCases[] = {
    {"empty_list", {}, {0, 0}, "Keine Wagen in der Liste."},
    {"five_single_brakes", {1, 1, 1, 1, 1, 1}, {5, 5}, "Wagen 1 bis 5 mit zusammen 5 Bremsen."},
    {"sum_reaches_five_after_four", {1, 1, 2, 1, 1}, {4, 5}, "Wagen 1 bis 4 mit zusammen 5 Bremsen."},
    {"counts_below_one_count_as_one", {0, -2, 1, 1, 1, 1}, {5, 5}, "Wagen 1 bis 5 mit zusammen 5 Bremsen."},
    {"short_list_takes_all", {2, 1}, {2, 3}, "Wagen 1 bis 2 mit zusammen 3 Bremsen."},
    {"first_wagon_with_six_brakes",
     {6, 1},
     {1, 6},
     "Wagen 1 bis 1 mit zusammen 6 Bremsen – mehrgliedrige Wagen zählen mit jedem Steuerventil und lassen sich "
     "nicht teilweise umstellen, deshalb sind es 1 mehr als die geforderten 5."},
    {"two_wagons_six_brakes",
     {4, 2, 1},
     {2, 6},
     "Wagen 1 bis 2 mit zusammen 6 Bremsen – mehrgliedrige Wagen zählen mit jedem Steuerventil und lassen sich "
     "nicht teilweise umstellen, deshalb sind es 1 mehr als die geforderten 5."},
};

class ErsteBremsenTest : public ::testing::TestWithParam<ErsteBremsenCase> {};

TEST_P(ErsteBremsenTest, leading_wagons_and_explanation)
{
    const auto& c = GetParam();
    const BremsenInG result = BremsgewichtAbzuege::ersteBremsenInG(c.bremsen);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(result.begruendung(), QString::fromUtf8(c.begruendung));
}

INSTANTIATE_TEST_SUITE_P(cases, ErsteBremsenTest, ::testing::ValuesIn(kErsteBremsenCases), veyl::testing::RowName());

// ---- positions per wagon -------------------------------------------------

struct StellungCase {
    const char* name;
    FahrplanBremsstellung fahrplan;
    QList<int> bremsen;
    QList<std::optional<QString>> eigene;
    double gewicht;
    QList<FahrzeugBremsstellung> expected;
};

const StellungCase kStellungCases[] = {
    {"P_train_1250_t_first_four_in_G", planP, {1, 1, 2, 1, 1, 1}, {}, 1250, {G, G, G, G, P, P}},
    // The wagon's own P stays; the leading count does not grow for it.
    {"own_P_among_leading_stays_P",
     planP,
     {1, 1, 2, 1, 1, 1},
     {std::nullopt, QStringLiteral(" p")},
     1250,
     {G, P, G, G, P, P}},
    {"P_train_exactly_1200_t_none_in_G", planP, {1, 1, 2, 1, 1}, {}, 1200, {P, P, P, P, P}},
    {"own_G_in_light_P_train", planP, {1, 1}, {QStringLiteral("G"), QString()}, 500, {G, P}},
    {"G_train_all_G", planG, {1, 1, 1}, {}, 900, {G, G, G}},
    {"G_train_own_P", planG, {1, 1, 1}, {std::nullopt, QStringLiteral("P")}, 900, {G, P, G}},
    // An own text that names no position follows the rules.
    {"unknown_own_text_follows_rules", planG, {1}, {QStringLiteral("X")}, 900, {G}},
    // Heavy trains with multi-valve wagons: the list puts only the leading
    // wagons into G (the rule checks report the rest).
    {"P_train_1700_t_multi_valve_only_leading", planP, {2, 2, 1, 1}, {}, 1700, {G, G, G, P}},
};

class StellungTest : public ::testing::TestWithParam<StellungCase> {};

TEST_P(StellungTest, position_of_each_wagon)
{
    const auto& c = GetParam();
    EXPECT_EQ(BremsgewichtAbzuege::bremsstellungJeWagen(c.bremsen, c.fahrplan, c.eigene, c.gewicht), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, StellungTest, ::testing::ValuesIn(kStellungCases), veyl::testing::RowName());

TEST(BremsgewichtAbzuege, position_of_one_wagon)
{
    EXPECT_EQ(BremsgewichtAbzuege::bremsstellungEinesWagens(planP, 2, std::nullopt, 3), G);
    EXPECT_EQ(BremsgewichtAbzuege::bremsstellungEinesWagens(planP, 3, std::nullopt, 3), P);
    EXPECT_EQ(BremsgewichtAbzuege::bremsstellungEinesWagens(planP, 0, QStringLiteral("Gx"), 0), G);
    EXPECT_EQ(BremsgewichtAbzuege::bremsstellungEinesWagens(planG, 0, QStringLiteral("p"), 0), P);
}

// ---- locomotive ----------------------------------------------------------

struct LokCase {
    const char* name;
    FahrplanBremsstellung fahrplan;
    double gewicht;
    double laenge;
    double expected;
};

const LokCase kLokCases[] = {
    {"P_train_780_t_runs_in_P", planP, 780, 450, 150},
    {"P_train_exactly_800_t_runs_in_P", planP, 800, 450, 150},
    {"P_train_820_t_runs_in_G", planP, 820, 450, 120 * 0.75},
    {"P_train_820_t_long", planP, 820, 750, 120 * (0.75 * 0.95)},
    {"P_train_light_long_P", planP, 600, 650, 150 * 0.9},
    {"G_train_short", planG, 300, 400, 120},
    {"G_train_long", planG, 300, 710, 120 * 0.95},
};

class LokTest : public ::testing::TestWithParam<LokCase> {};

TEST_P(LokTest, locomotive_braked_weight)
{
    const auto& c = GetParam();
    EXPECT_EQ(BremsgewichtAbzuege::lokBremsgewicht(c.fahrplan, 120, 150, c.gewicht, c.laenge), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, LokTest, ::testing::ValuesIn(kLokCases), veyl::testing::RowName());

// ---- totals of a list ----------------------------------------------------

VeylMap wagen(double tara, double ladung, double luep, VeylValue achsen, double berechnet,
              std::initializer_list<VeylMap::Entry> mehr = {})
{
    VeylMap map{{QStringLiteral("Leergewicht"), tara},
                {QStringLiteral("Gewicht Ladung"), ladung},
                {QStringLiteral("LüP"), luep},
                {QStringLiteral("Achsen"), achsen},
                {QStringLiteral("Bremsgewicht (berechnet)"), berechnet}};
    for (const auto& [key, value] : mehr)
        map.insert(key, value);
    return map;
}

TEST(WagenzugSummen, an_empty_list_gives_zeros)
{
    const WagenzugSummen s = WagenzugSummen::aus({}, QStringLiteral("G"));
    EXPECT_EQ(s, WagenzugSummen{.fahrplan = planG});
    EXPECT_TRUE(s.stellungenText().isEmpty());
}

TEST(WagenzugSummen, sums_counts_and_deducted_braked_weight)
{
    const QList<VeylMap> liste = {
        wagen(20, 40, 16, 4, 50,
              {{QStringLiteral("Wagennummer_RAW_11_DIGIT"), QStringLiteral("31806651234")},
               {QStringLiteral("Bremssohle"), QStringLiteral(" k ")}}),
        wagen(25.5, 0, 14.5, QStringLiteral("6"), 40,
              {{QStringLiteral("Bremssohle"), QStringLiteral("LL")},
               {QStringLiteral("individuelleBremsstellung"), QStringLiteral("G")}}),
        // Cut off: counts for length, weight and axles, not for the brakes.
        wagen(22, 30, 15, 4.9, 45,
              {{QStringLiteral("isBrakeCutOff"), true}, {QStringLiteral("Bremssohle"), QStringLiteral("D")}}),
        // No braked weight: no working brake.
        wagen(20, 0, 12, QStringLiteral("4,0"), 0, {{QStringLiteral("Bremssohle"), QStringLiteral("L")}}),
        wagen(18, 0, 10, VeylValue(), 30,
              {{QStringLiteral("Bremssohle"), QStringLiteral("GG")},
               {QStringLiteral("Wagennummer_RAW_11_DIGIT"), QStringLiteral("33816658765")}}),
    };
    const WagenzugSummen s = WagenzugSummen::aus(liste, QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(s.laenge, 67.5);
    EXPECT_DOUBLE_EQ(s.gewicht, 175.5);
    EXPECT_EQ(s.achsen, 18); // 4 + 6 + 4 (4.9 truncated) + 4 + 0 (absent)
    EXPECT_EQ(s.anzahlWagen, 5);
    EXPECT_EQ(s.wirkendeBremsen, 3);
    EXPECT_EQ(s.gebremsteAchsen, 10);
    EXPECT_EQ(s.anzahlBremsenComposid, 3);
    EXPECT_EQ(s.anzahlBremsenD, 1);
    EXPECT_EQ(s.ersteWagennummer, QStringLiteral("31806651234"));
    EXPECT_EQ(s.letzteWagennummer, QStringLiteral("33816658765"));
    EXPECT_EQ(s.fahrplan, planP);
    EXPECT_EQ(s.stellungenText(), QStringList({"P", "G", "P", "P", "P"}));
    // Short P train: P wagons count fully, the G wagon with 0.75; the cut-off
    // wagon's 45 t do not count.
    EXPECT_DOUBLE_EQ(s.bremsgewicht, 50 + 40 * 0.75 + 30);
}

TEST(WagenzugSummen, long_G_train_deducts_G_wagons_only)
{
    QList<VeylMap> liste;
    for (int i = 0; i < 10; ++i)
        liste.append(wagen(20, 30, 71, 4, 40));
    liste[3].insert(QStringLiteral("individuelleBremsstellung"), QStringLiteral("P"));
    const WagenzugSummen s = WagenzugSummen::aus(liste, QStringLiteral("G"));
    EXPECT_DOUBLE_EQ(s.laenge, 710);
    EXPECT_DOUBLE_EQ(s.bremsgewicht, 9 * 40 * 0.95 + 40);
}

TEST(WagenzugSummen, long_P_train_counts_P_and_G_wagons_with_their_factors)
{
    QList<VeylMap> liste;
    for (int i = 0; i < 10; ++i)
        liste.append(wagen(20, 30, 65, 4, 40));
    liste[0].insert(QStringLiteral("individuelleBremsstellung"), QStringLiteral("G"));
    EXPECT_DOUBLE_EQ(WagenzugSummen::aus(liste, QStringLiteral("P")).bremsgewicht, 40 * 0.75 + 9 * 40 * 0.9);
    for (VeylMap& w : liste)
        w.insert(QStringLiteral("LüP"), 70.1);
    EXPECT_DOUBLE_EQ(WagenzugSummen::aus(liste, QStringLiteral("P")).bremsgewicht, 40 * (0.75 * 0.95) + 9 * 40 * 0.81);
}

TEST(WagenzugSummen, heavy_P_train_puts_the_leading_brakes_into_G)
{
    // 1250 t; brakes 1, 1, 2, 1, then single ones.
    QList<VeylMap> liste;
    for (int i = 0; i < 10; ++i)
        liste.append(wagen(25, 100, 20, 4, 60));
    liste[2].insert(QStringLiteral("Steuerventile"), QStringLiteral("2"));
    liste[1].insert(QStringLiteral("individuelleBremsstellung"), QStringLiteral("P"));
    const WagenzugSummen s = WagenzugSummen::aus(liste, QStringLiteral("P"));
    EXPECT_EQ(s.stellungenText(), QStringList({"G", "P", "G", "G", "P", "P", "P", "P", "P", "P"}));
    EXPECT_DOUBLE_EQ(s.bremsgewicht, 3 * 60 * 0.75 + 7 * 60);
}

// Where the wagon list's rules and core's agree (no multi-valve wagon in a
// train above 1600 t, every length known), the wagon-list totals and core's
// calculator give the same figures for the same wagons.
TEST(WagenzugSummen, agrees_with_cores_train_calculator)
{
    struct Zug {
        const char* name;
        const char* stellung;
        int wagen;
        double tara, ladung, luep, berechnet;
    };
    const Zug zuege[] = {
        {"short_P", "P", 8, 20, 40, 16, 50},   {"P_550_m", "P", 25, 22, 30, 22, 48},
        {"P_heavy", "P", 20, 25, 40, 18, 55},  {"P_long", "P", 40, 20, 18, 18.5, 50},
        {"G_long", "G", 40, 24, 30, 18.5, 50}, {"G_heavy", "G", 30, 24, 60, 15, 60},
    };
    for (const Zug& zug : zuege) {
        QList<VeylMap> liste;
        std::vector<rail::TrainVehicle> fahrzeuge;
        for (int i = 0; i < zug.wagen; ++i) {
            const int ventile = i % 3 == 0 ? 2 : 1;
            const bool aus = i == 5;
            const std::optional<QString> eigene = i == 7 ? std::optional(QStringLiteral("P"))
                                                         : (i == 1 ? std::optional(QStringLiteral("G")) : std::nullopt);
            VeylMap w = wagen(zug.tara, zug.ladung, zug.luep, 4, zug.berechnet,
                              {{QStringLiteral("Steuerventile"), ventile}, {QStringLiteral("isBrakeCutOff"), aus}});
            if (eigene)
                w.insert(QStringLiteral("individuelleBremsstellung"), *eigene);
            liste.append(w);
            fahrzeuge.push_back({zug.tara + zug.ladung, zug.luep, 4, ventile, aus ? 0.0 : zug.berechnet, aus,
                                 rail::tryParseVehicleBrakePosition(eigene), QString::number(i)});
        }
        const WagenzugSummen s = WagenzugSummen::aus(liste, QString::fromUtf8(zug.stellung));
        const rail::TrainCalculation c = rail::TrainCalculator::of(s.fahrplan, fahrzeuge);
        if (s.gewicht > 1600 && zug.stellung[0] == 'P')
            ADD_FAILURE() << zug.name << ": outside the rules both share";
        EXPECT_DOUBLE_EQ(s.gewicht, c.totalWeight) << zug.name;
        EXPECT_DOUBLE_EQ(s.laenge, c.totalLength) << zug.name;
        EXPECT_EQ(std::vector(s.stellungen.begin(), s.stellungen.end()), c.positions) << zug.name;
        // Only G wagons in a P train above 700 m see core's rounded 0.7125.
        if (!(s.fahrplan == planP && s.laenge > 700))
            EXPECT_DOUBLE_EQ(s.bremsgewicht, c.brakedWeight) << zug.name;
        else
            EXPECT_NEAR(s.bremsgewicht, c.brakedWeight, 1e-9) << zug.name;
    }
}

// ---- brake-sheet figures -------------------------------------------------

BremszettelDaten daten(double gewicht, double bremsgewicht, QString mbrh)
{
    BremszettelDaten d;
    d.wagenzugGewicht = gewicht;
    d.wagenzugBremsgewicht = bremsgewicht;
    d.wagenzugAchsen = 40;
    d.wagenzugLaenge = 450;
    d.anzahlWagen = 10;
    d.mbrhFpl = std::move(mbrh);
    return d;
}

struct BrhCase {
    const char* name;
    BremszettelDaten daten;
    int vorhanden;
    int fehlend;
    const char* vorhandenText;
    const char* fehlendText;
};

const BrhCase kBrhCases[] = {
    {"exact_65", daten(1000, 650, QStringLiteral("73")), 65, 8, "65 %", "8 %"},
    // 649.9999999 t of 1000 t reads 65, not 64.
    {"hair_below_65_reads_65", daten(1000, 649.9999999, QStringLiteral("73")), 65, 8, "65 %", "8 %"},
    {"floor_of_65_9", daten(1000, 659, QStringLiteral("73")), 65, 8, "65 %", "8 %"},
    {"minimum_below_present", daten(1000, 650, QStringLiteral("60")), 65, 0, "65 %", "-"},
    {"minimum_equal_to_present", daten(1000, 650, QStringLiteral("65")), 65, 0, "65 %", "-"},
    {"fractional_minimum_rounds_up", daten(1000, 650, QStringLiteral("65,5")), 65, 1, "65 %", "1 %"},
    {"no_minimum", daten(1000, 650, QString()), 65, 0, "65 %", "-"},
    {"no_weight", daten(0, 0, QStringLiteral("73,2")), 0, 74, "0 %", "74 %"},
};

class BrhTest : public ::testing::TestWithParam<BrhCase> {};

TEST_P(BrhTest, present_and_missing_brake_percentage)
{
    const auto& c = GetParam();
    const BremszettelZahlen z = BremszettelZahlen::aus(c.daten);
    EXPECT_EQ(z.vorhandeneBrh, c.vorhanden);
    EXPECT_EQ(z.fehlendeBrh, c.fehlend);
    EXPECT_EQ(z.vorhandeneBrhText(), QString::fromUtf8(c.vorhandenText));
    EXPECT_EQ(z.fehlendeBrhText(), QString::fromUtf8(c.fehlendText));
}

INSTANTIATE_TEST_SUITE_P(cases, BrhTest, ::testing::ValuesIn(kBrhCases), veyl::testing::RowName());

TEST(BremszettelZahlen, adds_the_locomotive_to_the_wagon_train)
{
    BremszettelDaten d = daten(780, 500, QStringLiteral("65"));
    d.eigengewichtLok = QStringLiteral("84,5");
    d.luepLok = QStringLiteral("19.6");
    d.anzAchsenLok = QStringLiteral("4");
    d.bremsgewGlok = QStringLiteral("120");
    d.bremsgewPlok = QStringLiteral("150");
    d.bremsstellung = QStringLiteral("P");
    const BremszettelZahlen z = BremszettelZahlen::aus(d);
    EXPECT_TRUE(z.hatLokDaten);
    EXPECT_DOUBLE_EQ(z.lokGewicht, 84.5);
    EXPECT_DOUBLE_EQ(z.lokLaenge, 19.6);
    EXPECT_EQ(z.lokAchsen, 4);
    EXPECT_DOUBLE_EQ(z.lokBremsgewicht, 150);
    EXPECT_DOUBLE_EQ(z.gesamtGewicht, 864.5);
    EXPECT_DOUBLE_EQ(z.gesamtBremsgewicht, 650);
    EXPECT_EQ(z.gesamtAchsen, 44);
    EXPECT_DOUBLE_EQ(z.gesamtLaenge, 469.6);
    EXPECT_EQ(z.vorhandeneBrh, 75); // 650 / 864.5 = 75.19 %
    EXPECT_EQ(z.fehlendeBrh, 0);
    // Absent counts: all axles braked, one brake per wagon.
    EXPECT_EQ(z.gebremsteAchsen, 40);
    EXPECT_EQ(z.wirkendeBremsen, 10);
    EXPECT_DOUBLE_EQ(z.erforderlicheGebremsteAchsen, 36);

    // Above 800 t the locomotive runs in G with the P train's factor.
    d.wagenzugGewicht = 820;
    d.gebremsteAchsen = 36;
    d.wirkendeBremsen = 9;
    const BremszettelZahlen schwer = BremszettelZahlen::aus(d);
    EXPECT_DOUBLE_EQ(schwer.lokBremsgewicht, 90);
    EXPECT_EQ(schwer.gebremsteAchsen, 36);
    EXPECT_EQ(schwer.wirkendeBremsen, 9);
}

TEST(BremszettelZahlen, locomotive_texts_that_do_not_read_count_as_zero)
{
    BremszettelDaten d = daten(500, 400, QStringLiteral("x"));
    EXPECT_FALSE(BremszettelZahlen::aus(d).hatLokDaten);
    d.anzAchsenLok = QStringLiteral("4,5");
    d.bremsgewGlok = QStringLiteral("  ");
    const BremszettelZahlen z = BremszettelZahlen::aus(d);
    EXPECT_TRUE(z.hatLokDaten);
    EXPECT_EQ(z.lokAchsen, 0);
    EXPECT_EQ(z.lokBremsgewicht, 0);
    EXPECT_EQ(z.fehlendeBrh, 0); // an unreadable minimum asks for nothing
}

} // namespace train_totals_cases
