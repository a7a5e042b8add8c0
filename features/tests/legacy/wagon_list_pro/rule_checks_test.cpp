#include "legacy/wagon_list_pro/wagenzug_regeln.h"
#include "legacy/wagon_list_pro/wagon_validator_service.h"

#include "theme/veyl_colors.h"
#include "adaptive/veyl_context.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include "case_name.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;

namespace rule_checks_cases {

using veyl::testing::PrintTo;

const DateTime kHeute = DateTime::local(2026, 3, 10, 9, 15);

// A braked, light, two-stage wagon that no check finds fault with.
VeylMap wagen(const char* nummer, std::initializer_list<VeylMap::Entry> mehr = {})
{
    VeylMap map{{QStringLiteral("Wagennummer"), QString::fromUtf8(nummer)},
                {QStringLiteral("Leergewicht"), 20.0},
                {QStringLiteral("Gewicht Ladung"), 0.0},
                {QStringLiteral("LüP"), 15.0},
                {QStringLiteral("Achsen"), 4},
                {QStringLiteral("Bremsgewicht (leer)"), 20.0},
                {QStringLiteral("Bremsgewicht (beladen)"), 40.0},
                {QStringLiteral("Umstellgewicht1"), 30.0},
                {QStringLiteral("Bremsgewicht (berechnet)"), 20.0}};
    for (const auto& [key, value] : mehr)
        map.insert(key, value);
    return map;
}

QList<VeylMap> zug(int anzahl, std::initializer_list<VeylMap::Entry> mehr = {})
{
    QList<VeylMap> liste;
    for (int i = 1; i <= anzahl; ++i)
        liste.append(wagen(QStringLiteral("W%1").arg(i).toUtf8().constData(), mehr));
    return liste;
}

QStringList pruefe(const char* stellung, const QList<VeylMap>& liste, const QMap<QString, VeylMap>* cache = nullptr)
{
    return WagonValidatorService::validate(QString::fromUtf8(stellung), liste, cache, kHeute);
}

// ---- findings about one wagon ---------------------------------------------

struct WagenCase {
    const char* name;
    VeylMap wagen;
    QStringList expected;
};

const WagenCase kWagenCases[] = {
    {"sound_wagon", wagen("W1"), {}},
    {"no_braked_weight",
     wagen("W1", {{QStringLiteral("Bremsgewicht (berechnet)"), 0}, {QStringLiteral("Achsen"), 6}}),
     {"⚠️ Bremsgewicht fehlt an Wagen: W1\n   Bitte den Wagen antippen und die Bremswerte eintragen.",
      "⚠️ Nur 0,0 % der Achsen sind gebremst (0 von 6).\n   Gefordert sind mindestens 90 % der Achsen des "
      "Wagenzuges (BRW.4311, Abschnitt 2 (2)).\n   Ungebremst: 1 von 1 Wagen.",
      "🛑 Der einzige Wagen im Wagenzug hat keine funktionierende Bremse!\n   Wagen: W1"}},
    // The plain key stands in for a computed 0.
    {"plain_braked_weight_counts",
     wagen("W1",
           {{QStringLiteral("Bremsgewicht (berechnet)"), 0}, {QStringLiteral("Bremsgewicht"), QStringLiteral("18,5")}}),
     {}},
    {"missing_change_over_weight_without_number",
     wagen("", {{QStringLiteral("Umstellgewicht1"), VeylValue()}}),
     {"⚠️ Umstellgewicht fehlt an Wagen: Pos. 1\n   Gerechnet wird vorsichtig mit „leer“. Bitte den Wagen "
      "antippen "
      "und den Lastwechsel nachtragen."}},
    {"overload",
     wagen(
         "W1",
         {{QStringLiteral("Gewicht Ladung"), 60.2}, {QStringLiteral("Max Ladung"), 60}, {QStringLiteral("LüP"), 16.0}}),
     {"⚠️ Überladung bei W1 (Pos. 1):\n   Ladung: 60,2t (Max: 60,0t, Zu viel: 0,2t / 0,3%)"}},
    // A typed number is shown as it is, whatever signs it holds.
    {"overload_label_with_percent_sign",
     wagen("W%1", {{QStringLiteral("Gewicht Ladung"), 30}, {QStringLiteral("Max Ladung"), 25}}),
     {"⚠️ Überladung bei W%1 (Pos. 1):\n   Ladung: 30,0t (Max: 25,0t, Zu viel: 5,0t / 20,0%)"}},
    {"load_within_tolerance",
     wagen("W1",
           {{QStringLiteral("Gewicht Ladung"), 60.05},
            {QStringLiteral("Max Ladung"), 60},
            {QStringLiteral("LüP"), 16.0}}),
     {}},
    {"axle_load_at_limit_metre_load_above",
     wagen("W1",
           {{QStringLiteral("Leergewicht"), 30}, {QStringLiteral("Gewicht Ladung"), 60}, {QStringLiteral("LüP"), 11}}),
     {"⚠️ Streckenklasse D4 überschritten bei W1\n   (Achslast: 22,5t, Meterlast: 8,2t/m)"}},
    {"axle_load_above_without_length",
     wagen("W1",
           {{QStringLiteral("Leergewicht"), 30}, {QStringLiteral("Gewicht Ladung"), 62}, {QStringLiteral("LüP"), 0}}),
     {"⚠️ Streckenklasse D4 überschritten bei W1\n   (Achslast: 23,0t, Meterlast: nicht berechenbar (Länge "
      "fehlt))",
      "⚠️ Länge über Puffer fehlt bei W1\n   Ohne Länge fehlen Meterlast und Zuglänge. Ist keine Länge "
      "angeschrieben, "
      "ist sie zu schätzen (BRW.4311A01 4 (2))."}},
    // Axles that do not read count as four.
    {"unreadable_axles_count_as_four",
     wagen("W1",
           {{QStringLiteral("Achsen"), QStringLiteral("?")},
            {QStringLiteral("Gewicht Ladung"), 72},
            {QStringLiteral("LüP"), 12}}),
     {"⚠️ Streckenklasse D4 überschritten bei W1\n   (Achslast: 23,0t, Meterlast: 7,7t/m)"}},
};

class WagenBefundTest : public ::testing::TestWithParam<WagenCase> {};

TEST_P(WagenBefundTest, texts)
{
    const auto& c = GetParam();
    EXPECT_EQ(pruefe("P", {c.wagen}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, WagenBefundTest, ::testing::ValuesIn(kWagenCases), veyl::testing::RowName());

TEST(WagonValidatorService, an_empty_list)
{
    EXPECT_EQ(pruefe("P", {}), QStringList({"Die Liste ist leer."}));
}

TEST(WagonValidatorService, one_cut_off_wagon)
{
    const QStringList befunde =
        pruefe("G", {wagen("W1", {{QStringLiteral("isBrakeCutOff"), true}, {QStringLiteral("Umstellgewicht1"), 0}})});
    // A cut-off wagon asks for no change-over weight; a G list skips the axle share.
    EXPECT_EQ(befunde,
              QStringList({"🔧 Bremse aus an Wagen: W1\n   Bitte ein Schadprotokoll erstellen!",
                           "🛑 Der einzige Wagen im Wagenzug hat keine funktionierende Bremse!\n   Wagen: W1"}));
}

TEST(WagonValidatorService, change_over_weight_from_the_cache)
{
    const QList<VeylMap> liste = {wagen("W1",
                                        {{QStringLiteral("Umstellgewicht1"), 0},
                                         {QStringLiteral("Wagennummer_RAW_11_DIGIT"), QStringLiteral("31806651234")}})};
    ASSERT_EQ(pruefe("P", liste).size(), 1);
    const QMap<QString, VeylMap> cache = {
        {QStringLiteral("31806651234"), VeylMap{{QStringLiteral("umstellgewicht1"), 30}}}};
    EXPECT_EQ(pruefe("P", liste, &cache), QStringList());
}

TEST(WagonValidatorService, max_load_from_the_cache)
{
    const QList<VeylMap> liste = {wagen("31 80 665 1234-5", {{QStringLiteral("Gewicht Ladung"), 30.0}})};
    const QMap<QString, VeylMap> cache = {{QStringLiteral("31806651234"), VeylMap{{QStringLiteral("Max Ladung"), 25}}}};
    EXPECT_EQ(pruefe("P", liste, &cache),
              QStringList({"⚠️ Überladung bei 31 80 665 1234-5 (Pos. 1):\n   Ladung: "
                           "30,0t (Max: 25,0t, Zu viel: 5,0t / 20,0%)"}));
}

// ---- revision dates --------------------------------------------------------

struct RevisionCase {
    const char* name;
    DateTime heute;
    VeylMap wagen;
    QStringList expected;
};

VeylMap revision(const char* datum, double ladung = 0, const char* key = "Datum Revision")
{
    return wagen("W1",
                 {{QString::fromUtf8(key), QString::fromUtf8(datum)}, {QStringLiteral("Gewicht Ladung"), ladung}});
}

const RevisionCase kRevisionCases[] = {
    {"today",
     kHeute,
     revision("10.03.2026"),
     {"⚠️ Revisionsfrist läuft in 0 Tagen ab bei W1 (10.03.2026).\n   Maßnahme: Mit Zettel Muster 'K' "
      "bezetteln."}},
    {"in_15_days_iso",
     kHeute,
     revision("2026-03-25", 0, "Datum der nächsten Revision"),
     {"⚠️ Revisionsfrist läuft in 15 Tagen ab bei W1 (2026-03-25).\n   Maßnahme: Mit Zettel Muster 'K' "
      "bezetteln."}},
    {"in_16_days", kHeute, revision("26.03.2026"), {}},
    // Calendar days: across the change to summer time the day has 23 hours.
    {"across_summer_time_change_13_days",
     DateTime::local(2026, 3, 20, 23, 30),
     revision("02.04.2026"),
     {"⚠️ Revisionsfrist läuft in 13 Tagen ab bei W1 (02.04.2026).\n   Maßnahme: Mit Zettel Muster 'K' "
      "bezetteln."}},
    {"across_summer_time_change_16_days_no_finding", DateTime::local(2026, 3, 20), revision("05.04.2026"), {}},
    {"across_winter_time_change_15_days",
     DateTime::local(2026, 10, 20),
     revision("04.11.2026"),
     {"⚠️ Revisionsfrist läuft in 15 Tagen ab bei W1 (04.11.2026).\n   Maßnahme: Mit Zettel Muster 'K' "
      "bezetteln."}},
    {"yesterday",
     kHeute,
     revision("9.3.2026"),
     {"🛑 Revisionsfrist abgelaufen (≤ 6M) bei W1 (9.3.2026)!\n   Maßnahme: Lauffähigkeitsuntersuchung (LU) "
      "nötig "
      "-> "
      "Muster I + K."}},
    // 182 days are 5.98 months.
    {"passed_182_days",
     kHeute,
     revision("09.09.2025"),
     {"🛑 Revisionsfrist abgelaufen (≤ 6M) bei W1 (09.09.2025)!\n   Maßnahme: Lauffähigkeitsuntersuchung (LU) "
      "nötig "
      "-> "
      "Muster I + K."}},
    {"passed_200_days_empty",
     kHeute,
     revision("21.08.2025"),
     {"🛑 Revisionsfrist > 6 Monate abgelaufen bei W1 (21.08.2025)!\n   Maßnahme: AUSSETZEN -> Muster I + K + R1 + "
      "Checkliste Anhang 9"}},
    {"passed_200_days_loaded",
     kHeute,
     revision("21.08.2025", 0.2),
     {"🛑 Revisionsfrist > 6 Monate abgelaufen bei W1 (21.08.2025)!\n   Maßnahme: AUSSETZEN -> Muster I + K + R1 + "
      "Checkliste Anhang 9 -> WAGEN ENTLADEN!"}},
    {"passed_200_days_load_0_1",
     kHeute,
     revision("21.08.2025", 0.1),
     {"🛑 Revisionsfrist > 6 Monate abgelaufen bei W1 (21.08.2025)!\n   Maßnahme: AUSSETZEN -> Muster I + K + R1 + "
      "Checkliste Anhang 9"}},
    // 1854 days are 60.9 months: not yet more than 60.
    {"passed_60_months",
     kHeute,
     revision("10.02.2021"),
     {"🛑 Revisionsfrist > 6 Monate abgelaufen bei W1 (10.02.2021)!\n   Maßnahme: AUSSETZEN -> Muster I + K + R1 + "
      "Checkliste Anhang 9"}},
    // 1859 days are 61.07 months.
    {"passed_more_than_five_years",
     kHeute,
     revision("05.02.2021"),
     {"🛑 Revisionsfrist > 5 JAHRE abgelaufen bei W1 (05.02.2021)!\n   Maßnahme: WAGEN SOFORT AUSSETZEN (R1). Keine "
      "LU "
      "nach Anhang 9 möglich."}},
    {"unreadable_date_is_skipped", kHeute, revision("31.02.2026"), {}},
    {"text_without_separator_is_skipped", kHeute, revision("morgen"), {}},
    {"empty_display_key_falls_back",
     kHeute,
     wagen("W1",
           {{QStringLiteral("Datum Revision"), QStringLiteral(" ")},
            {QStringLiteral("Datum der nächsten Revision"), QStringLiteral("11.03.2026")}}),
     {"⚠️ Revisionsfrist läuft in 1 Tagen ab bei W1 (11.03.2026).\n   Maßnahme: Mit Zettel Muster 'K' "
      "bezetteln."}},
};

class RevisionTest : public ::testing::TestWithParam<RevisionCase> {};

TEST_P(RevisionTest, finding)
{
    const auto& c = GetParam();
    EXPECT_EQ(WagonValidatorService::validate(QStringLiteral("P"), {c.wagen}, nullptr, c.heute), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, RevisionTest, ::testing::ValuesIn(kRevisionCases), veyl::testing::RowName());

// ---- findings about the train ---------------------------------------------

TEST(WagonValidatorService, duplicate_numbers_by_eleven_digits)
{
    QList<VeylMap> liste = zug(6);
    liste[1] = wagen("31 80 665 1234-5");
    liste[4] = wagen("x", {{QStringLiteral("Wagennummer_RAW_11_DIGIT"), QStringLiteral("31806651234")}});
    // Fewer than eleven digits are never duplicates.
    liste[2] = wagen("1234");
    liste[3] = wagen("1234");
    EXPECT_EQ(pruefe("P", liste), QStringList({"❌ Doppelte Wagennummer: 31 80 665 1234-5\n   Zeilen: 2, 5"}));
}

struct ZugCase {
    const char* name;
    const char* stellung;
    QList<VeylMap> wagen;
    QStringList expected;
};

QList<VeylMap> mitAenderung(QList<VeylMap> liste, int index, std::initializer_list<VeylMap::Entry> mehr)
{
    for (const auto& [key, value] : mehr)
        liste[index].insert(key, value);
    return liste;
}

// 25 wagons of 50 t: 1250 t, 375 m.
QList<VeylMap> schwer(std::initializer_list<VeylMap::Entry> mehr = {})
{
    QList<VeylMap> liste = zug(25, {{QStringLiteral("Gewicht Ladung"), 30.0}});
    for (VeylMap& w : liste)
        for (const auto& [key, value] : mehr)
            w.insert(key, value);
    return liste;
}

const ZugCase kZugCases[] = {
    {"P_train_1250_t_leading_not_in_G",
     "P",
     mitAenderung(schwer(), 1, {{QStringLiteral("Steuerventile"), 2}}),
     {"⚠️ Ril 915 f): Wagenzug über 1200 t (1250,0 t).\n   Tfz und mindestens die ersten fünf Bremsen des "
      "Wagenzuges müssen in Bremsstellung G laufen.\n   Betrifft Wagen 1 bis 4 mit zusammen 5 Bremsen.\n   Nicht in "
      "G: W1, W2, W3, W4",
      "ℹ️ Ril 915 e): Wagenzug über 800 t (1250,0 t).\n   Am arbeitenden Tfz an der Spitze muss Bremsstellung G "
      "eingestellt sein.\n   Die Stellung des Tfz liegt der Liste nicht vor – bitte selbst prüfen."}},
    {"P_train_1250_t_leading_in_G",
     "P",
     [] {
         QList<VeylMap> liste = schwer();
         for (int i = 0; i < 5; ++i)
             liste[i].insert(QStringLiteral("individuelleBremsstellung"), QStringLiteral("G"));
         return liste;
     }(),
     {"ℹ️ Ril 915 e): Wagenzug über 800 t (1250,0 t).\n   Am arbeitenden Tfz an der Spitze muss Bremsstellung G "
      "eingestellt sein.\n   Die Stellung des Tfz liegt der Liste nicht vor – bitte selbst prüfen."}},
    // The first wagon with six brakes: one wagon, one brake more than five.
    {"G_train_1250_t_first_wagon_own_P",
     "G",
     mitAenderung(
         schwer(), 0,
         {{QStringLiteral("Steuerventile"), 6}, {QStringLiteral("individuelleBremsstellung"), QStringLiteral("P")}}),
     {"⚠️ Ril 915 f): Wagenzug über 1200 t (1250,0 t).\n   Tfz und mindestens die ersten fünf Bremsen des "
      "Wagenzuges müssen in Bremsstellung G laufen.\n   Betrifft Wagen 1 bis 1 mit zusammen 6 Bremsen – "
      "mehrgliedrige Wagen zählen mit jedem Steuerventil und lassen sich nicht teilweise umstellen, deshalb sind es 1 "
      "mehr als die geforderten 5.\n   Nicht in G: W1"}},
    {"P_train_exactly_800_t", "P", zug(16, {{QStringLiteral("Gewicht Ladung"), 30.0}}), {}},
    // 34 wagons of 50 t and one of 20 t: 1720 t.
    {"above_1600_t_light_wagon",
     "G",
     [] {
         QList<VeylMap> liste = zug(34, {{QStringLiteral("Gewicht Ladung"), 30.0}, {QStringLiteral("LüP"), 12.0}});
         liste.append(wagen("L1", {{QStringLiteral("LüP"), 12.0}}));
         return liste;
     }(),
     {"⚠️ Ril 915: Wagenzug über 1600 t (1720,0 t) – Mindestgewicht je Wagen 32,0 t.\n   Darunter: L1 (20,0 t)\n "
      " "
      " "
      "Ausgenommen sind Wagen mit UIC-AK; das kann die Liste nicht erkennen."}},
    {"above_2500_t_light_wagons",
     "G",
     [] {
         QList<VeylMap> liste = zug(44, {{QStringLiteral("Gewicht Ladung"), 40.0}, {QStringLiteral("LüP"), 12.0}});
         liste[3].insert(QStringLiteral("Gewicht Ladung"), 19.5);
         liste[7].insert(QStringLiteral("Gewicht Ladung"), 19.9);
         return liste;
     }(),
     {"⚠️ Ril 915: Wagenzug über 2500 t (2599,4 t) – Mindestgewicht je Wagen 40,0 t.\n   Darunter: W4 (39,5 t), "
      "W8 "
      "(39,9 t)\n   Ausgenommen sind Wagen mit UIC-AK; das kann die Liste nicht erkennen."}},
    {"above_1600_t_multi_valve_not_in_G",
     "P",
     [] {
         QList<VeylMap> liste = zug(35,
                                    {{QStringLiteral("Gewicht Ladung"), 30.0},
                                     {QStringLiteral("LüP"), 12.0},
                                     {QStringLiteral("individuelleBremsstellung"), QStringLiteral("G")}});
         liste[10].insert(QStringLiteral("Steuerventile"), 2);
         liste[20].insert(QStringLiteral("individuelleBremsstellung"), QString());
         liste[21].insert(QStringLiteral("individuelleBremsstellung"), QStringLiteral("P"));
         // A cut-off wagon needs no position.
         liste[22].insert(QStringLiteral("individuelleBremsstellung"), QStringLiteral("P"));
         liste[22].insert(QStringLiteral("isBrakeCutOff"), true);
         return liste;
     }(),
     {"🔧 Bremse aus an Wagen: W23\n   Bitte ein Schadprotokoll erstellen!",
      "ℹ️ Ril 915 e): Wagenzug über 800 t (1750,0 t).\n   Am arbeitenden Tfz an der Spitze muss Bremsstellung G "
      "eingestellt sein.\n   Die Stellung des Tfz liegt der Liste nicht vor – bitte selbst prüfen.",
      "🛑 Wagenzug über 1600 t (1750,0 t) mit Gelenkwagen oder nicht trennbarer Einheit (Wagen mit "
      "Mehrfach-Ventilen).\n   Alle Bremsen des Zuges müssen in Bremsstellung G laufen.\n   Nicht in G: W21, W22"}},
    // G train of 650 m: 8 axles in P are within 12.
    {"G_train_650_m_one_wagon_in_P",
     "G",
     mitAenderung(zug(26, {{QStringLiteral("LüP"), 25.0}}), 3,
                  {{QStringLiteral("Achsen"), 8}, {QStringLiteral("individuelleBremsstellung"), QStringLiteral("P")}}),
     {}},
    {"G_train_650_m_two_wagons_in_P",
     "G",
     mitAenderung(mitAenderung(zug(26, {{QStringLiteral("LüP"), 25.0}}), 3,
                               {{QStringLiteral("Achsen"), 8},
                                {QStringLiteral("individuelleBremsstellung"), QStringLiteral("P")}}),
                  5,
                  {{QStringLiteral("Achsen"), 8}, {QStringLiteral("individuelleBremsstellung"), QStringLiteral("p ")}}),
     {"⚠️ Ril 915: 16 Achsen laufen in „P“, obwohl der Zug in „G“ verkehrt.\n   Bis 700 m Wagenzuglänge "
      "dürfen "
      "höchstens 12 Achsen in P laufen.\n   Betroffen: W4, W6\n   In P zulässig sind nur Fahrzeuge, an denen G nicht "
      "einstellbar ist."}},
    {"G_train_720_m_one_wagon_in_P",
     "G",
     mitAenderung(zug(24, {{QStringLiteral("LüP"), 30.0}}), 3,
                  {{QStringLiteral("Achsen"), 8}, {QStringLiteral("individuelleBremsstellung"), QStringLiteral("P")}}),
     {"⚠️ Ril 915: 8 Achsen laufen in „P“, obwohl der Zug in „G“ verkehrt.\n   Über 700 m Wagenzuglänge "
      "(720,0 "
      "m) "
      "darf keine Achse in P laufen.\n   Betroffen: W4\n   In P zulässig sind nur Fahrzeuge, an denen G nicht "
      "einstellbar ist."}},
    // An unbraked wagon in P is not counted for P.
    {"G_train_720_m_unbraked_wagon_in_P",
     "G",
     mitAenderung(zug(24, {{QStringLiteral("LüP"), 30.0}}), 3,
                  {{QStringLiteral("individuelleBremsstellung"), QStringLiteral("P")},
                   {QStringLiteral("Bremsgewicht (berechnet)"), 0}}),
     {"⚠️ Bremsgewicht fehlt an Wagen: W4\n   Bitte den Wagen antippen und die Bremswerte eintragen."}},
    // 9 of 10 wagons braked: exactly 90 % of the axles pass.
    {"axle_share_exactly_90_percent",
     "P",
     mitAenderung(zug(10), 4, {{QStringLiteral("Bremsgewicht (berechnet)"), 0}, {QStringLiteral("Leergewicht"), 0}}),
     {}},
    {"axle_share_below_90_percent_lower_case_g",
     "g",
     mitAenderung(mitAenderung(zug(10), 4, {{QStringLiteral("isBrakeCutOff"), true}}), 5,
                  {{QStringLiteral("Bremsgewicht (berechnet)"), 0}, {QStringLiteral("Leergewicht"), 0}}),
     {"🔧 Bremse aus an Wagen: W5\n   Bitte ein Schadprotokoll erstellen!",
      "⚠️ Nur 80,0 % der Achsen sind gebremst (32 von 40).\n   Gefordert sind mindestens 90 % der Achsen des "
      "Wagenzuges (BRW.4311, Abschnitt 2 (2)).\n   Ungebremst: 2 von 10 Wagen."}},
    {"axle_share_below_90_percent_G_list",
     "G",
     mitAenderung(mitAenderung(zug(10), 4, {{QStringLiteral("isBrakeCutOff"), true}}), 5,
                  {{QStringLiteral("Bremsgewicht (berechnet)"), 0}, {QStringLiteral("Leergewicht"), 0}}),
     {"🔧 Bremse aus an Wagen: W5\n   Bitte ein Schadprotokoll erstellen!"}},
    {"longer_than_815_m",
     "G",
     zug(41, {{QStringLiteral("LüP"), 20.0}}),
     {"⚠️ Wagenzug über 815 m (820,0 m): Die Abzugstabelle der Ril 915 endet hier.\n   Gerechnet wird mit der "
      "letzten Stufe – der Abzug ist nicht belegt, bitte prüfen."}},
    {"both_ends_unbraked",
     "G",
     mitAenderung(mitAenderung(zug(20), 0,
                               {{QStringLiteral("Bremsgewicht (berechnet)"), 0}, {QStringLiteral("Leergewicht"), 0}}),
                  19, {{QStringLiteral("Bremsgewicht (berechnet)"), 0}, {QStringLiteral("Leergewicht"), 0}}),
     {"🛑 Das erste Fahrzeug des Wagenzuges hat keine funktionierende Bremse!\n   Wagen: W1",
      "🛑 Der letzte Wagen hat keine funktionierende Bremse!\n   Wagen: W20"}},
};

class ZugBefundTest : public ::testing::TestWithParam<ZugCase> {};

TEST_P(ZugBefundTest, texts)
{
    const auto& c = GetParam();
    EXPECT_EQ(pruefe(c.stellung, c.wagen), c.expected)
        << pruefe(c.stellung, c.wagen).join(QStringLiteral("\n")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(cases, ZugBefundTest, ::testing::ValuesIn(kZugCases), veyl::testing::RowName());

TEST(WagonValidatorService, findings_come_wagon_by_wagon_then_for_the_train)
{
    QList<VeylMap> liste = zug(3);
    liste[0].insert(QStringLiteral("isBrakeCutOff"), true);
    liste[0].insert(QStringLiteral("LüP"), 0);
    liste[2].insert(QStringLiteral("Bremsgewicht (berechnet)"), 0);
    EXPECT_EQ(pruefe("P", liste),
              QStringList(
                  {"🔧 Bremse aus an Wagen: W1\n   Bitte ein Schadprotokoll erstellen!",
                   "⚠️ Länge über Puffer fehlt bei W1\n   Ohne Länge fehlen Meterlast und Zuglänge. Ist keine "
                   "Länge angeschrieben, ist sie zu schätzen (BRW.4311A01 4 (2)).",
                   "⚠️ Bremsgewicht fehlt an Wagen: W3\n   Bitte den Wagen antippen und die Bremswerte eintragen.",
                   "⚠️ Nur 33,3 % der Achsen sind gebremst (4 von 12).\n   Gefordert sind mindestens 90 % der "
                   "Achsen des Wagenzuges (BRW.4311, Abschnitt 2 (2)).\n   Ungebremst: 2 von 3 Wagen.",
                   "🛑 Das erste Fahrzeug des Wagenzuges hat keine funktionierende Bremse!\n   Wagen: W1",
                   "🛑 Der letzte Wagen hat keine funktionierende Bremse!\n   Wagen: W3"}));
}

// ---- classification --------------------------------------------------------

struct KlasseCase {
    const char* name;
    const char* befund;
    bool kritisch;
    bool hinweis;
    PruefBefund::Rolle rolle;
};

const KlasseCase kKlasseCases[] = {
    {"end_without_brake", "🛑 Der letzte Wagen hat keine funktionierende Bremse!\n   Wagen: W1", true, false,
     PruefBefund::Rolle::fehler},
    {"multi_valve",
     "🛑 Wagenzug über 1600 t (1750,0 t) mit Gelenkwagen oder nicht trennbarer Einheit (Wagen mit "
     "Mehrfach-Ventilen).",
     true, false, PruefBefund::Rolle::fehler},
    {"missing_change_over", "⚠️ Umstellgewicht fehlt an Wagen: W1", true, false, PruefBefund::Rolle::fehler},
    {"axle_share", "⚠️ Nur 80,0 % der Achsen sind gebremst (32 von 40).", true, false, PruefBefund::Rolle::fehler},
    {"stop_sign_is_error_colour", "🛑 Revisionsfrist abgelaufen (≤ 6M) bei W1 (9.3.2026)!", false, false,
     PruefBefund::Rolle::fehler},
    {"cross_mark_is_error_colour", "❌ Doppelte Wagennummer: W1\n   Zeilen: 2, 5", false, false,
     PruefBefund::Rolle::fehler},
    {"hint", "ℹ️ Ril 915 e): Wagenzug über 800 t (850,0 t).", false, true, PruefBefund::Rolle::hinweis},
    {"hint_after_blanks", "  ℹ️ Ril 915 e)", false, true, PruefBefund::Rolle::hinweis},
    {"info_sign_inside_is_no_hint", "⚠️ Achtung ℹ️", false, false, PruefBefund::Rolle::warnung},
    {"warning", "⚠️ Länge über Puffer fehlt bei W1", false, false, PruefBefund::Rolle::warnung},
    {"wrench", "🔧 Bremse aus an Wagen: W1", false, false, PruefBefund::Rolle::warnung},
};

class KlasseTest : public ::testing::TestWithParam<KlasseCase> {};

TEST_P(KlasseTest, critical_hint_and_colour)
{
    const auto& c = GetParam();
    const QString befund = QString::fromUtf8(c.befund);
    EXPECT_EQ(WagonValidatorService::istKritisch(befund), c.kritisch);
    EXPECT_EQ(WagonValidatorService::istHinweis(befund), c.hinweis);
    EXPECT_EQ(PruefBefund::rolleVon(befund), c.rolle);
}

INSTANTIATE_TEST_SUITE_P(cases, KlasseTest, ::testing::ValuesIn(kKlasseCases), veyl::testing::RowName());

TEST(WagonValidatorService, a_P_train_of_850_t_gives_a_hint_that_only_findings_drop)
{
    const QStringList befunde = pruefe("P", zug(17, {{QStringLiteral("Gewicht Ladung"), 30.0}}));
    ASSERT_EQ(befunde.size(), 1);
    EXPECT_TRUE(WagonValidatorService::istHinweis(befunde[0]));
    EXPECT_EQ(WagonValidatorService::nurBefunde(befunde), QStringList());
    const QStringList gemischt = {"⚠️ a", befunde[0], "🛑 b"};
    EXPECT_EQ(WagonValidatorService::nurBefunde(gemischt), QStringList({"⚠️ a", "🛑 b"}));
}

TEST(PruefBefund, shows_the_text_in_its_roles_colours)
{
    struct Fall {
        const char* text;
        VeylColorRole VeylColors::*rolle;
    };
    const Fall faelle[] = {
        {"🛑 x", &VeylColors::danger}, {"ℹ️ x", &VeylColors::info}, {"⚠️ x", &VeylColors::warning}};
    for (const Fall& fall : faelle) {
        PruefBefund befund(QString::fromUtf8(fall.text));
        befund.show();
        QApplication::processEvents();
        const VeylColorRole rolle = VeylContext::veylColors(&befund).*fall.rolle;
        EXPECT_EQ(befund.text(), QString::fromUtf8(fall.text));
        const QString stil = befund.findChild<QLabel*>()->styleSheet();
        EXPECT_TRUE(stil.contains(QStringLiteral("background: ") + rolle.container.name())) << stil.toStdString();
        EXPECT_TRUE(stil.contains(QStringLiteral("solid ") + rolle.base.name())) << stil.toStdString();
        EXPECT_TRUE(stil.contains(QStringLiteral("color: ") + rolle.onContainer.name())) << stil.toStdString();
        EXPECT_TRUE(stil.contains(QStringLiteral("border-radius: 4px"))) << stil.toStdString();
    }
}

// ---- dangerous goods and short codes ---------------------------------------

struct GefahrgutCase {
    const char* name;
    VeylMap wagen;
    bool expected;
};

const GefahrgutCase kGefahrgutCases[] = {
    {"un_number_in_remark", VeylMap{{QStringLiteral("Sonstiges RID"), QStringLiteral("UN 1203")}}, true},
    {"rid_in_remark", VeylMap{{QStringLiteral("Sonstiges RID"), QStringLiteral("RID Klasse 3")}}, true},
    {"gef_in_remark", VeylMap{{QStringLiteral("Sonstiges RID"), QStringLiteral("Gefahrgut")}}, true},
    {"un_number_field", VeylMap{{QStringLiteral("UN Nummer"), QStringLiteral(" 1203 ")}}, true},
    {"blank_un_number_field", VeylMap{{QStringLiteral("UN Nummer"), QStringLiteral("  ")}}, false},
    {"marker_alone", VeylMap{{QStringLiteral("Sonstiges RID"), QStringLiteral("Schad K+R1")}}, false},
    {"older_marker_alone", VeylMap{{QStringLiteral("Sonstiges RID"), QStringLiteral("Bremse aus! Schad K+R1")}}, false},
    // A cut-off brake does not hide the dangerous goods a remark names.
    {"marker_beside_un_number", VeylMap{{QStringLiteral("Sonstiges RID"), QStringLiteral("UN 1203; Schad K+R1")}},
     true},
    {"plain_remark", VeylMap{{QStringLiteral("Sonstiges RID"), QStringLiteral("leer")}}, false},
    {"nothing", VeylMap{}, false},
};

class GefahrgutTest : public ::testing::TestWithParam<GefahrgutCase> {};

TEST_P(GefahrgutTest, dangerous_goods_wagon)
{
    const auto& c = GetParam();
    EXPECT_EQ(WagenzugRegeln::istGefahrgutWagen(c.wagen), c.expected);
    EXPECT_EQ(WagenzugRegeln::fuehrtGefahrgut({VeylMap{}, c.wagen}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, GefahrgutTest, ::testing::ValuesIn(kGefahrgutCases), veyl::testing::RowName());

TEST(WagenzugRegeln, names_dangerous_goods)
{
    EXPECT_TRUE(WagenzugRegeln::nenntGefahrgut(QStringLiteral("  un 1203")));
    EXPECT_FALSE(WagenzugRegeln::nenntGefahrgut(QStringLiteral("   ")));
    EXPECT_FALSE(WagenzugRegeln::nenntGefahrgut(QStringLiteral("UN1203")));
    EXPECT_FALSE(WagenzugRegeln::fuehrtGefahrgut({}));
}

TEST(WagenzugRegeln, short_code_of_a_station)
{
    const QList<VeylMap> zeilen = {
        VeylMap{{QStringLiteral("A"), QStringLiteral("Hamburg-Waltershof")},
                {QStringLiteral("B"), QStringLiteral(" AHWS ")}},
        VeylMap{{QStringLiteral("A"), QStringLiteral("Maschen Rbf Ost")}, {QStringLiteral("B"), QStringLiteral("AMS")}},
        VeylMap{{QStringLiteral("A"), QStringLiteral("Bremerhaven Kaiserhafen")},
                {QStringLiteral("B"), QStringLiteral("")}},
        VeylMap{{QStringLiteral("A"), QStringLiteral("Maschen Rbf")}, {QStringLiteral("B"), QStringLiteral("AM")}},
    };
    EXPECT_EQ(WagenzugRegeln::kuerzel(zeilen, QStringLiteral(" hamburg-waltershof ")), QStringLiteral("AHWS"));
    // Eleven characters stay as they are, even when a row would match.
    EXPECT_EQ(WagenzugRegeln::kuerzel(zeilen, QStringLiteral("Maschen Rbf")), QStringLiteral("Maschen Rbf"));
    EXPECT_EQ(WagenzugRegeln::kuerzel(zeilen, QStringLiteral("Bremerhaven Kaiserhafen")),
              QStringLiteral("Bremerhaven Kaiserhafen"));
    EXPECT_EQ(WagenzugRegeln::kuerzel(zeilen, QStringLiteral("Unbekannter Bahnhof")),
              QStringLiteral("Unbekannter Bahnhof"));
    EXPECT_EQ(WagenzugRegeln::kuerzel({}, QStringLiteral("Hamburg-Waltershof")), QStringLiteral("Hamburg-Waltershof"));
    EXPECT_EQ(WagenzugRegeln::kuerzel(zeilen, QStringLiteral("  ")), QString());
}

} // namespace rule_checks_cases
