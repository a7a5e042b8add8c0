// The export data of a wagon list and its train mapping: readable rows,
// row maps over cached master data, braked-weight differences, damaged
// wagons, sums and the two parking-brake preparations.
#include "legacy/wagon_list_pro/wagenlisten_export_daten.h"

#include "rail/wagon_number.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;

namespace export_daten_cases {

using veyl::testing::PrintTo;

// A two-stage-free wagon whose document braked weight is simply its mass
// (automatic load braking up to 60 t).
VeylMap wagen(const QString& nummer, double leer, double ladung, const VeylValue& liste = VeylValue())
{
    VeylMap w{
        {QStringLiteral("Wagennummer"), nummer},
        {QStringLiteral("Leergewicht"), leer},
        {QStringLiteral("Gewicht Ladung"), ladung},
        {QStringLiteral("LüP"), 14.0},
        {QStringLiteral("Achsen"), 4},
        {QStringLiteral("AutomLastabbremsung"), true},
        {QStringLiteral("Bremsgewicht (beladen)"), 60.0},
    };
    if (!liste.isNull())
        w.insert(QStringLiteral("Bremsgewicht (berechnet)"), liste);
    return w;
}

ProListe liste(QList<VeylMap> wagenMaps)
{
    WagenlistenExportDaten daten;
    daten.wagen = wagenMaps;
    daten.zugnummer = QStringLiteral(" 47110 ");
    daten.bremsstellung = QStringLiteral("G");
    return daten.alsProListe(wagenMaps);
}

TEST(ProWagonMapper, printed_number_without_raw_key_is_readable_and_short_numbers_are_listed)
{
    const ProZug zug = ProWagonMapper::zug(liste({
        wagen(QStringLiteral("31 80 6652 007-1"), 12, 10),
        wagen(QStringLiteral("3180665200"), 12, 10),  // ten digits
        wagen(QStringLiteral("33806652008"), 12, 10),
    }));
    ASSERT_EQ(zug.positionen.size(), 2u);
    EXPECT_EQ(zug.unlesbareZeilen, QList<int>{2});
    EXPECT_EQ(zug.positionen[0].wagon.number.withoutCheckDigit(), QStringLiteral("31806652007"));
    EXPECT_EQ(zug.bremsstellung, rail::TimetableBrakePosition::g);
    EXPECT_EQ(zug.kopf.trainNumber, QStringLiteral("47110")) << "header texts are trimmed";
    EXPECT_EQ(zug.berechnung.length(), 2);
}

TEST(ProWagonMapper, row_map_keeps_cached_master_data_against_blank_list_values)
{
    ProListe l = liste({});
    l.wagenCache.insert(QStringLiteral("31806652007"),
                        VeylMap{{QStringLiteral("Halter"), QStringLiteral("Cache GmbH")},
                                {QStringLiteral("Gattung"), QStringLiteral("Rns")}});
    VeylMap w{{QStringLiteral("Wagennummer_RAW_11_DIGIT"), QStringLiteral("318066520071")},
              {QStringLiteral("Halter"), QStringLiteral("  ")},
              {QStringLiteral("Gattung"), QStringLiteral("Sgns")},
              {QStringLiteral("Versandbahnhof"), QStringLiteral("Mannheim Rbf")},
              {QStringLiteral("Bestimmungsbahnhof"), QStringLiteral("Basel")},
              {QStringLiteral("Bestimmungsbahnhof Kürzel"), QStringLiteral("RB")}};
    const VeylMap row = ProWagonMapper::zeile(w, l);
    EXPECT_EQ(row.value(u"Halter").toText(), QStringLiteral("Cache GmbH")) << "a blank list value wipes nothing";
    EXPECT_EQ(row.value(u"Gattung").toText(), QStringLiteral("Sgns")) << "a list value wins over the cache";
    EXPECT_EQ(row.value(u"Versandbahnhof Kürzel").toText(), QStringLiteral("Mannheim Rbf"));
    EXPECT_EQ(row.value(u"Bestimmungsbahnhof Kürzel").toText(), QStringLiteral("RB"));
    EXPECT_EQ(row.value(u"Wagennummer_RAW_11_DIGIT").toText(), QStringLiteral("31806652007")) << "cut to 11 digits";

    w.insert(QStringLiteral("Halter"), QStringLiteral("Liste AG"));
    EXPECT_EQ(ProWagonMapper::zeile(w, l).value(u"Halter").toText(), QStringLiteral("Liste AG"));
}

struct AbweichungCase {
    const char* name;
    double leer;
    double ladung;
    VeylValue liste;
    bool abgeschaltet;
    bool erwartet;
};

TEST(ProWagonMapper, braked_weight_differences_beyond_five_hundredths)
{
    const std::vector<AbweichungCase> cases = {
        // document = mass = 24.45
        {"rounding_only", 12.45, 12, VeylValue(24.4), false, false},
        {"tenth_apart", 12.5, 12, VeylValue(24.4), false, true},
        {"text_with_comma_equal", 12.5, 12, VeylValue(QStringLiteral(" 24,5 ")), false, false},
        {"missing_list_value", 12.5, 12, VeylValue(), false, true},
        {"unreadable_list_text", 12.5, 12, VeylValue(QStringLiteral("viel")), false, true},
        {"cut_off_never", 12.5, 12, VeylValue(3.0), true, false},
    };
    for (const AbweichungCase& c : cases) {
        SCOPED_TRACE(c.name);
        VeylMap w = wagen(QStringLiteral("31806652007"), c.leer, c.ladung, c.liste);
        if (c.abgeschaltet)
            w.insert(QStringLiteral("isBrakeCutOff"), true);
        const ProZug zug = ProWagonMapper::zug(liste({wagen(QStringLiteral("33806652008"), 12, 0, VeylValue(12.0)), w}));
        ASSERT_EQ(zug.abweichungen.size(), c.erwartet ? 1 : 0);
        if (c.erwartet) {
            EXPECT_EQ(zug.abweichungen[0].zeile, 2);
            EXPECT_EQ(zug.abweichungen[0].wagennummer, rail::WagonNumber::formatDigits(u"31806652007"));
            EXPECT_DOUBLE_EQ(*zug.abweichungen[0].dokumentTonnen, c.leer + c.ladung);
        }
    }
}

TEST(ProWagonMapper, list_weight_against_a_weight_that_cannot_be_computed)
{
    VeylMap ohneBremse{{QStringLiteral("Wagennummer"), QStringLiteral("31806652007")},
                       {QStringLiteral("Leergewicht"), 12.0}};
    VeylMap mitListe = ohneBremse;
    mitListe.insert(QStringLiteral("Bremsgewicht (berechnet)"), 18.0);

    EXPECT_TRUE(ProWagonMapper::zug(liste({ohneBremse})).abweichungen.isEmpty()) << "0 against nothing";
    const ProZug zug = ProWagonMapper::zug(liste({mitListe}));
    ASSERT_EQ(zug.abweichungen.size(), 1);
    EXPECT_EQ(zug.abweichungen[0].dokumentTonnen, std::nullopt);
    EXPECT_TRUE(zug.abweichungen[0].text().endsWith(QStringLiteral("PRO 18 t, Papier leer")))
        << zug.abweichungen[0].text().toStdString();
}

TEST(WagenlistenExportDaten, damaged_wagons_sums_and_final_destination)
{
    WagenlistenExportDaten daten;
    daten.nach = QStringLiteral("Basel");
    daten.endbahnhof = QString();
    EXPECT_EQ(daten.endbahnhofLang(), QStringLiteral("Basel"));
    daten.endbahnhof = QStringLiteral("Milano");
    EXPECT_EQ(daten.endbahnhofLang(), QStringLiteral("Milano"));

    daten.wagen = {
        VeylMap{{QStringLiteral("Wagennummer"), QStringLiteral("31 80 6652 007-1")},
                {QStringLiteral("Schadcodes"), QStringLiteral(" 4.3.1;; 6.2 ,7.1\n")},
                {QStringLiteral("Leergewicht"), QStringLiteral("12,5")},
                {QStringLiteral("Gewicht Ladung"), QStringLiteral("20,25")},
                {QStringLiteral("LüP"), 14}},
        VeylMap{{QStringLiteral("Wagennummer"), QStringLiteral("3180665")},
                {QStringLiteral("schadcodes"), QStringLiteral("9.9")},
                {QStringLiteral("Gewicht Ladung"), QStringLiteral("unlesbar")}},
        VeylMap{{QStringLiteral("Wagennummer"), QStringLiteral("33806652008")}},
    };
    const QList<Schadwagen> schaden = daten.schadwagen();
    ASSERT_EQ(schaden.size(), 2);
    EXPECT_EQ(schaden[0].rohNummer, QStringLiteral("318066520071"));
    EXPECT_EQ(schaden[0].nummer, rail::WagonNumber::formatDigits(u"31806652007"));
    EXPECT_EQ(schaden[0].schadcodes, (QStringList{QStringLiteral("4.3.1"), QStringLiteral("6.2"), QStringLiteral("7.1")}));
    EXPECT_EQ(schaden[1].nummer, QStringLiteral("3180665")) << "an unreadable number stays as its digits";

    const ExportSummen s = daten.summen();
    EXPECT_DOUBLE_EQ(s.gesamt, 32.75);
    EXPECT_DOUBLE_EQ(s.ladung, 20.25);
    EXPECT_DOUBLE_EQ(s.laenge, 14);

    const WagenlistenExportDaten g = daten.mitBremsstellung(QStringLiteral("G"));
    EXPECT_EQ(g.bremsstellung, QStringLiteral("G"));
    EXPECT_EQ(g.wagen, daten.wagen);
    const ProListe l = daten.alsProListe(daten.wagen, QStringLiteral("für Papier"), QStringLiteral("Chiasso"));
    EXPECT_EQ(l.bemerkungFuerPapier, QStringLiteral("für Papier"));
    EXPECT_EQ(l.bestimmungLang, QStringLiteral("Chiasso"));
}

struct FstbCase {
    const char* name;
    VeylMap wagen;
    QString feld;   // "Feststellbremse kN" after capFstbKn
    QString notiz;  // "Sonstiges RID" after applyFstbKnToRemarks
};

TEST(WagonExportPrep, parking_brake_capped_in_kilonewtons_and_kept_when_weights_are_unknown)
{
    const QString kN = QStringLiteral("Feststellbremse kN");
    const std::vector<FstbCase> cases = {
        // 12.5 t + 20 t weigh 318.7 kN: 40 kN stays, 400 kN is capped.
        {"below_weight_force", VeylMap{{kN, 40}, {QStringLiteral("Leergewicht"), 12.5}, {QStringLiteral("Gewicht Ladung"), 20}},
         QStringLiteral("40,0"), QStringLiteral("Fstb: 40,0 kN")},
        {"capped", VeylMap{{kN, QStringLiteral("400")}, {QStringLiteral("Leergewicht"), 12.5}, {QStringLiteral("Gewicht Ladung"), 20}},
         QStringLiteral("318,7"), QStringLiteral("Fstb: 318,7 kN")},
        {"weights_unknown", VeylMap{{kN, 40}}, QStringLiteral("40,0"), QStringLiteral("Fstb: 40,0 kN")},
        {"load_unreadable", VeylMap{{kN, 400}, {QStringLiteral("Leergewicht"), 12.5}, {QStringLiteral("Gewicht Ladung"), QStringLiteral("?")}},
         QStringLiteral("400,0"), QStringLiteral("Fstb: 400,0 kN")},
        {"remark_extended", VeylMap{{kN, 40}, {QStringLiteral("Sonstiges RID"), QStringLiteral("UN 1203")}},
         QStringLiteral("40,0"), QStringLiteral("UN 1203; Fstb: 40,0 kN")},
        {"remark_once", VeylMap{{kN, 40}, {QStringLiteral("Sonstiges RID"), QStringLiteral("Fstb: 30,0 kN")}},
         QStringLiteral("40,0"), QStringLiteral("Fstb: 30,0 kN")},
    };
    for (const FstbCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WagonExportPrep::capFstbKn({c.wagen})[0].value(kN).toText(), c.feld);
        const VeylMap notiert = WagonExportPrep::applyFstbKnToRemarks({c.wagen})[0];
        EXPECT_EQ(notiert.value(u"Sonstiges RID").toText(), c.notiz);
        EXPECT_EQ(notiert.value(kN), c.wagen.value(kN)) << "the remark path leaves the force alone";
    }

    const VeylMap ohne{{QStringLiteral("Leergewicht"), 12.5}};
    EXPECT_EQ(WagonExportPrep::capFstbKn({ohne})[0], ohne) << "no force, no change";
    EXPECT_EQ(WagonExportPrep::applyFstbKnToRemarks({ohne})[0], ohne);
}

} // namespace export_daten_cases
