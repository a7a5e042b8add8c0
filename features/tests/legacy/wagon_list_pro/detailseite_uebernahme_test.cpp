// The take-over of the wagon detail page: master data into a wagon record
// before the page opens, and the page's records merged back by number.
#include "legacy/wagon_list_pro/detailseite_uebernahme.h"

#include "wagon_list_test_support.h"

#include "value/veyl_value.h"

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::jsonMap;

// --- Number key -------------------------------------------------------------------

struct NummerCase {
    const char* name;
    const char* record;
    const char* expected;
};

constexpr NummerCase kNummerCases[] = {
    {"raw_number_as_it_is", "{'Wagennummer_RAW_11_DIGIT': '33806652007', 'Wagennummer': '31 80 4960 255-6'}",
     "33806652007"},
    {"twelve_raw_digits_are_kept_only_trimmed", "{'Wagennummer_RAW_11_DIGIT': ' 338066520077 '}", "338066520077"},
    {"raw_number_is_not_stripped_of_other_characters", "{'Wagennummer_RAW_11_DIGIT': '33 80-665'}", "33 80-665"},
    {"twelve_display_digits_are_cut_to_eleven", "{'Wagennummer_RAW_11_DIGIT': '', 'Wagennummer': '33 80 6652 007-7'}",
     "33806652007"},
    {"blank_raw_number_falls_back_to_the_display", "{'Wagennummer_RAW_11_DIGIT': '   ', 'Wagennummer': '318049'}",
     "318049"},
    {"raw_number_stored_as_a_number", "{'Wagennummer_RAW_11_DIGIT': 33806652007}", "33806652007"},
    {"no_number_at_all", "{'Gattung': 'Sgns'}", ""},
    {"display_without_digits", "{'Wagennummer': 'neu'}", ""},
};

TEST(DetailseiteUebernahmeTest, the_number_key_of_a_record)
{
    for (const NummerCase& c : kNummerCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DetailseiteUebernahme::nummer(jsonMap(c.record)), QString::fromUtf8(c.expected));
    }
}

// --- Merge --------------------------------------------------------------------------

VeylMap wagen(const char* raw, const char* bemerkung)
{
    VeylMap map;
    map.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), QString::fromUtf8(raw));
    map.insert(QStringLiteral("Bemerkung"), QString::fromUtf8(bemerkung));
    return map;
}

QStringList bemerkungen(const QList<VeylMap>& records)
{
    QStringList texts;
    for (const VeylMap& record : records)
        texts << record.value(QStringLiteral("Bemerkung")).toText();
    return texts;
}

TEST(DetailseiteUebernahmeTest, equal_numbers_are_taken_in_their_order_each_once)
{
    const QList<VeylMap> frueher{wagen("11111111111", "erster"), wagen("22222222222", "zweiter"),
                                 wagen("11111111111", "dritter")};
    QList<VeylMap> zurueck{jsonMap("{'Wagennummer_RAW_11_DIGIT': '11111111111', 'Gattung': 'A'}"),
                           jsonMap("{'Wagennummer_RAW_11_DIGIT': '11111111111', 'Gattung': 'B'}"),
                           jsonMap("{'Wagennummer_RAW_11_DIGIT': '11111111111', 'Gattung': 'C'}")};
    const QList<VeylMap> merged = DetailseiteUebernahme::zusammenfuehren(frueher, zurueck);
    ASSERT_EQ(merged.size(), 3);
    EXPECT_EQ(bemerkungen(merged), (QStringList{"erster", "dritter", ""}))
        << "the first returned takes the first earlier, the second the second, the third none";
    EXPECT_EQ(merged.at(2).value(QStringLiteral("Gattung")).toText(), QStringLiteral("C"));

    const QList<VeylMap> einer = DetailseiteUebernahme::zusammenfuehren(
        {wagen("11111111111", "erster"), wagen("11111111111", "zweiter")},
        {jsonMap("{'Wagennummer_RAW_11_DIGIT': '11111111111'}")});
    EXPECT_EQ(bemerkungen(einer), QStringList{"erster"}) << "the second earlier record is dropped";
}

TEST(DetailseiteUebernahmeTest, returned_values_win_and_keys_only_the_earlier_has_survive)
{
    VeylMap frueher = wagen("33806652007", "alt");
    frueher.insert(QStringLiteral("Gewicht Ladung"), 20.0);
    frueher.insert(QStringLiteral("Versandbahnhof Lang"), QStringLiteral("Maschen"));
    VeylMap ohneBemerkung = jsonMap("{'Wagennummer': '33 80 6652 007-7', 'Gewicht Ladung': 24.5, 'Neu': 1}");
    ohneBemerkung.insert(QStringLiteral("Versandbahnhof Lang"), nullptr);

    const VeylMap merged = DetailseiteUebernahme::zusammenfuehren({frueher}, {ohneBemerkung}).at(0);
    EXPECT_EQ(merged.keys(), (QStringList{"Wagennummer_RAW_11_DIGIT", "Bemerkung", "Gewicht Ladung",
                                          "Versandbahnhof Lang", "Wagennummer", "Neu"}));
    EXPECT_EQ(merged.value(QStringLiteral("Bemerkung")).toText(), QStringLiteral("alt"));
    EXPECT_EQ(merged.value(QStringLiteral("Gewicht Ladung")).toDouble(), 24.5);
    EXPECT_EQ(merged.value(QStringLiteral("Versandbahnhof Lang")).toText(), QStringLiteral("Maschen"))
        << "an absent returned value keeps the earlier one";

    const VeylMap geleert =
        DetailseiteUebernahme::zusammenfuehren({frueher}, {wagen("33806652007", "")}).at(0);
    EXPECT_EQ(geleert.value(QStringLiteral("Bemerkung")).toText(), QString()) << "an empty text replaces";
}

TEST(DetailseiteUebernahmeTest, changed_or_missing_numbers_are_taken_over_alone)
{
    const QList<VeylMap> frueher{wagen("33806652007", "alt"), wagen("", "ohne Nummer")};
    const QList<VeylMap> zurueck{wagen("31804960255", "geändert"), wagen("", "neu ohne Nummer")};
    const QList<VeylMap> merged = DetailseiteUebernahme::zusammenfuehren(frueher, zurueck);
    EXPECT_EQ(merged, zurueck) << "the old number's record is dropped; records without a number have no partner";
    EXPECT_TRUE(DetailseiteUebernahme::zusammenfuehren(frueher, {}).isEmpty());
}

TEST(DetailseiteUebernahmeTest, the_arguments_stay_as_they_were)
{
    const QList<VeylMap> frueher{wagen("33806652007", "alt")};
    const QList<VeylMap> zurueck{jsonMap("{'Wagennummer_RAW_11_DIGIT': '33806652007', 'Gattung': 'Sgns'}")};
    const QList<VeylMap> frueherKopie = frueher;
    const QList<VeylMap> zurueckKopie = zurueck;
    (void)DetailseiteUebernahme::zusammenfuehren(frueher, zurueck);
    const VeylMap stamm = jsonMap("{'Leergewicht': 21.5, 'Halter': 'DB Cargo'}");
    (void)DetailseiteUebernahme::anreichern(frueher.at(0), &stamm);
    EXPECT_EQ(frueher, frueherKopie);
    EXPECT_EQ(zurueck, zurueckKopie);
    EXPECT_EQ(stamm, jsonMap("{'Leergewicht': 21.5, 'Halter': 'DB Cargo'}"));
}

// --- Enrichment ---------------------------------------------------------------------

struct AnreichernCase {
    const char* name;
    const char* wagon;
    const char* master;
    const char* key;
    // The JSON of the expected value, or "absent".
    const char* expected;
};

constexpr AnreichernCase kAnreichernCases[] = {
    {"positive_master_replaces_a_smaller", "{'Bremsgewicht (beladen)': 40}", "{'bremsgewichtBeladen': 58}",
     "Bremsgewicht (beladen)", "58.0"},
    {"positive_master_replaces_a_larger", "{'Bremsgewicht (beladen)': 70}", "{'Bremsgewicht (beladen)': '58,5'}",
     "Bremsgewicht (beladen)", "58.5"},
    {"master_zero_never_replaces", "{'Bremsgewicht (beladen)': 40}", "{'Bremsgewicht (beladen)': 0}",
     "Bremsgewicht (beladen)", "40"},
    {"master_zero_text_never_replaces", "{'Leergewicht': 21.5}", "{'leergewicht': '0,0'}", "Leergewicht", "21.5"},
    {"negative_master_never_replaces", "{'LüP': 14}", "{'laengeUeberPuffer': -1}", "LüP", "14"},
    {"unreadable_master_never_replaces", "{'Max Ladung': 25}", "{'Max Ladung': 'viel'}", "Max Ladung", "25"},
    {"master_fills_an_absent_number", "{}", "{'umstellgewicht': '32,0'}", "Umstellgewicht1", "32.0"},
    {"null_keeper_receives_the_master", "{'Halter': 'null'}", "{'halter': ' DB Cargo '}", "Halter", "'DB Cargo'"},
    {"blank_keeper_receives_the_master", "{'Halter': '   '}", "{'Verwendendes EVU': 'RheinCargo'}", "Halter",
     "'RheinCargo'"},
    {"own_keeper_stays", "{'Halter': 'VTG'}", "{'halter': 'DB Cargo'}", "Halter", "'VTG'"},
    {"zero_valves_receive_the_master_count", "{'Steuerventile': 0}", "{'steuerventileAnzahl': 2}", "Steuerventile",
     "2"},
    {"own_valves_stay", "{'Steuerventile': 3}", "{'steuerventileAnzahl': 2}", "Steuerventile", "3"},
    {"revision_date_is_filled_in_display_form", "{'Datum Revision': ''}",
     "{'datumNaechsterRevision': '2027-05-31'}", "Datum Revision", "'31.05.2027'"},
    {"master_no_replaces_a_wagon_yes", "{'AutomLastabbremsung': true}", "{'AutomLastabbremsung': false}",
     "AutomLastabbremsung", "false"},
    {"text_true_is_no_flag", "{'AutomLastabbremsung': false}", "{'AutomLastabbremsung': 'true', 'Leergewicht': 1}",
     "AutomLastabbremsung", "false"},
    {"three_stage_flag_is_taken", "{}", "{'isThreeStageManual': true}", "isThreeStageManual", "true"},
    {"empty_master_changes_nothing", "{'Halter': 'null'}", "{}", "Halter", "'null'"},
};

VeylValue expectedValue(const char* json)
{
    if (QByteArray(json) == "absent")
        return VeylValue();
    return jsonMap((QByteArray("{'v': ") + json + "}").constData()).value(QStringLiteral("v"));
}

TEST(DetailseiteUebernahmeTest, master_data_enrich_the_wagon)
{
    for (const AnreichernCase& c : kAnreichernCases) {
        SCOPED_TRACE(c.name);
        const VeylMap master = jsonMap(c.master);
        const VeylMap enriched = DetailseiteUebernahme::anreichern(jsonMap(c.wagon), &master);
        const VeylValue& value = enriched.value(QString::fromUtf8(c.key));
        const VeylValue expected = expectedValue(c.expected);
        EXPECT_EQ(value, expected) << value.textForm().value_or(QStringLiteral("absent")).toStdString();
        EXPECT_EQ(value.kind(), expected.kind()) << "numbers are written as reals, texts and flags as they are";
    }
}

TEST(DetailseiteUebernahmeTest, without_master_data_the_wagon_is_copied_unchanged)
{
    const VeylMap wagon = jsonMap("{'Wagennummer': '33 80 6652 007-7', 'Halter': 'null', 'Steuerventile': 0}");
    EXPECT_EQ(DetailseiteUebernahme::anreichern(wagon, nullptr), wagon);
    const VeylMap empty;
    EXPECT_EQ(DetailseiteUebernahme::anreichern(wagon, &empty), wagon);
}

TEST(DetailseiteUebernahmeTest, enrichment_keeps_the_wagons_key_order_and_appends_new_keys)
{
    const VeylMap wagon = jsonMap("{'Wagennummer': '1', 'Bremsgewicht (leer)': 20, 'Gattung': 'Sgns'}");
    const VeylMap master = jsonMap("{'bremsgewichtLeerLast': 22, 'halter': 'VTG'}");
    const VeylMap enriched = DetailseiteUebernahme::anreichern(wagon, &master);
    EXPECT_EQ(enriched.keys(), (QStringList{"Wagennummer", "Bremsgewicht (leer)", "Gattung", "Halter",
                                            "Steuerventile"}));
    EXPECT_EQ(enriched.value(QStringLiteral("Bremsgewicht (leer)")).toDouble(), 22.0);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
