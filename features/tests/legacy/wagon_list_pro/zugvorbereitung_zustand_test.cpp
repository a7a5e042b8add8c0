// The train-preparation page's state without widgets: the additional works
// and the user's own text, the decimal fields, the stage marker, the order
// in which the page fills itself, the 46-entry draft and the print record.
#include "legacy/wagon_list_pro/lok_auswahl.h"
#include "legacy/wagon_list_pro/meldezettel_pdf_data.h"
#include "legacy/wagon_list_pro/meldezettel_zugvorbereitung_zustand.h"

#include "prefs/preferences.h"

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

const QDate kHeute(2026, 3, 14);
const QString kP = QStringLiteral("standalone_meldezettel_v4_");

// Preferences that remember the order of the writes.
class MitschreibendePreferences : public prefs::MemoryPreferences {
public:
    void setText(const QString& key, const QString& value) override
    {
        geschrieben << key;
        MemoryPreferences::setText(key, value);
    }
    void setBool(const QString& key, bool value) override
    {
        geschrieben << key;
        MemoryPreferences::setBool(key, value);
    }
    QStringList geschrieben;
};

const QStringList kEntwurfsReihenfolge = {
    "zugnummerController", "datumController", "nutzerNachnameController", "bemerkungenController",
    "zugFuehrerController", "veylNumberController", "abgangsbetriebsstelleController", "ersteWagennummerController",
    "letzteWagennummerController", "isCheckedBefPapier", "isCheckedOhneBefPapier", "isCheckedBefAnordnung",
    "isCheckedOhneBefAnordnung", "isCheckedKuppelzustand", "kuppelzustandTimeDate", "isCheckedWagentechnisch",
    "wagentechnischTimeDate", "selectedStufe", "isCheckedGefahrgutpruefung", "gefahrgutpruefungTimeDate",
    "isCheckedBremsprobe", "bremsprobeTimeDate", "isCheckedSchlusssignal", "schlusssignalTimeDate",
    "isCheckedBefAnordnungNummer", "befAnordnungNummerTimeDate", "isCheckedTriebfahrzeug", "triebfahrzeugTimeDate",
    "isCheckedSicherung", "sicherungTimeDate", "isCheckedVereinfachteBremsprobe", "vereinfachteBremsprobeTimeDate",
    "isCheckedWagenliste", "wagenlisteTimeDate", "einsatzVonController", "einsatzBisController", "evuController",
    "befoerderungsAnordnungController", "isCheckedSchaedenUebermittelt", "zusatzarbeitenController",
    "mbrhFplController", "anzAchsenLokController", "eigengewichtLokController", "luepLokController",
    "bremsgewGlokController", "bremsgewPlokController"};

MeldezettelModel gespeicherterDatensatz()
{
    MeldezettelModel r;
    r.id = QStringLiteral("rec-7");
    r.userId = QStringLiteral("u1");
    r.tenantId = QStringLiteral("t1");
    r.zugnummer = QStringLiteral("47110");
    r.datum = QStringLiteral("01.02.2026");
    r.betriebsstelle = QStringLiteral("Maschen Rbf");
    r.erstellerName = QStringLiteral("Gespeichert Name");
    r.zugfuehrer = QStringLiteral("Tf Huber");
    r.gleis = QStringLiteral("12");
    r.bemerkungen = QStringLiteral("Bem");
    r.isCheckedBefAnordnung = true;
    r.isCheckedBremsprobe = true;
    r.bremsprobeTimeDate = QStringLiteral("01.02.2026 10:15");
    r.selectedStufe = QStringLiteral("3");
    r.zusatzarbeiten = QStringLiteral("Auftrag an Tf:\n4. Volle Bremsprobe durchführen.\n\nWeitere Arbeiten:\nLadung prüfen");
    r.bremsgewPlok = QStringLiteral("110");
    return r;
}

TEST(ZugvorbereitungZusatzarbeiten, ComposesOrdersAndOwnText)
{
    ZugvorbereitungZustand z;
    z.zusatzarbeitenNeu();
    EXPECT_EQ(z.text(ZvText::Zusatzarbeiten), QString()) << "nothing checked, no own text";

    z.zusatzarbeitenBearbeitet(QStringLiteral("Bremsklotz wechseln"));
    z.setzeTaetigkeit(0, true);
    z.setzeTaetigkeit(3, true);
    EXPECT_EQ(z.text(ZvText::Zusatzarbeiten).split(u'\n'),
              QStringList({"Auftrag an Tf:", "1. Ordnungsgemäßer Kuppelzustand prüfen.",
                           "4. Volle Bremsprobe durchführen.", "", "Weitere Arbeiten:", "Bremsklotz wechseln"}));

    z.setzeTaetigkeit(0, false);
    z.setzeTaetigkeit(3, false);
    EXPECT_EQ(z.text(ZvText::Zusatzarbeiten), QStringLiteral("Bremsklotz wechseln")) << "own text alone";
}

TEST(ZugvorbereitungZusatzarbeiten, StageLineFollowsTheChoiceOnlyWhenChecked)
{
    ZugvorbereitungZustand z;
    z.zusatzarbeitenNeu();
    z.waehleStufe(QStringLiteral("3"));
    EXPECT_EQ(z.text(ZvText::Zusatzarbeiten), QString()) << "activity 2 unchecked";
    z.setzeTaetigkeit(1, true);
    z.waehleStufe(QStringLiteral("4"));
    EXPECT_EQ(z.text(ZvText::Zusatzarbeiten),
              QStringLiteral("Auftrag an Tf:\n2. Wagentechnische Behandlung Stufe 4 durchführen."));
    z.waehleStufe(QString());
    EXPECT_EQ(z.stufe(), QStringLiteral("1")) << "an empty choice counts as 1";
}

TEST(ZugvorbereitungZusatzarbeiten, EditOfTheOrderPartKeepsThePreviousOwnText)
{
    ZugvorbereitungZustand z;
    z.zusatzarbeitenBearbeitet(QStringLiteral("Eigen"));
    z.setzeTaetigkeit(4, true);
    z.zusatzarbeitenBearbeitet(QStringLiteral("Auftrag an Tf:\nvon Hand geändert"));
    EXPECT_EQ(z.eigenerText(), QStringLiteral("Eigen"));
    EXPECT_EQ(z.text(ZvText::Zusatzarbeiten), QStringLiteral("Auftrag an Tf:\nvon Hand geändert")) << "kept as typed";
    z.setzePapier(0, true);
    EXPECT_EQ(z.text(ZvText::Zusatzarbeiten),
              QStringLiteral("Auftrag an Tf:\n5. Schlusssignal anbringen.\n\nWeitere Arbeiten:\nEigen"));
}

TEST(ZugvorbereitungZusatzarbeiten, OwnTextRule)
{
    struct Fall {
        const char* text;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"Auftrag an Tf:\n1. x", "vorher"},
        {"Auftrag an Tf:\n1. x\n\nWeitere Arbeiten:\nA\n\nWeitere Arbeiten:\nB", "B"},
        {"Nur frei", "Nur frei"},
        {"", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ZugvorbereitungZustand::eigenerTextAus(QString::fromUtf8(f.text), QStringLiteral("vorher")),
                  QString::fromUtf8(f.erwartet))
            << f.text;
}

TEST(ZugvorbereitungFelder, DecimalFilter)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"12,345", "12,34"}, {"84.5", "84.5"}, {"a12", ""},   {"12,3,4", "12,3"},
        {"7", "7"},          {",5", ",5"},     {"1..2", "1."}, {"12 t", "12"},
    };
    for (const auto& [eingabe, erwartet] : faelle)
        EXPECT_EQ(ZugvorbereitungZustand::dezimalFilter(QString::fromUtf8(eingabe)), QString::fromUtf8(erwartet))
            << eingabe;
}

TEST(ZugvorbereitungFelder, AxleChoiceAndTransportOrderField)
{
    ZugvorbereitungZustand z;
    for (const char* wert : {"3", "", "04"}) {
        z.setzeText(ZvText::AnzAchsenLok, QString::fromLatin1(wert));
        EXPECT_FALSE(z.achsenAuswahl()) << wert;
    }
    z.setzeText(ZvText::AnzAchsenLok, QStringLiteral("6"));
    EXPECT_EQ(z.achsenAuswahl(), QStringLiteral("6"));

    z.setzeText(ZvText::BaNummern, QStringLiteral("BA 1"));
    EXPECT_FALSE(z.baNummernSichtbar());
    z.setzeTaetigkeit(5, true);
    EXPECT_TRUE(z.baNummernSichtbar());
    z.setzeTaetigkeit(5, false);
    z.setzeTaetigkeit(5, true);
    EXPECT_EQ(z.text(ZvText::BaNummern), QStringLiteral("BA 1"));
}

TEST(ZugvorbereitungLok, AxlesOnlyFromTheFourCountsAndNeverTheTimetablePercentage)
{
    ZugvorbereitungZustand z;
    z.setzeText(ZvText::AnzAchsenLok, QStringLiteral("6"));
    z.setzeText(ZvText::MbrhFpl, QStringLiteral("73"));
    LokDaten lok{QStringLiteral("185"), QStringLiteral("84,5"), QStringLiteral("18,9"), QStringLiteral("60"),
                 QStringLiteral("95"), QStringLiteral("3")};
    z.lokUebernehmen(lok);
    EXPECT_EQ(z.text(ZvText::AnzAchsenLok), QStringLiteral("6"));
    EXPECT_EQ(z.text(ZvText::EigengewichtLok), QStringLiteral("84,5"));
    EXPECT_EQ(z.text(ZvText::LuepLok), QStringLiteral("18,9"));
    EXPECT_EQ(z.text(ZvText::BremsgewGlok), QStringLiteral("60"));
    EXPECT_EQ(z.text(ZvText::BremsgewPlok), QStringLiteral("95"));
    EXPECT_EQ(z.text(ZvText::MbrhFpl), QStringLiteral("73"));
    lok.anzahlDerAchsen = QString();
    z.lokUebernehmen(lok);
    EXPECT_EQ(z.text(ZvText::AnzAchsenLok), QStringLiteral("6"));
    lok.anzahlDerAchsen = QStringLiteral("4");
    z.lokUebernehmen(lok);
    EXPECT_EQ(z.text(ZvText::AnzAchsenLok), QStringLiteral("4"));
}

TEST(ZugvorbereitungEntwurf, WritesTheFortySixEntriesInOrderAndReadsThemBack)
{
    MitschreibendePreferences prefs;
    ZugvorbereitungZustand z;
    z.oeffnen(&prefs, QStringLiteral("Anna Muster"), kHeute);
    EXPECT_TRUE(prefs.geschrieben.isEmpty()) << "opening writes nothing";
    z.setzeText(ZvText::Gleis, QStringLiteral(" 7 "));
    z.setzeText(ZvText::EinsatzVon, QStringLiteral("06:00"));
    z.setzeTaetigkeit(2, true);
    z.setzeZeit(2, QStringLiteral("14.03.2026 08:00"));
    z.waehleStufe(QStringLiteral("2"));
    z.setzeSchaedenUebermittelt(true);
    z.zusatzarbeitenBearbeitet(z.text(ZvText::Zusatzarbeiten) + QStringLiteral("\n\nWeitere Arbeiten:\nEigen"));
    z.entwurfSpeichern(&prefs);

    QStringList erwartet;
    for (const QString& s : kEntwurfsReihenfolge)
        erwartet << kP + s;
    EXPECT_EQ(prefs.geschrieben, erwartet);
    EXPECT_EQ(prefs.getText(kP + "veylNumberController"), QStringLiteral(" 7 ")) << "not trimmed";
    EXPECT_EQ(prefs.getBool(kP + "isCheckedGefahrgutpruefung"), true);

    ZugvorbereitungZustand wieder;
    wieder.oeffnen(&prefs, QStringLiteral("Anna Muster"), kHeute.addDays(1));
    EXPECT_EQ(wieder.text(ZvText::Gleis), QStringLiteral(" 7 "));
    EXPECT_EQ(wieder.text(ZvText::EinsatzVon), QStringLiteral("06:00"));
    EXPECT_EQ(wieder.text(ZvText::Datum), QStringLiteral("14.03.2026")) << "the draft's date";
    EXPECT_TRUE(wieder.erledigt(2));
    EXPECT_EQ(wieder.zeit(2), QStringLiteral("14.03.2026 08:00"));
    EXPECT_EQ(wieder.stufe(), QStringLiteral("2"));
    EXPECT_TRUE(wieder.stufeHervorheben()) << "the marker is not part of the draft";
    EXPECT_TRUE(wieder.schaedenUebermittelt());
    EXPECT_EQ(wieder.eigenerText(), QStringLiteral("Eigen"));
    EXPECT_EQ(wieder.text(ZvText::Zusatzarbeiten),
              QStringLiteral("Auftrag an Tf:\n3. Gefahrgutprüfung nach RID durchführen.\n\nWeitere Arbeiten:\nEigen"));
}

TEST(ZugvorbereitungOeffnen, FirstOpeningFromTheCatalogue)
{
    prefs::MemoryPreferences prefs;
    ZugvorbereitungZustand z;
    z.oeffnen(&prefs, QStringLiteral("Anna Muster"), kHeute);
    EXPECT_EQ(z.text(ZvText::ErstelltDurch), QStringLiteral("Anna Muster"));
    EXPECT_EQ(z.text(ZvText::Datum), QStringLiteral("14.03.2026"));
    EXPECT_EQ(z.stufe(), QStringLiteral("1"));
    EXPECT_TRUE(z.stufeHervorheben());
    EXPECT_EQ(z.text(ZvText::Zusatzarbeiten), QString());

    ZugvorbereitungZustand abgemeldet;
    abgemeldet.oeffnen(&prefs, std::nullopt, kHeute);
    EXPECT_EQ(abgemeldet.text(ZvText::ErstelltDurch), QStringLiteral("Placeholder User"));
}

TEST(ZugvorbereitungOeffnen, PlaceholderNameInTheDraftGivesWayToTheUser)
{
    prefs::MemoryPreferences prefs;
    prefs.setText(kP + "nutzerNachnameController", QStringLiteral("Placeholder User"));
    ZugvorbereitungZustand z;
    z.oeffnen(&prefs, QStringLiteral("b@example.org"), kHeute);
    EXPECT_EQ(z.text(ZvText::ErstelltDurch), QStringLiteral("b@example.org"));
    prefs.setText(kP + "nutzerNachnameController", QStringLiteral("Kollege"));
    ZugvorbereitungZustand zwei;
    zwei.oeffnen(&prefs, QStringLiteral("b@example.org"), kHeute);
    EXPECT_EQ(zwei.text(ZvText::ErstelltDurch), QStringLiteral("Kollege"));
}

// A draft with earlier work in every part of the page.
void frueheresArbeiten(prefs::Preferences& prefs)
{
    ZugvorbereitungZustand z;
    z.oeffnen(&prefs, QStringLiteral("Anna Muster"), kHeute);
    for (ZvText feld : {ZvText::Gleis, ZvText::Bemerkungen, ZvText::EinsatzVon, ZvText::EinsatzBis, ZvText::Evu,
                        ZvText::BaNummern, ZvText::MbrhFpl, ZvText::LuepLok, ZvText::Zugfuehrer, ZvText::Zugnummer})
        z.setzeText(feld, QStringLiteral("alt"));
    z.setzeText(ZvText::ErstelltDurch, QStringLiteral("Draft Name"));
    z.setzePapier(1, true);
    z.setzeTaetigkeit(6, true);
    z.setzeZeit(6, QStringLiteral("13.03.2026 22:00"));
    z.waehleStufe(QStringLiteral("4"));
    z.setzeSchaedenUebermittelt(true);
    z.zusatzarbeitenBearbeitet(QStringLiteral("frei"));
    z.entwurfSpeichern(&prefs);
}

TEST(ZugvorbereitungOeffnen, FromAWagonListTheActivityPartStartsAnew)
{
    prefs::MemoryPreferences prefs;
    frueheresArbeiten(prefs);
    ZugvorbereitungEingaben e;
    e.zugnummer = QStringLiteral("61234");
    e.datum = QStringLiteral("14.03.2026");
    e.abBetriebsstelle = QStringLiteral("Hamburg-Billwerder");
    e.zugfuehrer = QString(); // empty: the draft's driver stays
    e.ersteWagennummer = QStringLiteral("33806652007");
    e.letzteWagennummer = QString();
    ZugvorbereitungZustand z(e);
    ASSERT_TRUE(z.mitEntwurf());
    z.oeffnen(&prefs, QStringLiteral("Anna Muster"), kHeute);

    EXPECT_EQ(z.text(ZvText::Zugnummer), QStringLiteral("61234"));
    EXPECT_EQ(z.text(ZvText::Betriebsstelle), QStringLiteral("Hamburg-Billwerder"));
    EXPECT_EQ(z.text(ZvText::ErsteWagennummer), QStringLiteral("33 80 6652 007-7"));
    EXPECT_EQ(z.text(ZvText::LetzteWagennummer), QString()) << "given empty";
    EXPECT_EQ(z.text(ZvText::Zugfuehrer), QStringLiteral("alt"));
    for (ZvText leer : {ZvText::Gleis, ZvText::Bemerkungen, ZvText::MbrhFpl, ZvText::LuepLok, ZvText::Zusatzarbeiten})
        EXPECT_EQ(z.text(leer), QString()) << static_cast<int>(leer);
    for (ZvText bleibt : {ZvText::EinsatzVon, ZvText::EinsatzBis, ZvText::Evu, ZvText::BaNummern})
        EXPECT_EQ(z.text(bleibt), QStringLiteral("alt")) << static_cast<int>(bleibt);
    EXPECT_EQ(z.text(ZvText::ErstelltDurch), QStringLiteral("Draft Name"));
    EXPECT_TRUE(z.schaedenUebermittelt());
    EXPECT_FALSE(z.papier(1));
    EXPECT_FALSE(z.erledigt(6));
    EXPECT_EQ(z.zeit(6), QString());
    EXPECT_EQ(z.stufe(), QStringLiteral("1"));
    EXPECT_TRUE(z.stufeHervorheben());
    EXPECT_EQ(z.eigenerText(), QString());
    EXPECT_EQ(prefs.getText(kP + "triebfahrzeugTimeDate"), QStringLiteral("13.03.2026 22:00"))
        << "opening does not save";
}

TEST(ZugvorbereitungOeffnen, WithAStoredRecordNoDraftIsReadOrWritten)
{
    MitschreibendePreferences prefs;
    frueheresArbeiten(prefs);
    prefs.geschrieben.clear();
    ZugvorbereitungEingaben e;
    e.meldezettel = gespeicherterDatensatz();
    ZugvorbereitungZustand z(e);
    ASSERT_FALSE(z.mitEntwurf());
    z.oeffnen(&prefs, QStringLiteral("Anna Muster"), kHeute);

    EXPECT_EQ(z.recordId(), QStringLiteral("rec-7"));
    EXPECT_EQ(z.text(ZvText::ErstelltDurch), QStringLiteral("Gespeichert Name"));
    EXPECT_EQ(z.text(ZvText::Gleis), QStringLiteral("12"));
    EXPECT_EQ(z.text(ZvText::EinsatzVon), QString()) << "no draft read";
    EXPECT_EQ(z.stufe(), QStringLiteral("3"));
    EXPECT_FALSE(z.stufeHervorheben());
    EXPECT_EQ(z.eigenerText(), QStringLiteral("Ladung prüfen"));
    EXPECT_EQ(z.text(ZvText::Zusatzarbeiten), gespeicherterDatensatz().zusatzarbeiten) << "taken unchanged";

    z.setzeText(ZvText::Gleis, QStringLiteral("3"));
    z.entwurfSpeichern(&prefs);
    EXPECT_TRUE(prefs.geschrieben.isEmpty());
}

TEST(ZugvorbereitungLaden, KeepsTheDraftOnlyFieldsAndThePreviousOwnTextForGeneratedOrders)
{
    ZugvorbereitungZustand z;
    z.oeffnen(nullptr, std::nullopt, kHeute);
    z.setzeText(ZvText::EinsatzBis, QStringLiteral("18:00"));
    z.setzeText(ZvText::Evu, QStringLiteral("EVU x"));
    z.setzeText(ZvText::BaNummern, QStringLiteral("BA 9"));
    z.setzeSchaedenUebermittelt(true);
    z.zusatzarbeitenBearbeitet(QStringLiteral("mein Text"));
    MeldezettelModel r = gespeicherterDatensatz();
    r.zusatzarbeiten = QStringLiteral("Auftrag an Tf:\n4. Volle Bremsprobe durchführen.");
    z.ladeModel(r);
    EXPECT_EQ(z.eigenerText(), QStringLiteral("mein Text"));
    EXPECT_EQ(z.text(ZvText::EinsatzBis), QStringLiteral("18:00"));
    EXPECT_EQ(z.text(ZvText::Evu), QStringLiteral("EVU x"));
    EXPECT_EQ(z.text(ZvText::BaNummern), QStringLiteral("BA 9"));
    EXPECT_TRUE(z.schaedenUebermittelt());
    r.zusatzarbeiten = QStringLiteral("nur frei");
    z.ladeModel(r);
    EXPECT_EQ(z.eigenerText(), QStringLiteral("nur frei"));
}

TEST(ZugvorbereitungAktionen, ResetKeepsRecordIdStageMarkerAndDraftOnlyFields)
{
    ZugvorbereitungEingaben e;
    ZugvorbereitungZustand z(e);
    z.oeffnen(nullptr, std::nullopt, kHeute);
    z.ladeModel(gespeicherterDatensatz());
    z.setzeText(ZvText::EinsatzVon, QStringLiteral("05:00"));
    z.zuruecksetzen(QStringLiteral("Anna Muster"), kHeute);

    EXPECT_EQ(z.recordId(), QStringLiteral("rec-7"));
    EXPECT_FALSE(z.stufeHervorheben());
    EXPECT_EQ(z.text(ZvText::EinsatzVon), QStringLiteral("05:00"));
    EXPECT_EQ(z.text(ZvText::Datum), QStringLiteral("14.03.2026"));
    EXPECT_EQ(z.text(ZvText::ErstelltDurch), QStringLiteral("Anna Muster"));
    EXPECT_EQ(z.text(ZvText::Zugnummer), QString());
    EXPECT_EQ(z.text(ZvText::BremsgewPlok), QString());
    EXPECT_EQ(z.text(ZvText::Zusatzarbeiten), QString());
    EXPECT_EQ(z.stufe(), QStringLiteral("1"));
    EXPECT_FALSE(z.papier(2));
    EXPECT_FALSE(z.erledigt(3));
    EXPECT_EQ(z.zeit(3), QString());

    z.zuruecksetzen(std::nullopt, kHeute);
    EXPECT_EQ(z.text(ZvText::ErstelltDurch), QString()) << "signed out";
}

TEST(ZugvorbereitungAktionen, AllTimesToNowFillsEveryRowAndLeavesTheDate)
{
    ZugvorbereitungZustand z;
    z.oeffnen(nullptr, std::nullopt, kHeute);
    z.setzeTaetigkeit(4, true);
    z.alleZeitenAuf(QDateTime(QDate(2026, 3, 14), QTime(7, 5)));
    for (int i = 0; i < kZvTaetigkeiten; ++i)
        EXPECT_EQ(z.zeit(i), QStringLiteral("14.03.2026 07:05")) << i;
    EXPECT_EQ(z.text(ZvText::Datum), QStringLiteral("14.03.2026"));
    EXPECT_FALSE(z.erledigt(0));
}

TEST(ZugvorbereitungAktionen, RecordAndPrintRecordFromThePage)
{
    ZugvorbereitungEingaben e;
    e.wagenzugGewicht = 1234.5;
    e.wagenzugAchsen = 40;
    e.gebremsteAchsen = 36;
    ZugvorbereitungZustand z(e);
    z.oeffnen(nullptr, std::nullopt, kHeute);
    z.ladeModel(gespeicherterDatensatz());
    z.setzeText(ZvText::Zugfuehrer, QStringLiteral(" Tf Huber "));

    const MeldezettelModel r = z.alsModel(QStringLiteral("u9"), QStringLiteral("t9"), DateTime::local(2026, 3, 14, 9));
    MeldezettelModel erwartet = gespeicherterDatensatz();
    erwartet.userId = QStringLiteral("u9");
    erwartet.tenantId = QStringLiteral("t9");
    erwartet.zugfuehrer = QStringLiteral(" Tf Huber ");
    erwartet.erstelltAm = DateTime::local(2026, 3, 14, 9);
    EXPECT_EQ(r, erwartet);

    const MeldezettelPdfData d = z.buildMeldezettelPdfData();
    EXPECT_EQ(d.zugnummer, QStringLiteral("47110"));
    EXPECT_EQ(d.gleis, QStringLiteral("12"));
    EXPECT_EQ(d.selectedStufe, QStringLiteral("3"));
    EXPECT_TRUE(d.isCheckedBremsprobe);
    EXPECT_EQ(d.bremsprobeTimeDate, QStringLiteral("01.02.2026 10:15"));
    EXPECT_TRUE(d.isCheckedBefAnordnung);
    EXPECT_EQ(d.bremsgewPlok, QStringLiteral("110"));
    EXPECT_EQ(d.wagenzugGewicht, 1234.5);
    EXPECT_EQ(d.wagenzugAchsen, 40);
    EXPECT_EQ(d.wagenzugBremsgewicht, 0.0);
    EXPECT_EQ(d.bremsstellung, QStringLiteral("P"));
    EXPECT_EQ(d.gebremsteAchsen, 36);
    EXPECT_FALSE(d.wirkendeBremsen);
}

TEST(ZugvorbereitungAktionen, SummaryListsDoneOpenAndMarkedActivities)
{
    ZugvorbereitungZustand z;
    z.waehleStufe(QStringLiteral("2"));
    z.setzeTaetigkeit(1, true);
    z.setzeZeit(1, QStringLiteral("14.03.2026 07:00"));
    z.setzeZeit(3, QStringLiteral("14.03.2026 08:00"));
    z.setzeTaetigkeit(6, true);
    const ZvZusammenfassung s = z.zusammenfassung();
    EXPECT_EQ(s.erledigt, QStringList({"Wagentechnische Beh. Stufe 2\n(14.03.2026 07:00)",
                                       "Volle Bremsprobe\n(14.03.2026 08:00)"}));
    EXPECT_EQ(s.markiert, QStringList({"Wagentechnische Beh. Stufe 2", "Tfz gekuppelt"}))
        << "marked and timed: in both lists";
    EXPECT_EQ(s.offen, QStringList({"Kuppelzustand geprüft", "Gefahrgutprüfung (RID)", "Schlusssignal angebracht",
                                    "Bef.-Anordnung an Fdl", "Sicherung aufgehoben", "Vereinfachte Bremsprobe",
                                    "Wagenliste erstellt"}));
}

TEST(ZugvorbereitungAktionen, StationCodeAndDestinationName)
{
    const QList<VeylMap> stellen = {VeylMap{{"A", QStringLiteral("Maschen Rbf")}, {"B", QStringLiteral("AMA")}},
                                    VeylMap{{"A", QStringLiteral("Ohne Code")}}};
    EXPECT_EQ(ZugvorbereitungZustand::bahnhofKuerzel(stellen, QStringLiteral(" Maschen Rbf ")), QStringLiteral("AMA"));
    EXPECT_EQ(ZugvorbereitungZustand::bahnhofKuerzel(stellen, QStringLiteral("maschen rbf")), QString())
        << "letter case counts";
    EXPECT_EQ(ZugvorbereitungZustand::bahnhofKuerzel(stellen, QStringLiteral("Ohne Code")), QString());
    const QList<VeylMap> wagen = {VeylMap{{"Bestimmungsbahnhof", QStringLiteral(" ")}, {"Zielbahnhof", QStringLiteral("X")}},
                                  VeylMap{{"Empfangsbahnhof", QStringLiteral("Basel SBB")}}};
    EXPECT_EQ(ZugvorbereitungZustand::zielName(wagen), QStringLiteral("Basel SBB"));
    EXPECT_FALSE(ZugvorbereitungZustand::zielName({}));
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
