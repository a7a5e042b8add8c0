#include "wagon_list_test_support.h"

#include "legacy/wagon_list_pro/wagon_completeness.h"
#include "legacy/wagon_list_pro/wagon_data.h"
#include "legacy/wagon_list_pro/wagon_data_utils.h"
#include "legacy/wagon_list_pro/wagon_format_utils.h"

#include "json/veyl_json.h"
#include "time/date_time.h"

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::at;
using testing::jsonMap;

// ---- WagonData ---------------------------------------------------------------

TEST(WagonDataTest, an_empty_map_gives_the_defaults)
{
    const WagonData data = WagonData::fromMap({});
    EXPECT_EQ(data.wagennummer, QStringLiteral("Unbekannt"));
    EXPECT_EQ(data.wagennummerRaw, QString());
    EXPECT_EQ(data.gattung, QString());
    EXPECT_EQ(data.achsen, 4);
    EXPECT_EQ(data.luep, 0);
    EXPECT_EQ(data.maxLadung, 0);
    EXPECT_FALSE(data.halter);
    EXPECT_FALSE(data.naechsteRevision);
    EXPECT_FALSE(data.steuerventile);
    EXPECT_FALSE(data.isBrakeCutOff);
}

TEST(WagonDataTest, the_eleven_digits_come_from_a_grouped_or_overlong_number)
{
    EXPECT_EQ(WagonData::fromMap(jsonMap("{'Wagennummer': '33 80 6652 007-7'}")).wagennummerRaw,
              QStringLiteral("33806652007"));
    EXPECT_EQ(WagonData::fromMap(jsonMap("{'wagennummer': '3380665200777'}")).wagennummerRaw,
              QStringLiteral("33806652007"));
    EXPECT_EQ(WagonData::fromMap(jsonMap("{'Wagennummer_RAW_11_DIGIT': '11111111111', 'Wagennummer': '2'}"))
                  .wagennummerRaw,
              QStringLiteral("11111111111"));
}

TEST(WagonDataTest, axles_as_text_count_but_a_real_number_falls_back)
{
    EXPECT_EQ(WagonData::fromMap(jsonMap("{'Achsen': '6'}")).achsen, 6);
    EXPECT_EQ(WagonData::fromMap(jsonMap("{'Achsen': 6.5, 'anzahlAchsen': 2}")).achsen, 2);
    VeylMap real;
    real.insert(QStringLiteral("Achsen"), 6.0);
    EXPECT_EQ(WagonData::fromMap(real).achsen, 4);
}

TEST(WagonDataTest, camel_case_keys_and_decimal_commas_are_read)
{
    const WagonData data = WagonData::fromMap(jsonMap(
        "{'laengeUeberPuffer': '16,52', 'leergewicht': 23, 'maxLadung': '66,5', 'gattung': 'Sgns',"
        " 'bremsgewichtLeerLast': '20', 'umstellgewicht1': 30.5, 'bremskraftKn': '25', 'steuerventileAnzahl': '2',"
        " 'verwendendesEvu': 'RailCo', 'datumNaechsterRevision': '2027-04-01', 'AutomLastabbremsung': 'true'}"));
    EXPECT_DOUBLE_EQ(data.luep, 16.52);
    EXPECT_DOUBLE_EQ(data.leergewicht, 23);
    EXPECT_DOUBLE_EQ(data.maxLadung, 66.5);
    EXPECT_EQ(data.gattung, QStringLiteral("Sgns"));
    EXPECT_EQ(data.bremsgewichtLeer, 20.0);
    EXPECT_EQ(data.umstellgewicht1, 30.5);
    EXPECT_EQ(data.feststellbremseKn, 25.0);
    EXPECT_EQ(data.steuerventile, 2);
    EXPECT_EQ(data.halter, QStringLiteral("RailCo"));
    EXPECT_EQ(data.verwendendesEvu, QStringLiteral("RailCo"));
    EXPECT_EQ(data.naechsteRevision, QDate(2027, 4, 1));
    // Only the boolean true switches a flag on.
    EXPECT_FALSE(data.hatAutomLastabbremsung);
}

TEST(WagonDataTest, the_revision_date_is_read_german_first_then_iso)
{
    EXPECT_EQ(WagonData::fromMap(jsonMap("{'Datum Revision': '1.2.2026'}")).naechsteRevision, QDate(2026, 2, 1));
    EXPECT_EQ(WagonData::fromMap(jsonMap("{'Datum der nächsten Revision': 'bald', 'Datum Revision': '03.04.2026'}"))
                  .naechsteRevision,
              QDate(2026, 4, 3));
    VeylMap stamped;
    stamped.insert(QStringLiteral("datumNaechsterRevision"), DateTime::local(2028, 5, 6, 12));
    EXPECT_EQ(WagonData::fromMap(stamped).naechsteRevision, QDate(2028, 5, 6));
}

TEST(WagonDataTest, to_map_writes_null_for_absent_values_and_no_second_date_key)
{
    const VeylMap map = WagonData::fromMap(jsonMap("{'Wagennummer': '33 80 6652 007-7', 'Gattung': 'Sgns'}")).toMap();
    EXPECT_TRUE(at(map, "Datum Revision").isNull());
    EXPECT_TRUE(map.contains(QStringLiteral("Datum Revision")));
    EXPECT_FALSE(map.contains(QStringLiteral("Datum der nächsten Revision")));
    EXPECT_TRUE(at(map, "Halter").isNull());
    EXPECT_FALSE(map.contains(QStringLiteral("MaxGeschwindigkeit")));
    EXPECT_EQ(map.keys().first(), QStringLiteral("Wagennummer"));
}

TEST(WagonDataTest, the_map_round_trips_and_the_master_map_adds_camel_case_keys)
{
    WagonData data;
    data.wagennummer = QStringLiteral("33 80 6652 007-7");
    data.wagennummerRaw = QStringLiteral("33806652007");
    data.gattung = QStringLiteral("Sgns");
    data.achsen = 6;
    data.luep = 19.74;
    data.bestimmungsbahnhofLang = QStringLiteral("Hamburg-Waltershof");
    data.bremsgewichtBeladen = 58;
    data.steuerventile = 2;
    data.halter = QStringLiteral("RailCo");
    data.isThreeStageManual = true;
    data.naechsteRevision = QDate(2027, 1, 31);
    const VeylMap map = data.toMap();
    EXPECT_EQ(at(map, "Bestimmungsbahnhof").toText(), QStringLiteral("Hamburg-Waltershof"));
    EXPECT_EQ(at(map, "Datum der nächsten Revision").toText(), QStringLiteral("31.01.2027"));
    EXPECT_EQ(WagonData::fromMap(map), data);

    const VeylMap master = data.toMasterDbMap();
    EXPECT_EQ(at(master, "wagennummer").toText(), QStringLiteral("33806652007"));
    EXPECT_EQ(at(master, "datumNaechsterRevision").toText(), QStringLiteral("2027-01-31"));
    EXPECT_EQ(at(master, "bremsgewichtBeladen").toDouble(), 58);
    EXPECT_TRUE(at(master, "bremsgewichtVoll").isNull());
    EXPECT_EQ(WagonData::fromMap(master), data);
}

TEST(WagonDataTest, copy_with_replaces_given_fields_and_never_clears)
{
    WagonData data;
    data.wagennummer = QStringLiteral("X");
    data.bemerkung = QStringLiteral("alt");
    data.isBrakeCutOff = true;
    WagonData::Changes changes;
    changes.gattung = QStringLiteral("Tads");
    changes.achsen = 2;
    const WagonData copy = data.copyWith(changes);
    EXPECT_EQ(copy.gattung, QStringLiteral("Tads"));
    EXPECT_EQ(copy.achsen, 2);
    EXPECT_EQ(copy.bemerkung, QStringLiteral("alt"));
    EXPECT_TRUE(copy.isBrakeCutOff);
    EXPECT_EQ(copy.wagennummer, QStringLiteral("X"));
}

// ---- WagonDataUtils ------------------------------------------------------------

TEST(WagonDataUtilsTest, normalising_fills_display_keys_and_keeps_the_others)
{
    const VeylMap wagon = jsonMap(
        "{'maxLadung': ' 25,5 ', 'Max. Ldg.(t)': 99, 'gattung': ' Sgns ', 'anzahlAchsen': '6',"
        " 'laengeUeberPuffer': 'null', 'LüP': '', 'leergewicht': 'abc', 'umstellgewicht': '31',"
        " 'halter': ' RailCo ', 'Email': 'a@b.de', 'steuerventileAnzahl': '2.0'}");
    const VeylMap out = WagonDataUtils::normalizeWagonData(wagon);
    EXPECT_DOUBLE_EQ(at(out, "Max Ladung").toDouble(), 25.5);
    EXPECT_EQ(at(out, "Gattung").toText(), QStringLiteral("Sgns"));
    EXPECT_EQ(at(out, "Achsen").toInt(), 6);
    // "null" and blank count as absent.
    EXPECT_TRUE(at(out, "LüP").isNumber());
    EXPECT_EQ(at(out, "LüP").toDouble(), 0);
    EXPECT_EQ(at(out, "Leergewicht").toDouble(), 0);
    EXPECT_EQ(at(out, "Umstellgewicht1").toDouble(), 31);
    EXPECT_EQ(at(out, "Halter").toText(), QStringLiteral("RailCo"));
    EXPECT_EQ(at(out, "Halter Email").toText(), QStringLiteral("a@b.de"));
    EXPECT_EQ(at(out, "Steuerventile").toInt(), 1);
    EXPECT_EQ(at(out, "Bremssohle").toText(), QString());
    EXPECT_EQ(at(out, "maxLadung").toText(), QStringLiteral(" 25,5 "));
    EXPECT_EQ(at(wagon, "Max Ladung").kind(), VeylValue::Kind::Null);
}

TEST(WagonDataUtilsTest, the_revision_date_is_normalised_to_german_form)
{
    const auto revision = [](const char* json) {
        return at(WagonDataUtils::normalizeWagonData(jsonMap(json)), "Datum Revision");
    };
    EXPECT_EQ(revision("{'datumNaechsterRevision': '2027-03-09'}").toText(), QStringLiteral("09.03.2027"));
    EXPECT_EQ(revision("{'Datum Revision': ' 9.3.2027 '}").toText(), QStringLiteral("9.3.2027"));
    EXPECT_EQ(revision("{'Datum Revision': 'null', 'Nächste Rev.': '2027-13-01'}").toText(), QStringLiteral("2027-13-01"));
    EXPECT_TRUE(revision("{'Datum Revision': 'null'}").isText());
    EXPECT_FALSE(WagonDataUtils::normalizeWagonData(jsonMap("{}")).contains(QStringLiteral("Datum Revision")));
}

TEST(WagonDataUtilsTest, drafts_replace_store_markers_but_never_user_text)
{
    VeylMap inner;
    inner.insert(QStringLiteral("t"), DateTime::utc(2026, 1, 2, 3, 4));
    inner.insert(QStringLiteral("stamp"), VeylServerTime{});
    inner.insert(QStringLiteral("weg"), VeylDelete{});
    inner.insert(QStringLiteral("text"), QStringLiteral("FieldValue.serverTimestamp() im Text"));
    VeylMap outer;
    outer.insert(QStringLiteral("wagons"), VeylList{VeylValue(inner), VeylValue(5)});
    const VeylValue out = WagonDataUtils::makeJsonEncodable(outer);
    const VeylMap& converted = out.toMap().value(QStringLiteral("wagons")).toList().at(0).toMap();
    EXPECT_EQ(at(converted, "t").toText(), QStringLiteral("2026-01-02T03:04:00.000Z"));
    EXPECT_EQ(at(converted, "stamp").toText(), QStringLiteral("ServerTimestamp_Placeholder"));
    EXPECT_EQ(at(converted, "weg").toText(), QStringLiteral("ServerTimestamp_Placeholder"));
    EXPECT_EQ(at(converted, "text").toText(), QStringLiteral("FieldValue.serverTimestamp() im Text"));
    EXPECT_EQ(VeylJson::firstUnwritable(out), nullptr);
}

struct RemarkCase {
    const char* name;
    const char* remark;
    bool on;
    const char* expected;
};
constexpr RemarkCase kRemarkCases[] = {
    {"on_with_empty_text", "  ", true, "Schad K+R1"},
    {"on_appends_after_a_semicolon", "UN 1203", true, "UN 1203; Schad K+R1"},
    {"on_twice_adds_no_second_marker", "UN 1203; Schad K+R1", true, "UN 1203; Schad K+R1"},
    {"on_keeps_an_older_marker", "Bremse aus!", true, "Bremse aus!"},
    {"off_removes_the_marker_and_its_separator", "UN 1203; Schad K+R1", false, "UN 1203"},
    {"off_removes_a_leading_marker", "Schad K+R1; Rest", false, "Rest"},
    {"off_removes_the_older_markers", "Bremse aus! Schad K+R1; Rest", false, "Rest"},
    // Detected in any letter case, so removed in any letter case too.
    {"off_removes_a_lower_case_marker", "UN 1203; schad k+r1", false, "UN 1203"},
    {"off_removes_an_upper_case_older_marker", "BREMSE AUS!", false, ""},
};

class BrakeRemarkTest : public ::testing::TestWithParam<RemarkCase> {};

TEST_P(BrakeRemarkTest, toggles)
{
    const RemarkCase& c = GetParam();
    const QString out = WagonDataUtils::toggleBrakeRemark(QString::fromUtf8(c.remark), c.on);
    EXPECT_EQ(out, QString::fromUtf8(c.expected));
    EXPECT_EQ(WagonDataUtils::containsBrakeCutOffMarker(out), c.on);
}

INSTANTIATE_TEST_SUITE_P(cases, BrakeRemarkTest, ::testing::ValuesIn(kRemarkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- WagonFormat ---------------------------------------------------------------

TEST(WagonFormatTest, numbers_are_read_tolerantly)
{
    EXPECT_EQ(WagonFormat::safeDouble(VeylValue(QStringLiteral(" 12,5 "))), 12.5);
    EXPECT_EQ(WagonFormat::safeDouble(VeylValue(7)), 7);
    EXPECT_EQ(WagonFormat::safeDouble(VeylValue(QStringLiteral("abc"))), 0);
    EXPECT_EQ(WagonFormat::safeDouble(VeylValue(true)), 0);
    EXPECT_EQ(WagonFormat::safeDouble(VeylValue()), 0);
    EXPECT_EQ(WagonFormat::parseFloatSafeDynamic(VeylValue(QString())), 0);
}

TEST(WagonFormatTest, number_texts)
{
    EXPECT_EQ(WagonFormat::fmt(0), QString());
    EXPECT_EQ(WagonFormat::fmt(12.34), QStringLiteral("12,3"));
    EXPECT_EQ(WagonFormat::fmt(7), QStringLiteral("7,0"));
    EXPECT_EQ(WagonFormat::fmtLuep(14), QStringLiteral("14,0"));
    EXPECT_EQ(WagonFormat::fmtLuep(14.05), QStringLiteral("14,05"));
    EXPECT_EQ(WagonFormat::fmtLuep(16.52), QStringLiteral("16,52"));
    EXPECT_EQ(WagonFormat::formatGattung(QStringLiteral("SGNS")), QStringLiteral("Sgns"));
    EXPECT_EQ(WagonFormat::formatGattung(QString()), QString());
}

TEST(WagonFormatTest, the_check_digit_needs_exactly_eleven_digits)
{
    EXPECT_EQ(WagonFormat::calculateCheckDigit(QStringLiteral("3380665200")), QStringLiteral("?"));
    EXPECT_EQ(WagonFormat::calculateCheckDigit(QStringLiteral("33 80 665200")), QStringLiteral("?"));
    EXPECT_EQ(WagonFormat::calculateCheckDigit(QStringLiteral("338066520071")), QStringLiteral("?"));
    EXPECT_EQ(WagonFormat::calculateCheckDigit(QStringLiteral("33806652007")), QStringLiteral("7"));
}

// ---- WagonVollstaendigkeit -----------------------------------------------------

struct CompletenessCase {
    const char* name;
    const char* wagon;
    QStringList missing;
};

const CompletenessCase kCompletenessCases[] = {
    {"two_stage_without_loaded_weight_and_changeover",
     "{'Gattung': 'Sgns', 'LüP': '19,7', 'Leergewicht': 20, 'Bremsgewicht (leer)': 20, 'Bremsgewicht (beladen)': 0}",
     {QStringLiteral("Bremsgewicht beladen"), QStringLiteral("Umstellgewicht")}},
    {"automatic_load_braking_never_lists_changeover_weights",
     "{'Gattung': 'Sgns', 'LüP': 19, 'Leergewicht': 20, 'AutomLastabbremsung': true}",
     {QStringLiteral("Max. Bremsgewicht")}},
    {"three_stage_in_form_order",
     "{'LüP': 19, 'Leergewicht': '0', 'isThreeStageManual': true, 'Bremsgewicht (beladen)': 40}",
     {QStringLiteral("Gattung"), QStringLiteral("Leergewicht"), QStringLiteral("Bremsgewicht leer"),
      QStringLiteral("Bremsgewicht voll"), QStringLiteral("Umstellgewicht 1"), QStringLiteral("Umstellgewicht 2")}},
    {"complete_two_stage",
     "{'Gattung': 'Sgns', 'LüP': 19, 'Leergewicht': 20, 'Bremsgewicht (leer)': 20,"
     " 'Bremsgewicht (beladen)': '45,5', 'Umstellgewicht1': 30}",
     {}},
    {"blank_type_code_counts_as_missing",
     "{'Gattung': '  ', 'LüP': 19, 'Leergewicht': 20, 'AutomLastabbremsung': true, 'Bremsgewicht (beladen)': 50}",
     {QStringLiteral("Gattung")}},
};

class CompletenessTest : public ::testing::TestWithParam<CompletenessCase> {};

TEST_P(CompletenessTest, lists_the_missing_fields)
{
    const VeylMap wagon = jsonMap(GetParam().wagon);
    EXPECT_EQ(WagonVollstaendigkeit::fehlendeFelder(wagon), GetParam().missing);
    EXPECT_EQ(WagonVollstaendigkeit::istVollstaendig(wagon), GetParam().missing.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(cases, CompletenessTest, ::testing::ValuesIn(kCompletenessCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace veyl::legacy::wagon_list_pro
