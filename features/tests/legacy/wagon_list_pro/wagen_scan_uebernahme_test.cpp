// Taking the values of one read inscription into a wagon map: the bounds of
// what occurs on a freight wagon, the formats written, the revision dates
// with a fixed clock, and the brake panel kinds.
#include "legacy/wagon_list_pro/wagen_scan_uebernahme.h"

#include "json/veyl_json.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;

namespace {

VeylMap json(const char* text)
{
    return VeylJson::parseObject(QString::fromUtf8(text).replace(u'\'', u'"'));
}

QString at(const VeylMap& map, const char* key)
{
    return map.value(QString::fromUtf8(key)).textForm().value_or(QStringLiteral("<none>"));
}

// 2026-06-15: two-digit years up to 27 belong to this century.
const WagenScanUebernahme::Heute kIn2026 = [] { return QDate(2026, 6, 15); };

struct Case {
    const char* name;
    Anschrift anschrift;
    const char* werte;
    bool taken;
    const char* key;      // entry checked when taken
    const char* expected; // its text
};

const Case kCases[] = {
    {"tare_2950_kg_is_3_t", Anschrift::leergewicht, "{'leerKg': 2950}", true, "Leergewicht", "3,0"},
    {"tare_2949_kg_is_2_9_t_refused", Anschrift::leergewicht, "{'leerKg': 2949}", false, "", ""},
    {"tare_given_in_tonnes_refused", Anschrift::leergewicht, "{'leerKg': 21.25}", false, "", ""},
    {"tare_130_t_taken", Anschrift::leergewicht, "{'leerKg': 130000}", true, "Leergewicht", "130,0"},
    {"tare_rounds_half_away_from_zero", Anschrift::leergewicht, "{'leerKg': '21250'}", true, "Leergewicht", "21,3"},
    {"holding_force_written", Anschrift::leergewicht, "{'leerKg': 24900, 'kN': '22,9', 'fstbArt': ' (H) '}", true,
     "Feststellbremse kN", "22,9"},
    {"parking_brake_kind_trimmed", Anschrift::leergewicht, "{'leerKg': 24900, 'fstbArt': ' (H) '}", true, "Fstb.",
     "(H)"},
    {"max_load_150_taken", Anschrift::maxLadung, "{'maxLoad': 150}", true, "Max Ladung", "150,0"},
    {"max_load_150_01_refused", Anschrift::maxLadung, "{'maxLoad': 150.01}", false, "", ""},
    {"max_load_5_taken", Anschrift::maxLadung, "{'maxLoad': '5'}", true, "Max Ladung", "5,0"},
    {"length_text_with_comma", Anschrift::laenge, "{'laengeUeberPuffer': '12,68'}", true, "LüP", "12,68"},
    {"length_whole_number", Anschrift::laenge, "{'laengeUeberPuffer': 14}", true, "LüP", "14,0"},
    {"length_40_01_refused", Anschrift::laenge, "{'laengeUeberPuffer': 40.01}", false, "", ""},
    {"brake_block_trimmed", Anschrift::bremssohle, "{'bremssohle': ' LL '}", true, "Bremssohle", "LL"},
    {"brake_block_lower_case_refused", Anschrift::bremssohle, "{'bremssohle': 'k'}", false, "", ""},
    {"brake_block_missing_refused", Anschrift::bremssohle, "{}", false, "", ""},
    {"placard_un_number", Anschrift::gefahrgut, "{'unNummer': '1203', 'kemlerzahl': '33'}", true, "Gefahrzahl", "33"},
    {"placard_without_un_refused", Anschrift::gefahrgut, "{'kemlerzahl': '33'}", false, "", ""},
    {"wagon_number_never_taken", Anschrift::wagennummer, "{'number': '318049521236'}", false, "", ""},
    {"keeper_never_taken", Anschrift::halter, "{'vkm': 'D-DB'}", false, "", ""},
    {"revision_two_digit_year", Anschrift::revision, "{'letztesDatum': '20.08.20', 'intervallJahre': 6}", true,
     "Datum Revision", "20.08.2026"},
    {"revision_leap_day_rolls_over", Anschrift::revision, "{'letztesDatum': '29.02.2024', 'intervallJahre': 5}", true,
     "Datum der nächsten Revision", "01.03.2029"},
    {"revision_year_27_is_this_century", Anschrift::revision, "{'letztesDatum': '01.02.27', 'intervallJahre': '2'}",
     true, "Datum Revision", "01.02.2029"},
    {"revision_year_28_is_the_last_century", Anschrift::revision, "{'letztesDatum': '01.02.28', 'intervallJahre': 2}",
     true, "Datum Revision", "01.02.1930"},
    {"revision_unreadable_date_refused", Anschrift::revision, "{'letztesDatum': '2020-08-20', 'intervallJahre': 6}",
     false, "", ""},
    {"revision_without_date_refused", Anschrift::revision, "{'intervallJahre': 6}", false, "", ""},
};

} // namespace

TEST(WagenScanUebernahmeTest, value_table)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        VeylMap wagen = json("{'Gattung': 'Sgns'}");
        const VeylMap before = wagen;
        EXPECT_EQ(WagenScanUebernahme::inWagenMap(c.anschrift, json(c.werte), wagen, kIn2026), c.taken);
        if (c.taken) {
            EXPECT_EQ(at(wagen, c.key), QString::fromUtf8(c.expected));
        } else {
            EXPECT_EQ(wagen, before) << "a refused value writes nothing";
        }
    }
}

TEST(WagenScanUebernahmeTest, missing_holding_force_and_kind_keep_the_entries)
{
    VeylMap wagen = json("{'Feststellbremse kN': '20,0', 'Fstb.': 'H'}");
    ASSERT_TRUE(WagenScanUebernahme::inWagenMap(Anschrift::leergewicht, json("{'leerKg': 24900, 'kN': 0, 'fstbArt': ''}"),
                                                wagen, kIn2026));
    EXPECT_EQ(at(wagen, "Leergewicht"), QStringLiteral("24,9"));
    EXPECT_EQ(at(wagen, "Feststellbremse kN"), QStringLiteral("20,0"));
    EXPECT_EQ(at(wagen, "Fstb."), QStringLiteral("H"));
}

TEST(WagenScanUebernahmeTest, the_next_revision_is_written_under_both_keys)
{
    VeylMap wagen = json("{'Datum Revision': '01.01.2020'}");
    ASSERT_TRUE(WagenScanUebernahme::inWagenMap(
        Anschrift::revision, json("{'letztesDatum': '20.08.2020', 'intervallJahre': 6, 'monatsZuschlag': 3}"), wagen,
        kIn2026));
    EXPECT_EQ(at(wagen, "Datum Revision"), QStringLiteral("20.08.2026"));
    EXPECT_EQ(at(wagen, "Datum der nächsten Revision"), QStringLiteral("20.08.2026"));
    EXPECT_FALSE(wagen.contains(WagenScanUebernahme::kLetzteRevision));
}

TEST(WagenScanUebernahmeTest, an_unread_interval_is_never_guessed)
{
    for (const char* werte : {"{'letztesDatum': '20.08.2020'}", "{'letztesDatum': '20.08.2020', 'intervallJahre': 0}",
                              "{'letztesDatum': '20.08.2020', 'intervallJahre': 13}",
                              "{'letztesDatum': '20.08.2020', 'intervallJahre': '8.0'}",
                              "{'letztesDatum': '20.08.2020', 'intervallJahre': null}"}) {
        SCOPED_TRACE(werte);
        VeylMap wagen = json("{'Datum Revision': '01.01.2027', 'Datum der nächsten Revision': '01.01.2027'}");
        ASSERT_TRUE(WagenScanUebernahme::inWagenMap(Anschrift::revision, json(werte), wagen, kIn2026));
        EXPECT_EQ(at(wagen, "Datum Revision"), QString());
        EXPECT_EQ(at(wagen, "Datum der nächsten Revision"), QString());
        EXPECT_EQ(at(wagen, "Datum letzte Revision"), QStringLiteral("20.08.2020"));
        EXPECT_EQ(at(wagen, "Revision Hinweis"), QStringLiteral("Intervall nicht erkannt"));
    }
    // A later reading with its interval clears the marking.
    VeylMap wagen;
    WagenScanUebernahme::inWagenMap(Anschrift::revision, json("{'letztesDatum': '20.08.2020'}"), wagen, kIn2026);
    ASSERT_TRUE(WagenScanUebernahme::inWagenMap(Anschrift::revision,
                                                json("{'letztesDatum': '20.08.2020', 'intervallJahre': 8}"), wagen,
                                                kIn2026));
    EXPECT_EQ(at(wagen, "Datum Revision"), QStringLiteral("20.08.2028"));
    EXPECT_FALSE(wagen.contains(WagenScanUebernahme::kRevisionHinweis));
}

TEST(WagenScanUebernahmeTest, brake_panel_kinds)
{
    VeylMap wagen = json("{'Bremsgewicht (leer)': '20', 'Bremsgewicht (voll)': '60', 'Umstellgewicht1': '30', "
                         "'Umstellgewicht2': '50', 'Steuerventile': '1'}");
    ASSERT_TRUE(WagenScanUebernahme::inWagenMap(Anschrift::lastwechsel, json("{'type': 'AUTO', 'max': 107.6, 'ventile': 3}"),
                                                wagen));
    EXPECT_EQ(wagen.value(u"AutomLastabbremsung"), VeylValue(true));
    EXPECT_EQ(wagen.value(u"isThreeStageManual"), VeylValue(false));
    EXPECT_EQ(at(wagen, "Bremsgewicht (beladen)"), QStringLiteral("108"));
    for (const char* cleared : {"Bremsgewicht (leer)", "Bremsgewicht (voll)", "Umstellgewicht1", "Umstellgewicht2"})
        EXPECT_EQ(at(wagen, cleared), QString()) << cleared;
    EXPECT_EQ(at(wagen, "Steuerventile"), QStringLiteral("3"));

    VeylMap three;
    EXPECT_FALSE(WagenScanUebernahme::inWagenMap(Anschrift::lastwechsel,
                                                 json("{'type': '3-stage', 'leer': 0, 'umstell1': 30}"), three));
    EXPECT_TRUE(three.keys().isEmpty());
    ASSERT_TRUE(WagenScanUebernahme::inWagenMap(
        Anschrift::lastwechsel,
        json("{'type': '3-stage', 'leer': 22, 'teil': 40, 'voll': 58.5, 'umstell1': 32, 'umstell2': 0}"), three));
    EXPECT_EQ(three.value(u"isThreeStageManual"), VeylValue(true));
    EXPECT_EQ(at(three, "Bremsgewicht (voll)"), QStringLiteral("59"));
    EXPECT_EQ(at(three, "Umstellgewicht2"), QString());

    VeylMap two = json("{'Steuerventile': '2'}");
    EXPECT_FALSE(WagenScanUebernahme::inWagenMap(Anschrift::lastwechsel, json("{'umstell1': 30}"), two));
    ASSERT_TRUE(WagenScanUebernahme::inWagenMap(Anschrift::lastwechsel,
                                                json("{'leer': '21,4', 'beladen': 45, 'umstell1': 34.5, 'umstell2': 50}"),
                                                two));
    EXPECT_EQ(at(two, "Bremsgewicht (leer)"), QStringLiteral("21"));
    EXPECT_EQ(at(two, "Bremsgewicht (beladen)"), QStringLiteral("45"));
    EXPECT_EQ(at(two, "Umstellgewicht1"), QStringLiteral("35"));
    EXPECT_EQ(at(two, "Umstellgewicht2"), QString());
    EXPECT_EQ(at(two, "Steuerventile"), QStringLiteral("2")) << "manual kinds leave the valves alone";
}
