// The guided scan's catalogue of inscriptions and the preview texts of read
// values.
#include "legacy/wagon_list_pro/anschrift_katalog.h"

#include "json/veyl_json.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;

namespace {

VeylMap json(const char* text)
{
    return VeylJson::parseObject(QString::fromUtf8(text).replace(u'\'', u'"'));
}

} // namespace

TEST(AnschriftKatalogTest, preview_texts)
{
    struct Case {
        const char* name;
        Anschrift anschrift;
        const char* werte;
        const char* preview;
    };
    const Case cases[] = {
        {"tare_21250_rounds_up", Anschrift::leergewicht, "{'leerKg': 21250}", "21,3 t"},
        {"tare_21240_rounds_down", Anschrift::leergewicht, "{'leerKg': 21240}", "21,2 t"},
        {"tare_text_with_a_blank_is_unreadable", Anschrift::leergewicht, "{'leerKg': '24 900', 'kN': 22.9, 'fstbArt': '(H)'}",
         " t,  22,9 kN,  Fstb. (H)"},
        {"tare_with_force_and_kind_number", Anschrift::leergewicht, "{'leerKg': 24900, 'kN': 22.9, 'fstbArt': '(H)'}",
         "24,9 t,  22,9 kN,  Fstb. (H)"},
        {"tare_kind_null_left_out", Anschrift::leergewicht, "{'leerKg': 24900, 'fstbArt': null}", "24,9 t"},
        {"max_load", Anschrift::maxLadung, "{'maxLoad': '58,5'}", "58,5 t"},
        {"length", Anschrift::laenge, "{'laengeUeberPuffer': 14}", "14,0 m"},
        {"brake_auto", Anschrift::lastwechsel, "{'type': 'auto', 'max': 36}", "Automatisch,  Max 36 t"},
        {"brake_three_stages", Anschrift::lastwechsel,
         "{'type': '3-stage', 'leer': 22, 'teil': 40, 'voll': 58, 'umstell1': 32, 'umstell2': 50}",
         "3-stufig:  22 / 40 / 58 t\nUmstell: 32 / 50 t"},
        {"brake_two_stages_without_numbers", Anschrift::lastwechsel, "{'type': '2-stage'}", "2-stufig:   /  t\nUmstell:  t"},
        {"brake_block", Anschrift::bremssohle, "{'bremssohle': 'LL'}", "Sohle LL"},
        {"brake_block_missing", Anschrift::bremssohle, "{}", "Sohle ?"},
        {"revision", Anschrift::revision, "{'letztesDatum': '20.08.20', 'intervallJahre': 6}",
         "letzte Revision 20.08.20,  Intervall 6 Jahre"},
        {"revision_missing_parts", Anschrift::revision, "{}", "letzte Revision ?,  Intervall ? Jahre"},
        {"placard", Anschrift::gefahrgut, "{'unNummer': '1203', 'kemlerzahl': '33'}", "UN 1203,  Gefahrzahl 33"},
        {"placard_without_kemler", Anschrift::gefahrgut, "{'unNummer': '1203', 'kemlerzahl': ''}", "UN 1203"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnschriftKatalog::beschreibe(c.anschrift, json(c.werte)), QString::fromUtf8(c.preview));
    }
}

TEST(AnschriftKatalogTest, catalogue_rows)
{
    EXPECT_FALSE(AnschriftKatalog::eintrag(Anschrift::wagennummer).scanTyp);
    EXPECT_FALSE(AnschriftKatalog::eintrag(Anschrift::halter).scanTyp);
    const AnschriftEintrag sohle = AnschriftKatalog::eintrag(Anschrift::bremssohle);
    EXPECT_EQ(sohle.scanTyp, ScanType::brakeBlock);
    EXPECT_EQ(sohle.datenSchluessel, QStringLiteral("brakeBlockData"));
    EXPECT_EQ(sohle.fehlerText, QStringLiteral("Konnte Bremssohle nicht erkennen"));
    EXPECT_EQ(AnschriftKatalog::eintrag(Anschrift::lastwechsel).datenSchluessel, QStringLiteral("brakeData"));
    EXPECT_EQ(AnschriftKatalog::text(Anschrift::halter), QStringLiteral("Anschrift.halter"));
}
