// The export wizard's values without widgets: the choice's enumerations and
// rounding, the brake position at opening, the shared train-preparation
// record (first use, loading, storing, what is carried to the next day),
// the sheet data and locomotive texts, the labelling texts of damage cards.
#include "legacy/wagon_list_pro/export_assistent_daten.h"
#include "legacy/wagon_list_pro/lok_auswahl.h"
#include "legacy/wagon_list_pro/meldezettel_zugvorbereitung_zustand.h"

#include "prefs/preferences.h"
#include "value/veyl_value.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;

namespace export_assistent_cases {

using D = ExportAssistentDaten;
const QDate kHeute(2026, 3, 10);
const QString kP = QStringLiteral("standalone_meldezettel_v4_");

QString voll(const char* name)
{
    return kP + QLatin1String(name);
}

// Preferences that record the order of writes and can fail from a given write on.
class ProtokollPreferences : public prefs::MemoryPreferences {
public:
    QStringList geschrieben;
    int fehlerAb = -1;
    void setText(const QString& key, const QString& value) override
    {
        merke(key);
        MemoryPreferences::setText(key, value);
    }
    void setBool(const QString& key, bool value) override
    {
        merke(key);
        MemoryPreferences::setBool(key, value);
    }

private:
    void merke(const QString& key)
    {
        if (fehlerAb >= 0 && geschrieben.size() >= fehlerAb)
            throw std::runtime_error("Speicher voll");
        geschrieben << key;
    }
};

TEST(ExportChoiceValues, enumeration_texts_rounding_and_brake_position)
{
    EXPECT_EQ(toString(ExportListType::nationalPdf), QStringLiteral("ExportListType.nationalPdf"));
    EXPECT_EQ(toString(ExportListType::excelNxb), QStringLiteral("ExportListType.excelNxb"));
    EXPECT_EQ(toString(ExportAction::preview), QStringLiteral("ExportAction.preview"));
    EXPECT_EQ(int(ExportListType::international), 1);
    EXPECT_EQ(int(ExportAction::preview), 2);

    const WagenlisteRundung nurLadung = WagenlisteRundung().copyWith(true, std::nullopt);
    EXPECT_EQ(nurLadung, (WagenlisteRundung{true, false}));
    EXPECT_EQ(nurLadung.ladungText(23.46), QStringLiteral("23"));
    EXPECT_EQ(nurLadung.gesamtText(48.96), QStringLiteral("49,0"));
    EXPECT_EQ(nurLadung.ladungText(12.5), QStringLiteral("13")) << "halves away from zero";
    EXPECT_EQ(nurLadung.ladungText(0), QString());
    EXPECT_EQ(nurLadung.copyWith(std::nullopt, true), (WagenlisteRundung{true, true}));

    struct Fall {
        const char* eingabe;
        const char* erwartet;
    };
    for (const Fall& f : {Fall{" g ", "G"}, Fall{"gp", "G"}, Fall{"R", "P"}, Fall{"", "P"}, Fall{"P", "P"}})
        EXPECT_EQ(startBremsstellung(QString::fromUtf8(f.eingabe)), QString::fromUtf8(f.erwartet)) << f.eingabe;
}

TEST(ExportAssistentDaten, first_use_ticks_only_the_wagon_list_and_stage_one)
{
    D daten;
    daten.laden(prefs::MemoryPreferences(), kHeute);
    const MeldezettelPdfData mz = daten.buildMeldezettelData();
    for (const D::Taetigkeit& t : D::taetigkeiten())
        EXPECT_EQ(daten.haken(t.haken), QLatin1String(t.haken) == QLatin1String(D::kWagenliste)) << t.haken;
    EXPECT_EQ(daten.text(D::kSelectedStufe), QStringLiteral("1"));
    EXPECT_EQ(daten.text(D::kTaetigkeitStufe), QString());
    EXPECT_TRUE(mz.isCheckedWagenliste);
    EXPECT_EQ(mz.bremsstellung, QStringLiteral("P"));
    EXPECT_EQ(mz.zugnummer, QString());
    const Pruefpunkte p = daten.pruefpunkte();
    ASSERT_EQ(p.size(), 13);
    QStringList namen;
    for (const auto& [name, wert] : p)
        namen << name;
    EXPECT_EQ(namen, (QStringList{"kuppelzustand", "schlusssignal", "fdlMitgeteilt", "tfzGekuppelt",
                                  "papiereVollzaehlig", "vorrichtungKontrolliert", "gefahrgutpruefung",
                                  "ridKennzeichnung", "volleBremsprobe", "vereinfachteBremsprobe",
                                  "volleBremsprobeDurchgefuehrt", "wagenlisteErstellt", "bremszettelErstellt"}));
    EXPECT_TRUE(p.last().second);
    const D::Optionen o = daten.optionen();
    EXPECT_FALSE(o.isLandscape || o.shortGattung || o.calcFstbKn || o.rundung.ladung || o.rundung.gesamt);
    EXPECT_TRUE(o.includeMeldezettel && o.includeBremszettel);
}

TEST(ExportAssistentDaten, wagon_list_stored_as_no_clears_both_checks)
{
    prefs::MemoryPreferences p;
    p.setBool(voll(D::kWagenliste), false);
    p.setText(QLatin1String(D::kGespeichertAm), kHeute.toString(Qt::ISODate));
    D daten;
    daten.laden(p, kHeute);
    EXPECT_FALSE(daten.bremszettelErstellt());
    EXPECT_FALSE(daten.pruefpunkte()[11].second);
    EXPECT_FALSE(daten.pruefpunkte()[12].second);
}

TEST(ExportAssistentDaten, stores_record_and_options_in_their_order_and_reads_them_back)
{
    D daten;
    daten.setzeText(D::kEvu, QStringLiteral(" Rail Cargo "));
    daten.setzeText(D::kEigengewichtLok, QStringLiteral(" 84,0 "));
    daten.setzeText(D::kSelectedStufe, QStringLiteral("3"));
    daten.setzeHaken(D::kTriebfahrzeug, true);
    daten.setzeText("bremsprobeTimeDate", QString());
    daten.optionen().rundung.gesamt = true;
    daten.optionen().includeMeldezettel = false;
    ProtokollPreferences p;
    daten.speichern(p, kHeute);

    QStringList erwartet;
    for (const QString& name : D::schluessel())
        erwartet << kP + name;
    for (const char* o : {"isLandscape", "shortGattung", "calcFstbKn", "rundungLadung", "rundungGesamt",
                          "includeMeldezettel", "includeBremszettel"})
        erwartet << QStringLiteral("export_assistent_v1_") + QLatin1String(o);
    erwartet << QLatin1String(D::kGespeichertAm);
    EXPECT_EQ(p.geschrieben, erwartet);
    EXPECT_EQ(D::schluessel().size(), 42);
    EXPECT_EQ(D::schluessel().first(), QStringLiteral("einsatzVonController"));
    EXPECT_EQ(D::schluessel().last(), QStringLiteral("bremsgewPlokController"));
    EXPECT_EQ(p.getText(voll(D::kEvu)), QStringLiteral(" Rail Cargo ")) << "texts are stored as typed";

    D gelesen;
    gelesen.laden(p, kHeute);
    EXPECT_EQ(gelesen.text(D::kEvu), QStringLiteral(" Rail Cargo "));
    EXPECT_EQ(gelesen.text(D::kSelectedStufe), QStringLiteral("3"));
    EXPECT_TRUE(gelesen.haken(D::kTriebfahrzeug));
    EXPECT_EQ(gelesen.optionen(), daten.optionen());
    EXPECT_EQ(gelesen.buildLokDaten().eigengewicht, QStringLiteral("84,0")) << "locomotive texts trimmed";
    EXPECT_EQ(gelesen.buildMeldezettelData().eigengewichtLok, QStringLiteral(" 84,0 ")) << "sheet texts as typed";
}

TEST(ExportAssistentDaten, a_failing_store_keeps_what_was_written_and_ends_quietly)
{
    D daten;
    daten.setzeText(D::kEinsatzVon, QStringLiteral("06:00"));
    daten.setzeText(D::kEinsatzBis, QStringLiteral("14:00"));
    ProtokollPreferences p;
    p.setText(voll(D::kEinsatzBis), QStringLiteral("alt"));
    p.geschrieben.clear();
    p.fehlerAb = 1;
    daten.speichern(p, kHeute);
    EXPECT_EQ(p.getText(voll(D::kEinsatzVon)), QStringLiteral("06:00"));
    EXPECT_EQ(p.getText(voll(D::kEinsatzBis)), QStringLiteral("alt"));
}

TEST(ExportAssistentDaten, yesterdays_times_and_ticks_stay_behind_company_and_locomotive_come_along)
{
    prefs::MemoryPreferences p;
    p.setText(QLatin1String(D::kGespeichertAm), QStringLiteral("2026-03-09"));
    p.setBool(voll(D::kTriebfahrzeug), true);
    p.setBool(voll(D::kWagenliste), false);
    p.setText(voll("kuppelzustandTimeDate"), QStringLiteral("09.03.2026 22:10"));
    p.setText(voll(D::kBremsprobeZeit), QStringLiteral("22:30"));
    p.setText(voll(D::kEvu), QStringLiteral("Rail Cargo"));
    p.setText(voll(D::kBremsgewPlok), QStringLiteral("60"));

    D gestern;
    gestern.laden(p, kHeute);
    EXPECT_FALSE(gestern.haken(D::kTriebfahrzeug));
    EXPECT_TRUE(gestern.haken(D::kWagenliste)) << "back to its default";
    EXPECT_EQ(gestern.text("kuppelzustandTimeDate"), QString());
    EXPECT_EQ(gestern.text(D::kBremsprobeZeit), QString());
    EXPECT_EQ(gestern.text(D::kEvu), QStringLiteral("Rail Cargo"));
    EXPECT_EQ(gestern.text(D::kBremsgewPlok), QStringLiteral("60"));

    // A time of today makes the record today's.
    p.setText(voll("schlusssignalTimeDate"), QStringLiteral("10.03.2026 07:45"));
    D heute;
    heute.laden(p, kHeute);
    EXPECT_TRUE(heute.haken(D::kTriebfahrzeug));
    EXPECT_EQ(heute.text("schlusssignalTimeDate"), QStringLiteral("10.03.2026 07:45"));
    EXPECT_EQ(heute.text("kuppelzustandTimeDate"), QString()) << "yesterday's time still stays behind";
    EXPECT_EQ(heute.text(D::kBremsprobeZeit), QStringLiteral("22:30"));
}

TEST(ExportAssistentDaten, values_typed_before_the_load_are_kept)
{
    prefs::MemoryPreferences p;
    p.setText(voll(D::kEvu), QStringLiteral("gespeichert"));
    p.setText(voll(D::kGleis), QStringLiteral("7"));
    D daten;
    daten.setzeText(D::kEvu, QStringLiteral("getippt"));
    daten.laden(p, kHeute);
    EXPECT_EQ(daten.text(D::kEvu), QStringLiteral("getippt"));
    EXPECT_EQ(daten.text(D::kGleis), QStringLiteral("7"));
}

TEST(ExportAssistentDaten, the_stand_alone_page_reads_what_the_wizard_stored)
{
    D daten;
    daten.setzeHaken(D::kTriebfahrzeug, true);
    daten.setzeText("bremsprobeTimeDate", QStringLiteral("10.03.2026 08:05"));
    daten.setzeText(D::kGleis, QStringLiteral("12"));
    daten.setzeText(D::kLuepLok, QStringLiteral("19,6"));
    prefs::MemoryPreferences p;
    daten.speichern(p, kHeute);

    ZugvorbereitungZustand seite{ZugvorbereitungEingaben{}};
    seite.entwurfLesen(p);
    EXPECT_TRUE(seite.erledigt(6));
    EXPECT_EQ(seite.zeit(3), QStringLiteral("10.03.2026 08:05"));
    EXPECT_EQ(seite.text(ZvText::Gleis), QStringLiteral("12"));
    EXPECT_EQ(seite.text(ZvText::LuepLok), QStringLiteral("19,6"));
}

TEST(ExportAssistentDaten, a_picked_locomotive_fills_the_block_but_not_the_percentage)
{
    D daten;
    daten.setzeText(D::kMbrhFpl, QStringLiteral("73"));
    daten.setzeText(D::kAnzAchsenLok, QStringLiteral("6"));
    daten.setzeText(D::kLuepLok, QStringLiteral("19,9"));
    LokDaten lok;
    lok.eigengewicht = QStringLiteral("84,0");
    lok.bremsgewichtP = QStringLiteral("60");
    daten.applyLok(lok);
    EXPECT_EQ(daten.text(D::kMbrhFpl), QStringLiteral("73"));
    EXPECT_EQ(daten.text(D::kAnzAchsenLok), QStringLiteral("6")) << "no axle count keeps the typed one";
    EXPECT_EQ(daten.text(D::kLuepLok), QString()) << "an empty value replaces the field";
    EXPECT_EQ(daten.text(D::kEigengewichtLok), QStringLiteral("84,0"));
    lok.anzahlDerAchsen = QStringLiteral("4");
    daten.applyLok(lok);
    EXPECT_EQ(daten.text(D::kAnzAchsenLok), QStringLiteral("4"));
}

TEST(ExportAssistentDaten, labelling_texts_of_the_damage_cards)
{
    const QHash<QString, QString> tabelle = bezettelungenAus({
        VeylMap{{QStringLiteral("Schadcode"), QStringLiteral(" 1.1 ")}, {QStringLiteral("Bezettelung"), QStringLiteral("alt")}},
        VeylMap{{QStringLiteral("Schadcode"), QStringLiteral("1.1")}, {QStringLiteral("Bezettelung"), QStringLiteral(" Rot-Zettel ")}},
        VeylMap{{QStringLiteral("Schadcode"), QStringLiteral("")}, {QStringLiteral("Bezettelung"), QStringLiteral("K")}},
        VeylMap{{QStringLiteral("Schadcode"), QStringLiteral("2.2")}},
    });
    EXPECT_EQ(tabelle.size(), 2);
    EXPECT_EQ(tabelle.value(QStringLiteral("1.1")), QStringLiteral("Rot-Zettel")) << "a later entry wins, trimmed";
    EXPECT_EQ(tabelle.value(QStringLiteral("2.2")), QString());

    EXPECT_EQ(zettelText({QStringLiteral("1.1")}, tabelle, true), QStringLiteral("Bezettelung wird geladen …"));
    EXPECT_EQ(zettelText({QStringLiteral("1.1")}, {}, false), QString());
    EXPECT_EQ(zettelText({QStringLiteral("2.2")}, tabelle, false), QStringLiteral("keine Bezettelung hinterlegt"));

    // Six K codes fill two pattern-K sheets; an R1 code adds the R1 note.
    QHash<QString, QString> k;
    QStringList codes;
    for (int i = 1; i <= 6; ++i) {
        k.insert(QStringLiteral("K%1").arg(i), QStringLiteral("K"));
        codes << QStringLiteral("K%1").arg(i);
    }
    k.insert(QStringLiteral("A2"), QStringLiteral("aussetzen, Rotzettel"));
    k.insert(QStringLiteral("M3"), QStringLiteral("M+R 1"));
    EXPECT_EQ(zettelText(codes, k, false), QStringLiteral("Muster K + Muster K"));
    EXPECT_EQ(zettelText({QStringLiteral("A2"), QStringLiteral("M3")}, k, false),
              QStringLiteral("Rot-Zettel + Muster M + Muster R1"));
}

} // namespace export_assistent_cases
