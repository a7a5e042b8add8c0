// The international brake-sheet details: enumeration names, the locomotive
// line from a database record, the field checks and the stored form.
#include "legacy/wagon_list_pro/international_angaben_json.h"
#include "legacy/wagon_list_pro/international_export_options.h"

#include "value/veyl_value.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;

namespace {

QString q(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(InternationalEnums, names_labels_and_text_forms)
{
    QStringList namen, labels;
    for (BrakeSheetLanguage s : brakeSheetLanguages()) {
        namen << enumName(s);
        labels << enumLabel(s);
    }
    EXPECT_EQ(namen.join(u','), q("de,en,fr,nl,pl,cs,da"));
    EXPECT_EQ(labels.join(u','), q("Deutsch,English,Français,Nederlands,Polski,Čeština,Dansk"));
    namen.clear();
    labels.clear();
    for (BrakeSheetBrakePosition b : brakeSheetBrakePositions()) {
        namen << enumName(b);
        labels << enumLabel(b);
    }
    EXPECT_EQ(namen.join(u','), q("g,p,gPlusP,llPlusP,r"));
    EXPECT_EQ(labels.join(u','), q("G,P,G+P,LL+P,R"));
    EXPECT_EQ(enumLabel(ParkingBrakeUnit::tonnes), q("t"));
    EXPECT_EQ(enumLabel(ParkingBrakeUnit::kiloNewton), q("kN"));
    EXPECT_EQ(enumTextForm(BrakeSheetBrakePosition::g), q("BrakeSheetBrakePosition.g"));
    EXPECT_EQ(enumTextForm(ParkingBrakeUnit::kiloNewton), q("ParkingBrakeUnit.kiloNewton"));
    EXPECT_EQ(enumTextForm(BrakeSheetLanguage::cs), q("BrakeSheetLanguage.cs"));
    EXPECT_EQ(parkingBrakeUnitNamed(q("kiloNewton")), ParkingBrakeUnit::kiloNewton);
    EXPECT_FALSE(parkingBrakeUnitNamed(q("kilonewton")));
    EXPECT_FALSE(brakeSheetBrakePositionNamed(q("G")));
}

TEST(InternationalEnums, new_options_start_in_german_with_kilonewton_and_g)
{
    const InternationalExportOptions o;
    EXPECT_EQ(o.language, BrakeSheetLanguage::de);
    EXPECT_EQ(o.parkingBrakeUnit, ParkingBrakeUnit::kiloNewton);
    EXPECT_EQ(o.brakePosition, BrakeSheetBrakePosition::g);
    EXPECT_FALSE(o.wagonListAsWorkbook);
}

// ---- locomotive line from a record ------------------------------------------------

VeylMap lok()
{
    return VeylMap{{q("Loknummer"), q(" 91 80 6185 123-7 ")},
                   {q("Baureihennummer"), q("185")},
                   {q("Anzahl der Achsen"), q("4")},
                   {q("Eigengewicht [t]"), q("84")},
                   {q("Länge über Puffer [m,dm]"), q("18,9")},
                   {q("Bremsgewicht in G [t]"), q("68")},
                   {q("Bremsgewicht in P [t]"), 90.4}};
}

TEST(InternationalBrakeSheetMapper, a_database_record_becomes_a_locomotive_line)
{
    const BrakeSheetLocoRow row = InternationalBrakeSheetMapper::locoFromDatabase(lok(), q("P"), 2);
    EXPECT_EQ(row.position, q("2"));
    EXPECT_EQ(row.number, q("91 80 6185 123-7"));
    EXPECT_EQ(row.series, q("185"));
    EXPECT_EQ(row.axleCount, q("4"));
    EXPECT_EQ(row.lengthOverBuffers, q("18.90"));
    EXPECT_EQ(row.totalWeightKg, q("84000"));
    EXPECT_EQ(row.brakeWeightT, q("90"));
    EXPECT_EQ(row.brakePosition, q("P"));
    EXPECT_TRUE(row.brakeBlockType.isEmpty());
    EXPECT_TRUE(row.parkingBrakeForce.isEmpty());
    EXPECT_TRUE(row.remarks.isEmpty());
}

struct MapperCase {
    const char* name;
    VeylMap record;
    const char* bremsstellung;
    const char* feld;
    const char* erwartet;
};

const std::vector<MapperCase>& mapperCases()
{
    static const std::vector<MapperCase> cases = {
        {"weight_in_tonnes_becomes_kilograms", VeylMap{{q("Eigengewicht [t]"), q("84")}}, "G", "weight", "84000"},
        {"weight_in_kilograms_stays", VeylMap{{q("Eigengewicht [t]"), 84000}}, "G", "weight", "84000"},
        {"half_a_tonne_is_500_kg", VeylMap{{q("Eigengewicht"), 0.5}}, "G", "weight", "500"},
        {"first_non_blank_weight_key_wins", VeylMap{{q("Eigengewicht"), q(" ")}, {q("eigengewicht"), q("80,5")}}, "G",
         "weight", "80500"},
        {"no_weight_is_empty", VeylMap{}, "G", "weight", ""},
        {"unreadable_weight_is_empty", VeylMap{{q("Eigengewicht"), q("schwer")}}, "G", "weight", ""},
        {"length_gets_two_decimals", VeylMap{{q("Länge über Puffer [m,dm]"), 19.5}}, "G", "length", "19.50"},
        {"length_zero_is_empty", VeylMap{{q("Laenge"), 0}}, "G", "length", ""},
        {"no_length_is_empty", VeylMap{}, "G", "length", ""},
        {"axle_count_of_a_number_is_cut", VeylMap{{q("anzahlAchsen"), 6.7}}, "G", "axles", "6"},
        // The sheet is signed: a missing count is left for the user, not assumed 4.
        {"no_axle_count_leaves_it_empty", VeylMap{}, "G", "axles", ""},
        {"unreadable_axle_count_leaves_it_empty", VeylMap{{q("Anzahl der Achsen"), q("vier")}}, "G", "axles", ""},
        {"g_weight_for_g", lok(), "G", "brake", "68"},
        {"position_compared_in_capitals", lok(), "g", "brake", "68"},
        {"gp_takes_the_p_weight", lok(), "G+P", "brake", "90"},
        {"ll_p_takes_the_p_weight", lok(), "LL+P", "brake", "90"},
        {"empty_position_takes_the_p_weight", lok(), "", "brake", "90"},
        {"r_without_its_weight_is_empty", lok(), "R", "brake", ""},
        {"r_mg_reads_its_own_key", VeylMap{{q("Bremsgewicht R+Mg"), q("120")}}, "R+Mg", "brake", "120"},
        {"r_e_reads_its_short_key", VeylMap{{q("bremsgewichtRE"), 101}}, "R+E", "brake", "101"},
        {"p_e_reads_its_key", VeylMap{{q("Bremsgewicht P+E"), q("95")}}, "P+E", "brake", "95"},
        {"half_tonne_brake_weight_rounds_up", VeylMap{{q("Bremsgewicht P"), 62.5}}, "P", "brake", "63"},
        {"series_from_the_short_key", VeylMap{{q("Baureihe"), q(" 193 ")}}, "G", "series", "193"},
    };
    return cases;
}

QString feldVon(const BrakeSheetLocoRow& row, const std::string& feld)
{
    if (feld == "weight")
        return row.totalWeightKg;
    if (feld == "length")
        return row.lengthOverBuffers;
    if (feld == "axles")
        return row.axleCount;
    if (feld == "brake")
        return row.brakeWeightT;
    return row.series;
}

TEST(InternationalBrakeSheetMapper, reads_weights_lengths_axles_and_brake_weights_tolerantly)
{
    for (const MapperCase& c : mapperCases()) {
        SCOPED_TRACE(c.name);
        const BrakeSheetLocoRow row = InternationalBrakeSheetMapper::locoFromDatabase(c.record, q(c.bremsstellung), 1);
        EXPECT_EQ(feldVon(row, c.feld), q(c.erwartet));
        EXPECT_EQ(row.brakePosition, q(c.bremsstellung)) << "kept as given";
    }
}

// ---- field checks ---------------------------------------------------------------------

struct PruefCase {
    const char* name;
    std::optional<QString> (*pruefung)(const QString&);
    const char* eingabe;
    const char* meldung; // nullptr: none
};

std::optional<QString> bremshundertstel(const QString& t) { return brwGanzzahlFehler(t, 250, 1, q("%")); }
std::optional<QString> radsaetze(const QString& t) { return brwGanzzahlFehler(t, 24, 2); }
std::optional<QString> gewicht(const QString& t) { return brwGanzzahlFehler(t, 300000, 1000, q("kg")); }
std::optional<QString> festhaltekraft(const QString& t) { return brwGanzzahlFehler(t, 1000, 1); }

const PruefCase kPruefCases[] = {
    {"percentage_empty_is_fine", bremshundertstel, "", nullptr},
    {"percentage_blank_is_fine", bremshundertstel, "  ", nullptr},
    {"percentage_zero_names_range_and_unit", bremshundertstel, "0", "Zwischen 1 und 250 %"},
    {"percentage_upper_bound_is_fine", bremshundertstel, "250", nullptr},
    {"percentage_above_bound", bremshundertstel, "251", "Zwischen 1 und 250 %"},
    {"percentage_fraction_is_no_whole_number", bremshundertstel, "1,5", "Nur ganze Zahlen"},
    {"axles_one_names_range_without_unit", radsaetze, "1", "Zwischen 2 und 24"},
    {"axles_two_is_fine", radsaetze, "2", nullptr},
    {"weight_without_separators", gewicht, "999", "Zwischen 1000 und 300000 kg"},
    {"weight_in_range", gewicht, " 84000 ", nullptr},
    {"parking_force_zero", festhaltekraft, "0", "Zwischen 1 und 1000"},
    {"length_empty_is_fine", brwKommazahlFehler, "", nullptr},
    {"length_half_metre_is_out_of_range", brwKommazahlFehler, "0,5", "Zwischen 1.0 und 100.0 m"},
    {"length_with_comma_is_read", brwKommazahlFehler, "1,5", nullptr},
    {"length_upper_bound", brwKommazahlFehler, "100", nullptr},
    {"length_above_bound", brwKommazahlFehler, "100.01", "Zwischen 1.0 und 100.0 m"},
    {"length_two_points_is_no_number", brwKommazahlFehler, "1.2.3", "Keine gültige Zahl"},
    {"number_empty_is_fine", brwLoknummerFehler, "", nullptr},
    {"number_ten_digits", brwLoknummerFehler, "91 80 6185 12", "Zwölf Ziffern erwartet"},
    {"number_eleven_digits", brwLoknummerFehler, "91806185123", "Zwölf Ziffern erwartet"},
    {"number_twelve_digits_with_separators", brwLoknummerFehler, "91 80 6185 123-7", nullptr},
    {"number_letters_only_count_no_digits", brwLoknummerFehler, "Lok", nullptr},
    {"line_empty_is_fine", brwStreckenklasseFehler, "", nullptr},
    {"line_b2_has_no_number", brwStreckenklasseFehler, "b2", "A bis C ohne Nummer"},
    {"line_e5_is_fine", brwStreckenklasseFehler, "E5", nullptr},
    {"line_d_is_fine", brwStreckenklasseFehler, "d", nullptr},
    {"line_d4_is_fine", brwStreckenklasseFehler, "D4", nullptr},
    {"line_digit_alone", brwStreckenklasseFehler, "2", "z. B. B oder D2"},
    {"line_f_is_no_category", brwStreckenklasseFehler, "F", "z. B. B oder D2"},
    {"line_two_digits", brwStreckenklasseFehler, "D22", "z. B. B oder D2"},
};

TEST(InternationalFieldChecks, give_the_message_under_the_field_or_none)
{
    for (const PruefCase& c : kPruefCases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> meldung = c.pruefung(q(c.eingabe));
        if (c.meldung)
            EXPECT_EQ(meldung, q(c.meldung));
        else
            EXPECT_FALSE(meldung) << meldung->toStdString();
    }
}

// ---- stored form ----------------------------------------------------------------------

InternationalExportOptions gefuellt()
{
    InternationalExportOptions o;
    o.remarksDuringRun = q("Rangierfahrt in Basel");
    o.trainSpecifics = q("Lademaßüberschreitung");
    o.hasDangerousGoods = true;
    o.hasWasteTransports = true;
    o.verifiedBy = q("M. Berger");
    o.verificationDate = q("05.03.2025");
    o.verificationTime = q("07:45");
    o.note = q("Lok getauscht");
    o.language = BrakeSheetLanguage::fr;
    BrakeSheetLocoRow erste = InternationalBrakeSheetMapper::locoFromDatabase(lok(), q("P"), 1);
    erste.brakeBlockType = q("K");
    erste.parkingBrakeForce = q("150");
    erste.remarks = q("führend");
    BrakeSheetLocoRow zweite;
    zweite.position = q("2");
    zweite.number = q("91 80 6193 001-2");
    o.locomotives = {erste, zweite};
    o.requiredBrakePercentage = q("67");
    o.parkingBrakeUnit = ParkingBrakeUnit::tonnes;
    o.brakePosition = BrakeSheetBrakePosition::llPlusP;
    o.issuingRu = q("Muster Rail GmbH");
    o.countryCodes = {q("DE"), q("CH"), q("IT")};
    o.trainCategories = {q("ME100"), q(""), q("ME120")};
    o.vmaxPerCountry = {q("100"), q("90"), q("")};
    o.etcsTrainCategory = q("FG");
    o.etcsVmax = q("100");
    o.requiredLineCategory = q("D4");
    o.wagonListAsWorkbook = true;
    return o;
}

TEST(InternationalStoredForm, writes_the_keys_in_their_order)
{
    const VeylMap json = internationaleAngabenAlsJson(gefuellt(), q("Anna Schmidt"));
    EXPECT_EQ(json.keys().join(u','),
              q("format,language,erstellerName,locomotives,requiredBrakePercentage,parkingBrakeUnit,brakePosition,"
                "issuingRu,remarksDuringRun,trainSpecifics,hasDangerousGoods,hasExceptionalConsignment,"
                "hasAdditionalDocuments,hasWasteTransports,verifiedBy,verificationDate,verificationTime,note,"
                "countryCodes,trainCategories,vmaxPerCountry,etcsTrainCategory,etcsVmax,requiredLineCategory"));
    EXPECT_EQ(json.value(q("format")), VeylValue(q("pro-angaben-1")));
    EXPECT_EQ(json.value(q("language")), VeylValue(q("fr")));
    EXPECT_EQ(json.value(q("erstellerName")), VeylValue(q("Anna Schmidt")));
    EXPECT_EQ(json.value(q("parkingBrakeUnit")), VeylValue(q("tonnes")));
    EXPECT_EQ(json.value(q("brakePosition")), VeylValue(q("llPlusP")));
    EXPECT_EQ(json.value(q("hasDangerousGoods")), VeylValue(true));
    EXPECT_EQ(json.value(q("countryCodes")), VeylValue(VeylList{q("DE"), q("CH"), q("IT")}));
    EXPECT_FALSE(json.contains(q("wagonListAsWorkbook")));
    const VeylList& loks = json.value(q("locomotives")).toList();
    ASSERT_EQ(loks.size(), 2u);
    EXPECT_EQ(loks[0].toMap().keys().join(u','),
              q("position,number,series,axleCount,lengthOverBuffers,totalWeightKg,brakeBlockType,brakePosition,"
                "brakeWeightT,parkingBrakeForce,remarks"));
    EXPECT_EQ(loks[0].toMap().value(q("totalWeightKg")), VeylValue(q("84000")));

    const VeylMap extra = internationalExtra(gefuellt(), q("Anna Schmidt"));
    EXPECT_EQ(extra.keys(), (QStringList{q("hasInternationalBrakeSheet"), q("internationalBrakeSheet")}));
    EXPECT_EQ(extra.value(q("hasInternationalBrakeSheet")), VeylValue(true));
    EXPECT_EQ(extra.value(q("internationalBrakeSheet")), VeylValue(json));
}

TEST(InternationalStoredForm, round_trip_loses_only_the_workbook_switch)
{
    const InternationalExportOptions o = gefuellt();
    const VeylMap json = internationaleAngabenAlsJson(o, q("Anna Schmidt"));
    ASSERT_TRUE(istInternationaleAngabe(json));
    EXPECT_EQ(spracheAusJson(json), BrakeSheetLanguage::fr);
    EXPECT_EQ(erstellerAusJson(json), q("Anna Schmidt"));
    InternationalExportOptions erwartet = o;
    erwartet.wagonListAsWorkbook = false;
    EXPECT_EQ(internationaleAngabenAusJson(json, BrakeSheetLanguage::fr), erwartet);

    // The language comes from the caller, not from the stored map.
    erwartet.language = BrakeSheetLanguage::pl;
    EXPECT_EQ(internationaleAngabenAusJson(json, BrakeSheetLanguage::pl), erwartet);
}

TEST(InternationalStoredForm, reading_takes_odd_values_as_empty_false_or_default)
{
    VeylMap json{{q("format"), q("pro-angaben-1")},
                 {q("brakePosition"), q("G")},
                 {q("parkingBrakeUnit"), q("kilonewton")},
                 {q("hasDangerousGoods"), q("true")},
                 {q("hasExceptionalConsignment"), 1},
                 {q("hasWasteTransports"), true},
                 {q("requiredBrakePercentage"), 67},
                 {q("issuingRu"), true},
                 {q("note"), nullptr},
                 {q("countryCodes"), q("DE")},
                 {q("trainCategories"), VeylList{q("ME100"), nullptr, 120}},
                 {q("locomotives"),
                  VeylList{VeylMap{{q("number"), q("1")}, {q("axleCount"), 4}}, q("kein Objekt"), nullptr,
                           VeylMap{{q("position"), q("2")}, {q("remarks"), nullptr}}}}};
    const InternationalExportOptions o = internationaleAngabenAusJson(json, BrakeSheetLanguage::de);
    EXPECT_EQ(o.brakePosition, BrakeSheetBrakePosition::p) << "names compare exactly";
    EXPECT_EQ(o.parkingBrakeUnit, ParkingBrakeUnit::kiloNewton);
    EXPECT_FALSE(o.hasDangerousGoods) << "the text true is not the flag";
    EXPECT_FALSE(o.hasExceptionalConsignment);
    EXPECT_TRUE(o.hasWasteTransports);
    EXPECT_EQ(o.requiredBrakePercentage, q("67"));
    EXPECT_EQ(o.issuingRu, q("true"));
    EXPECT_EQ(o.note, QString());
    EXPECT_EQ(o.verifiedBy, QString());
    EXPECT_TRUE(o.countryCodes.isEmpty()) << "a single text is not a list";
    EXPECT_EQ(o.trainCategories, (QStringList{q("ME100"), QString(), q("120")}));
    EXPECT_TRUE(o.vmaxPerCountry.isEmpty()) << "the lists are not brought to one length";
    ASSERT_EQ(o.locomotives.size(), 2);
    EXPECT_EQ(o.locomotives[0].number, q("1"));
    EXPECT_EQ(o.locomotives[0].axleCount, q("4"));
    EXPECT_EQ(o.locomotives[1].position, q("2"));
    EXPECT_EQ(o.locomotives[1].remarks, QString());

    json.remove(q("brakePosition"));
    json.insert(q("parkingBrakeUnit"), q("tonnes"));
    const InternationalExportOptions ohne = internationaleAngabenAusJson(json, BrakeSheetLanguage::de);
    EXPECT_EQ(ohne.brakePosition, BrakeSheetBrakePosition::p) << "missing reads p, though a new form starts at g";
    EXPECT_EQ(ohne.parkingBrakeUnit, ParkingBrakeUnit::tonnes);
    json.insert(q("locomotives"), q("keine Liste"));
    EXPECT_TRUE(internationaleAngabenAusJson(json, BrakeSheetLanguage::de).locomotives.isEmpty());
}

TEST(InternationalStoredForm, missing_language_and_creator_read_de_and_empty)
{
    const VeylMap json{{q("format"), q("pro-angaben-1")}};
    EXPECT_EQ(spracheAusJson(json), BrakeSheetLanguage::de);
    EXPECT_EQ(erstellerAusJson(json), QString());
    EXPECT_EQ(spracheAusJson(VeylMap{{q("language"), q("DE")}}), BrakeSheetLanguage::de);
    EXPECT_EQ(spracheAusJson(VeylMap{{q("language"), q("cs")}}), BrakeSheetLanguage::cs);
}

TEST(InternationalStoredForm, only_a_map_of_this_format_is_recognised)
{
    EXPECT_TRUE(istInternationaleAngabe(VeylMap{{q("format"), q("pro-angaben-1")}}));
    EXPECT_FALSE(istInternationaleAngabe(VeylMap{}));
    EXPECT_FALSE(istInternationaleAngabe(VeylMap{{q("format"), q("pro-angaben-2")}}));
    EXPECT_FALSE(istInternationaleAngabe(VeylMap{{q("format"), q("PRO-ANGABEN-1")}}));
    EXPECT_FALSE(istInternationaleAngabe(VeylValue(q("pro-angaben-1"))));
    EXPECT_FALSE(istInternationaleAngabe(VeylValue()));
    EXPECT_FALSE(istInternationaleAngabe(VeylValue(VeylList{VeylMap{{q("format"), q("pro-angaben-1")}}})));
}

} // namespace
