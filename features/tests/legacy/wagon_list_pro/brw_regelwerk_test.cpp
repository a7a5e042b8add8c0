// The rulebook help's rules and content: the structure of the three
// rulebooks, the field-help catalogue and where each help leads, the search
// filter, the highlight and the history of opened places.
#include "legacy/wagon_list_pro/brw_hilfe_dialog.h"
#include "legacy/wagon_list_pro/brw_meldezettel_regelwerk.h"
#include "legacy/wagon_list_pro/brw_verlauf.h"

#include "errors/errors.h"
#include "prefs/preferences.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;

namespace {

// ---- structure --------------------------------------------------------------

// One document as the rulebook prints it: per section "number|title: " and its
// paragraphs as "number [margin title] (bullet points)", "-" for no number.
struct DokumentZeile {
    const char* kennung;
    const char* titel;
    const char* stand;
    std::vector<const char*> abschnitte;
};

QString abschnittZeile(const BrwAbschnitt& abschnitt)
{
    QStringList absaetze;
    for (const BrwAbsatz& absatz : abschnitt.absaetze) {
        QString zeile = absatz.nummer.isEmpty() ? QStringLiteral("-") : absatz.nummer;
        if (absatz.randtitel)
            zeile += QStringLiteral(" [") + *absatz.randtitel + QLatin1Char(']');
        if (!absatz.punkte.isEmpty())
            zeile += QStringLiteral(" (%1)").arg(absatz.punkte.size());
        absaetze << zeile;
    }
    return (abschnitt.nummer.isEmpty() ? QStringLiteral("-") : abschnitt.nummer) + QLatin1Char('|') + abschnitt.titel +
           QStringLiteral(": ") + absaetze.join(QStringLiteral("; "));
}

void pruefeStruktur(const QList<BrwDokument>& dokumente, const std::vector<DokumentZeile>& erwartet)
{
    ASSERT_EQ(dokumente.size(), qsizetype(erwartet.size()));
    for (size_t i = 0; i < erwartet.size(); ++i) {
        const BrwDokument& d = dokumente[qsizetype(i)];
        SCOPED_TRACE(d.kennung.toStdString());
        EXPECT_EQ(d.kennung, QString::fromUtf8(erwartet[i].kennung));
        EXPECT_EQ(d.titel, QString::fromUtf8(erwartet[i].titel));
        EXPECT_EQ(d.stand, QString::fromUtf8(erwartet[i].stand));
        ASSERT_EQ(d.abschnitte.size(), qsizetype(erwartet[i].abschnitte.size()));
        for (size_t j = 0; j < erwartet[i].abschnitte.size(); ++j)
            EXPECT_EQ(abschnittZeile(d.abschnitte[qsizetype(j)]), QString::fromUtf8(erwartet[i].abschnitte[j]));
        for (const BrwAbschnitt& abschnitt : d.abschnitte) {
            for (const BrwAbsatz& absatz : abschnitt.absaetze) {
                EXPECT_FALSE(absatz.text.trimmed().isEmpty()) << abschnitt.titel.toStdString();
                // Bullet points continue the paragraph's text.
                if (!absatz.punkte.isEmpty()) {
                    EXPECT_TRUE(absatz.text.endsWith(QLatin1Char(':'))) << absatz.text.toStdString();
                }
            }
        }
    }
}

TEST(BrwRegelwerkStruktur, the_wagon_list_rulebook_is_structured_as_printed)
{
    pruefeStruktur(brwDokumenteWagenliste(), {
        {"BRW.4311", "Vorbereiten der Züge – Wagenliste führen", "28.10.2022", {"1|Grundsätze: (1) [Zuständigkeit]; (2) [Aktualität]; (3) [Ausländische Wagenlisten]; (4) [Wagen absetzen und einstellen]",
           "2|Besonderheiten: (1) [Wagenzug unverändert]; (2) [Vereinfachte Bremsberechnung] (2); (3) [Wagenliste mit Gefahrgut melden]",
           "3|Verzicht: (1) [Bedingungen] (3)"}},
        {"BRW.4311A01", "Anleitung zum Führen der Wagenliste", "28.10.2022", {"1|Allgemeines: (1) [Vordrucke]; (2) [Reihung]; (3) [Arbeitende Triebfahrzeuge]; (4) [Nicht arbeitende Triebfahrzeuge]; (5) [Gewichte]; (6) [Fahrzeuge zusetzen]; (7) [Namen eintragen]",
           "2|Kopf der Wagenliste: (1) [Spalte a]; (2) [Spalten b und c]",
           "3|Spalte 3a – Achsen: (1) [Reisezugwagen]; (2) [Leere Güterwagen]",
           "4|Spalte 4 – Länge über Puffer: (1) [Länge über Puffer]; (2) [Länge schätzen]; (3) [Länge nach ortsfesten Marken]; (4) [nicht arbeitende Triebfahrzeuge] (3)",
           "5|Spalte 5a – Gewicht der Ladung: (1) [Leere und besetzte Wagen]; (2) [Gewicht nicht angeschrieben] (4); (3) [Offensichtlich abweichend]",
           "6|Spalte 5b – Gesamtgewicht: - [Gesamtgewicht] (4)",
           "7|Spalte 6 – Bremsgewicht: (1) [Grundsatz]; (2) [Einlösige Bremsen]; (4) [Bremsstellungen Güterzüge]; (6) [Abzüge]; (7) [Ausgeschaltete Bremsen]; (8) [Mehrere Bremsapparate]",
           "9|Spalten 8 und 9 – Bahnhöfe: (3) [Versand- und Bestimmungsbahnhof]",
           "10|Spalte 10 – Bemerkungen: (1) [Bemerkungen] (14)",
           "11|Aufzurechnende Spalten: (1) [Spalten]; (2) [Fahrzeuge austauschen]; (4) [Gewicht und Bremsgewicht des Wagenzuges]"}},
    });
}

TEST(BrwRegelwerkStruktur, the_brake_sheet_rulebook_is_structured_as_printed)
{
    pruefeStruktur(brwDokumenteBremszettel(), {
        {"BRW.4312V01", "Vordruck Bremszettel – Zeilen und aufgedruckte Rechenregeln", "31.10.2017", {"-|Spalten des Vordrucks: - [Aufbau]",
           "-|Angaben für Reise- und Güterzüge (Zeilen 1 bis 16): 1; 2; 3; 4; 5 [Rechenregel]; 6; 7; 8; 9; 10; 11; 12; 13; 14; 15 [Rechenregel]; 16; - [Fußnote]",
           "-|Weitere Blöcke: 21–29; 31–32; - [Abschluss]"}},
        {"BRW.4312A01", "Anleitung zum Führen des Bremszettels – Seite 3 von 3 (Zeilen 21 bis 32)", "28.10.2022", {"-|Zeilen 21 bis 29 – nur bei Reisezügen: - [Geltung]; 21 [für Spalte 4]; 22 [für Spalte 4]; 23 [für Spalte 4]; 24 [für Spalte 4] (2); 25 [für Spalte 4]; 26 [für Spalte 3 und 4]; 27 [für Spalte 4]; 28 [für Spalte 4]; 29 [für Spalte 3 und 4]",
           "-|Zeilen 31 und 32 – nur bei Güterzügen: - [Geltung]; 31 [für Spalte 4]; 32 [für Spalte 3 und 4]"}},
        {"BRW.4312A31", "Erläuterungen zum Internationalen Bremszettel für Güterzüge", "28.10.2022", {"-|Kopf und Geltungsbereich (Felder 1 bis 9): 1.; 2.; 3.; 4a.; 4b.; 5.; 6.; 7.; 8.; 9.",
           "-|Ankreuzfelder und Zugparameter (Felder 10 bis 18): 10.; 11.; 12.; 13.; 14.; 15.; 16a./16c.; 16b./16d.; 17a./17c.; 18a./18c.; - [Hinweis]",
           "-|Zugdaten (Felder 19 bis 27): 19.; 20.; 21.; 22.; 23.; 24.; 25.; 26.; 27.",
           "-|Triebfahrzeuge (Felder 28 bis 37): 28.; 29.; 30.; 31.; 32.; 33.; 34.; 35.; 36.; 37.",
           "-|Erstellung und Überprüfung (Felder 38 bis 44): 38.; 39.; 40.; 41.; 42.; 43.; 44."}},
        {"TSI OPE, Anhang I, Appendix A", "Internationaler Bremszettel für Güterzüge – Erläuterung der Felder 1 bis 44", "v1.3, Oktober 2024", {"-|Kopf und Geltungsbereich (Felder 1 bis 9): 1.; 2.; 3.; 4a.; 4b.; 5.; 6.; 7.; 8.; 9.",
           "-|Ankreuzfelder und Geltungsabschnitte (Felder 10 bis 18): 10.; 11.; 12.; 13.; 14.; 15.; 16a. / 16c.; 16b. / 16d.; 17a. / 17c.; 18a. / 18c.; - [Hinweis]",
           "-|Zugparameter (Felder 19 bis 27): 19.; 20.; 21.; 22.; 23.; - [Spalten]; 24.; 25.; 26.; 27.",
           "-|Arbeitende Triebfahrzeuge (Felder 28 bis 37): 28.; 29.; 30.; 31.; 32.; 33.; 34.; 35.; 36.; 36a.; 37.",
           "-|Erstellung und Überprüfung (Felder 38 bis 44): 38.; 39.; 40.; 41.; 42.; 43.; 44."}},
        {"TSI OPE, Anhang I, Appendix A", "Internationale Wagenliste für Güterzüge – Erläuterung der Felder 45 bis 66", "v1.3, Oktober 2024", {"-|Fahrzeugzeilen (Felder 45 bis 53): 45.; 46.; 47.; 48.; 49.; 50.; 51.; 52.; 53.",
           "-|Gefahrgut und Beförderung (Felder 54 bis 59): 54.; 55.; 56.; 57.; 58.; 59.",
           "-|Erstellung und Überprüfung (Felder 60 bis 66): 60.; 61.; 62.; 63.; 64.; 65.; 66."}},
    });
}

TEST(BrwRegelwerkStruktur, the_train_preparation_rulebook_is_structured_as_printed)
{
    pruefeStruktur(brwDokumenteMeldezettel(), {
        {"BRW.4321", "Vorbereiten der Züge – Zug vorbereiten", "28.10.2022", {"5|Meldezettel Zugvorbereitung führen: (1) [Anwendung]; (2) [Verzicht] (3); (3) [Hinterlegen]; (4) [Meldezettel fehlerhaft / fehlt]; (5) [Verbleib]; (6) [Anleitung zum Führen des Meldezettels]"}},
        {"BRW.4321A01", "Anleitung zum Führen des Meldezettels Zugvorbereitung", "28.10.2022", {"1|Allgemeines: (1) [Vordruck] (4); (2) [Angaben eintragen]",
           "2|Kopfzeile des Vordrucks: (1) [Angaben]",
           "3|Angaben zum Zug: (1) [Beförderungs- und Begleitpapiere, Beförderungsanordnung] (2); (2) [Reihung]; (3) [Bestätigung]",
           "4|Durchgeführte Tätigkeiten der Zugvorbereitung: (1) [Bestätigung]; (2) [Nicht erforderliche Tätigkeiten] (2); (3) [Tätigkeiten zusammenfassen]",
           "5|Abschluss der Zugvorbereitung: (1) [Aufträge für Zusatzarbeiten]"}},
        {"BRW.4321V01", "Vordruck Meldezettel Zugvorbereitung – Fußnoten", "30.11.2018", {"-|Fußnoten des Vordrucks: 1); 2)"}},
        {"BRW.4313", "Beförderungs- und Begleitpapiere im Güterverkehr", "28.10.2022", {"1|Grundsätze: (1) [betreffende Transporte] (6)",
           "2|Beförderung von Abfällen: (1) [Arten]; (2) [national]; (3) [international] (2)",
           "3|Beförderung von gefährlichen Gütern: (1) [Grundsatz] (2); (2) [Prüfung der Angaben]; (3) [Angaben] (6); (4) [Erläuterung der stoffbezogenen Angaben] (8); (5) [Abgleich der Angaben]; (6) [Ungereinigte leere Wagen und Ladeeinheiten]; (7) [Begrenzte und freigestellte Mengen]; (8) [Sprache]"}},
    });
}

TEST(BrwRegelwerkStruktur, the_national_brake_sheet_form_carries_its_printed_lines)
{
    const BrwDokument& vordruck = brwDokumenteBremszettel().first();
    EXPECT_EQ(vordruck.abschnitte[0].absaetze[0].text,
              QStringLiteral("Spalte 4 Wagenzug, Spalte 5 arbeitende Triebfahrzeuge, Spalte 6 Gesamtzug."));
    const QList<BrwAbsatz>& zeilen = vordruck.abschnitte[1].absaetze;
    const QStringList namen{
        QStringLiteral("Gewicht [t]"),
        QStringLiteral("Bremsgewicht [t]"),
        QStringLiteral("Zahl der Achsen"),
        QStringLiteral("Mindestbremshundertstel"),
        QStringLiteral("Vorhandene Bremshundertstel\n\nZeile 2, Sp. 6 × 100 geteilt durch Zeile 1, Sp. 6"),
        QStringLiteral("Fehlende Bremshundertstel *)"),
        QStringLiteral("Nummer des letzten Fahrzeuges"),
        QStringLiteral("Zahl der einlösigen Bremsen"),
        QStringLiteral("Zahl der mehrlösigen Bremsen"),
        QStringLiteral("Zahl der Bremsen mit D"),
        QStringLiteral("Zahl der Bremsen mit K, L und LL"),
        QStringLiteral("Zahl der Matrossow-Bremsen"),
        QStringLiteral("Länge [m]"),
        QStringLiteral("Zahl der gebremsten Achsen"),
        QStringLiteral("Zahl der erforderlich gebremsten Achsen\n\nZeile 3, Sp. 4 × 9 geteilt durch 10"),
        QStringLiteral("Zulässige Geschwindigkeit ist niedriger als die des Zuges gemäß Fahrplanangaben – nein / ja, "
                       "… km/h *)"),
        QStringLiteral("*) betriebsleitende Stelle des EIU verständigen"),
    };
    ASSERT_EQ(zeilen.size(), namen.size());
    for (qsizetype i = 0; i < namen.size(); ++i)
        EXPECT_EQ(zeilen[i].text, namen[i]) << i;
}

// ---- field helps ------------------------------------------------------------

struct HilfeZeile {
    const char* schluessel;
    const char* titel;
    // Empty for the damage protocol, which has no rulebook.
    const char* regelwerk;
    const char* zielKennung;
    const char* zielAbschnitt;
    int regeln;
    bool appHinweis;
    int hervorhebungen;
};

const std::vector<HilfeZeile> kHilfen{
    {"gleis", "Gleis", "Meldezettel-Regelwerk", "BRW.4321A01", "2", 1, true, 1},
    {"befPapiere", "Beförderungs-/Begleitpapiere vollständig", "Meldezettel-Regelwerk", "BRW.4321A01", "3", 4, true, 3},
    {"ohneBefPapiere", "Zug verkehrt ohne Beförderungs-/Begleitpapiere", "Meldezettel-Regelwerk", "BRW.4321A01", "3", 3, true, 3},
    {"befAnordnung", "Beförderungsanordnung(en) vollständig", "Meldezettel-Regelwerk", "BRW.4321A01", "3", 1, false, 1},
    {"ohneBefAnordnung", "Dauer-Beförderungsanordnung oder ohne Anordnung", "Meldezettel-Regelwerk", "BRW.4321A01", "3", 2, true, 2},
    {"vereinfachteBremsprobe", "Vereinfachte Bremsprobe", "Meldezettel-Regelwerk", "BRW.4321A01", "4", 2, true, 1},
    {"baNummerFdl", "BA-Nummer dem Fahrdienstleiter mitteilen", "Meldezettel-Regelwerk", "BRW.4321A01", "4", 2, true, 1},
    {"zusatzarbeiten", "Noch auszuführende Zusatzarbeiten", "Meldezettel-Regelwerk", "BRW.4321A01", "5", 2, true, 2},
    {"wtuStufe", "Stufe der wagentechnischen Behandlung", "Meldezettel-Regelwerk", "BRW.4321A01", "4", 1, true, 1},
    {"bremszettel", "Bremszettel anhängen", "Bremszettel-Regelwerk", "BRW.4312V01", "", 4, true, 3},
    {"bzMbrh", "Mindestbremshundertstel (Zeile 4)", "Bremszettel-Regelwerk", "BRW.4312A01", "", 0, true, 0},
    {"bzLokdaten", "Lokdaten für den Bremszettel", "Bremszettel-Regelwerk", "BRW.4312A01", "", 0, true, 0},
    {"bzGefahrgut", "Fahrzeuge mit gefährlichen Gütern (Zeile 31)", "Bremszettel-Regelwerk", "BRW.4312A01", "", 3, true, 2},
    {"bzReisezugzeilen", "Zeilen 21 bis 29 (Reisezüge)", "Bremszettel-Regelwerk", "BRW.4312A01", "", 1, true, 2},
    {"ibzAussteller", "Feld 1 – Aussteller-EVU", "Bremszettel-Regelwerk", "BRW.4312A31", "", 1, true, 1},
    {"ibzErfBrh", "Feld 25 – Erforderliche Bremshundertstel", "Bremszettel-Regelwerk", "BRW.4312A31", "", 2, false, 2},
    {"ibzBremsstellung", "Feld 15 – Bremsstellung des Zuges", "Bremszettel-Regelwerk", "TSI OPE, Anhang I, Appendix A", "", 1, true, 1},
    {"ibzFesthaltekraft", "Felder 21, 36a und 53 – Anrechenbare Festhaltekraft", "Bremszettel-Regelwerk", "TSI OPE, Anhang I, Appendix A", "", 3, true, 2},
    {"ibzBemerkungen", "Feld 8 – Bemerkungen während der Fahrt", "Bremszettel-Regelwerk", "BRW.4312A31", "", 1, false, 1},
    {"ibzBesonderheiten", "Feld 9 – Besonderheiten des Zuges", "Bremszettel-Regelwerk", "BRW.4312A31", "", 1, false, 1},
    {"ibzAnkreuzfelder", "Felder 10 bis 13 – Ankreuzfelder", "Bremszettel-Regelwerk", "BRW.4312A31", "", 4, true, 4},
    {"ibzLok", "Felder 28 bis 37 – Angaben zum Triebfahrzeug", "Bremszettel-Regelwerk", "BRW.4312A31", "", 7, true, 3},
    {"ibzBremssohle", "Feld 34 – Bremssohlenart der Lokomotive", "Bremszettel-Regelwerk", "BRW.4312A31", "", 1, false, 1},
    {"ibzPruefung", "Überprüfung des Bremszettels", "Bremszettel-Regelwerk", "BRW.4312A31", "", 4, true, 2},
    {"ibzLaender", "Felder 5, 6 und 7 – Länder, Zugkategorie und vmax", "Bremszettel-Regelwerk", "TSI OPE, Anhang I, Appendix A", "", 3, true, 3},
    {"ibzStreckenklasse", "Feld 14 – Erforderliche Streckenklasse des Zuges", "Bremszettel-Regelwerk", "TSI OPE, Anhang I, Appendix A", "", 1, true, 2},
    {"ibzGueltigkeit", "Felder 4a/4b und 16 bis 18 – Geltungsbereich", "Bremszettel-Regelwerk", "TSI OPE, Anhang I, Appendix A", "", 5, true, 2},
    {"ibzZugdaten", "Felder 19 bis 23 – Zugparameter", "Bremszettel-Regelwerk", "TSI OPE, Anhang I, Appendix A", "", 5, true, 2},
    {"ibzVorhandeneBrh", "Felder 24, 26 und 27 – Bremshundertstel und Graugussanteil", "Bremszettel-Regelwerk", "TSI OPE, Anhang I, Appendix A", "", 3, true, 1},
    {"ibzLokBremsstellung", "Feld 35 – Angeschriebene Bremsstellung des Triebfahrzeugs", "Bremszettel-Regelwerk", "TSI OPE, Anhang I, Appendix A", "", 2, true, 2},
    {"ibzLokBemerkung", "Feld 37 – Bemerkungen zum Triebfahrzeug", "Bremszettel-Regelwerk", "TSI OPE, Anhang I, Appendix A", "", 1, false, 1},
    {"ibzErstellung", "Felder 38 bis 40 und 60 bis 62 – Erstellung", "Bremszettel-Regelwerk", "TSI OPE, Anhang I, Appendix A", "", 3, true, 1},
    {"ibzWagenzeilen", "Felder 45 bis 53 – Zeilen der Wagenliste", "Bremszettel-Regelwerk", "TSI OPE, Anhang I, Appendix A", "", 5, true, 3},
    {"ibzGefahrgutWagen", "Feld 54 – RID-Angaben je Wagen", "Bremszettel-Regelwerk", "TSI OPE, Anhang I, Appendix A", "", 1, true, 2},
    {"ibzAussergewoehnlichWagen", "Feld 55 – Außergewöhnliche Sendung je Wagen", "Bremszettel-Regelwerk", "TSI OPE, Anhang I, Appendix A", "", 2, true, 2},
    {"ibzZielVmaxKlasse", "Felder 56 bis 58 – Zielbahnhof, vmax und Streckenklasse je Wagen", "Bremszettel-Regelwerk", "TSI OPE, Anhang I, Appendix A", "", 3, true, 2},
    {"ibzBemerkungWagen", "Feld 59 – Bemerkungen je Wagen", "Bremszettel-Regelwerk", "TSI OPE, Anhang I, Appendix A", "", 1, true, 1},
    {"wlKopf", "Zugdaten – Zugnummer, Zugführer, Laufweg", "Wagenlisten-Regelwerk", "BRW.4311A01", "2", 3, true, 3},
    {"wlFahrzeugdaten", "Fahrzeugdaten – Gattung, Achsen, Länge über Puffer", "Wagenlisten-Regelwerk", "BRW.4311A01", "1", 4, true, 3},
    {"wlReihung", "Reihung – wo der Wagen im Zug steht", "Wagenlisten-Regelwerk", "BRW.4311A01", "1", 4, true, 3},
    {"wlLaenge", "Länge über Puffer (Spalte 4)", "Wagenlisten-Regelwerk", "BRW.4311A01", "4", 4, true, 4},
    {"wlFeststellbremse", "Feststellbremse – und was dann in die Bemerkung gehört", "Wagenlisten-Regelwerk", "BRW.4311A01", "10", 1, true, 4},
    {"wlGewichte", "Gewichte – Leer, Ladung, Gesamt", "Wagenlisten-Regelwerk", "BRW.4311A01", "1", 5, false, 3},
    {"wlBremse", "Bremse – Bremsgewicht, Bremsstellung, Sohle", "Wagenlisten-Regelwerk", "BRW.4311A01", "7", 6, true, 3},
    {"wlBemerkung", "Bemerkung – was in Spalte 10 gehört", "Wagenlisten-Regelwerk", "BRW.4311A01", "10", 8, true, 4},
    {"wlGefahrgut", "Gefahrgut im Zug", "Wagenlisten-Regelwerk", "BRW.4311", "2", 1, true, 1},
    {"wlVerzicht", "Wann eine Wagenliste nötig ist", "Wagenlisten-Regelwerk", "BRW.4311", "1", 3, false, 3},
    {"avvVerwendendesEvu", "Verwendendes EVU", "", "", "", 3, true, 2},
    {"avvProtokollNr", "Protokoll-Nr.", "", "", "", 2, true, 2},
    {"avvSendungsNr", "Sendungs-Nr.", "", "", "", 2, false, 2},
    {"avvZugNr", "Zug-Nr.", "", "", "", 2, false, 1},
    {"avvOrtSchadensfeststellung", "Ort der Schadensfeststellung", "", "", "", 2, false, 2},
    {"avvSchadenFestgestelltAm", "Schaden festgestellt am", "", "", "", 2, false, 1},
    {"avvVersandbahnhof", "Versandbahnhof", "", "", "", 2, false, 1},
    {"avvEmpfangsbahnhof", "Bestimmungsbahnhof", "", "", "", 2, false, 1},
    {"avvVersanddatum", "Versanddatum", "", "", "", 2, false, 1},
    {"avvLadezustand", "Ladezustand", "", "", "", 1, false, 1},
    {"avvWagennummer", "Wagennummer", "", "", "", 2, true, 3},
    {"avvHalter", "Halter", "", "", "", 2, true, 2},
    {"avvHalterAdresse", "Post- oder E-Mail-Adresse des Halters", "", "", "", 1, false, 1},
    {"avvSchadcode", "Schadcode", "", "", "", 1, true, 2},
    {"avvMangelbezeichnung", "Beschreibung des Schadens", "", "", "", 2, false, 1},
    {"avvZusaetzlicheBemerkungen", "Zusätzliche Bemerkungen", "", "", "", 2, false, 1},
    {"avvVorgefundeneBezettelung", "Vorgefundene Bezettelung", "", "", "", 2, false, 1},
    {"avvDatumVorgefundeneBezettelung", "Datum der vorgefundenen Bezettelung", "", "", "", 2, false, 1},
    {"avvEvuBezettelung", "EVU, das die vorgefundene Bezettelung vorgenommen hat", "", "", "", 2, true, 0},
    {"avvMusterBezettelung", "Muster der Bezettelung", "", "", "", 2, false, 2},
    {"avvWerkstatt", "Zuführung in die Werkstatt", "", "", "", 2, false, 1},
    {"avvUebernahme", "Schadensfeststellung bei der Übernahme", "", "", "", 2, false, 1},
    {"avvUebergebendesEvu", "Übergebendes EVU", "", "", "", 2, true, 0},
    {"avvUrsache", "Angaben zur Ursache / zum Verursacher", "", "", "", 2, false, 2},
    {"avvDritter", "Angaben zum Dritten", "", "", "", 3, false, 2},
    {"avvOrtDatum", "Ort, Datum", "", "", "", 2, false, 1},
    {"avvKontakt", "Kontakt", "", "", "", 2, false, 1},
    {"avvAnlagen", "Anlagen", "", "", "", 2, true, 0},
};

TEST(BrwFeldHilfen, the_catalogue_joins_the_four_groups_in_order)
{
    const BrwFeldHilfen& alle = brwAlleFeldHilfen();
    ASSERT_EQ(alle.size(), qsizetype(kHilfen.size()));
    EXPECT_EQ(brwFeldHilfenMeldezettel().size(), 10);
    EXPECT_EQ(brwFeldHilfenBremszettel().size(), 27);
    EXPECT_EQ(brwFeldHilfenWagenliste().size(), 10);
    EXPECT_EQ(brwFeldHilfenAvv().size(), 28);
    QSet<QString> gesehen;
    for (size_t i = 0; i < kHilfen.size(); ++i) {
        const BrwFeldHilfeEintrag& eintrag = alle.eintraege()[qsizetype(i)];
        EXPECT_EQ(eintrag.schluessel, QString::fromUtf8(kHilfen[i].schluessel));
        EXPECT_EQ(eintrag.hilfe.titel, QString::fromUtf8(kHilfen[i].titel));
        EXPECT_FALSE(gesehen.contains(eintrag.schluessel)) << "keys are unique across the groups";
        gesehen.insert(eintrag.schluessel);
        EXPECT_EQ(alle.find(eintrag.schluessel), &eintrag.hilfe);
    }
}

TEST(BrwFeldHilfen, each_help_has_its_shape_and_emphasises_only_its_own_words)
{
    for (const HilfeZeile& zeile : kHilfen) {
        const BrwFeldHilfe& hilfe = brwFeldHilfeZu(QString::fromUtf8(zeile.schluessel));
        SCOPED_TRACE(zeile.schluessel);
        EXPECT_EQ(hilfe.regeln.size(), zeile.regeln);
        EXPECT_EQ(hilfe.inDieserApp.has_value(), zeile.appHinweis);
        EXPECT_EQ(hilfe.hervorheben.size(), zeile.hervorhebungen);
        for (const QString& regel : hilfe.regeln)
            EXPECT_TRUE(regel.endsWith(QLatin1Char(')')) && regel.contains(QStringLiteral(" ("))) << regel.toStdString();
        for (const QString& begriff : hilfe.hervorheben) {
            const bool steht = std::any_of(hilfe.regeln.cbegin(), hilfe.regeln.cend(),
                                           [&begriff](const QString& regel) { return regel.contains(begriff); });
            EXPECT_TRUE(steht) << begriff.toStdString();
        }
    }
}

TEST(BrwFeldHilfen, each_source_line_leads_to_its_rulebook_and_place)
{
    for (const HilfeZeile& zeile : kHilfen) {
        const BrwFeldHilfe& hilfe = brwFeldHilfeZu(QString::fromUtf8(zeile.schluessel));
        SCOPED_TRACE(zeile.schluessel);
        if (*zeile.regelwerk == 0) {
            EXPECT_TRUE(brwGehoertZumAvv(hilfe));
            EXPECT_TRUE(QString::fromUtf8(zeile.schluessel).startsWith(QStringLiteral("avv")));
            continue;
        }
        EXPECT_FALSE(brwGehoertZumAvv(hilfe));
        EXPECT_EQ(brwRegelwerkName(hilfe), QString::fromUtf8(zeile.regelwerk));
        const std::optional<BrwZiel> ziel = brwZielAus(hilfe.fundstelle, brwDokumenteZu(hilfe));
        ASSERT_TRUE(ziel.has_value());
        EXPECT_EQ(ziel->kennung, QString::fromUtf8(zeile.zielKennung));
        EXPECT_EQ(ziel->abschnitt.value_or(QString()), QString::fromUtf8(zeile.zielAbschnitt));
    }
}

TEST(BrwFeldHilfen, the_brake_sheet_key_of_the_train_preparation_opens_the_brake_sheet_rulebook)
{
    const BrwFeldHilfe& hilfe = brwFeldHilfeZu(QStringLiteral("bremszettel"));
    EXPECT_FALSE(brwGehoertZurWagenliste(hilfe));
    EXPECT_TRUE(brwGehoertZumBremszettel(hilfe));
    EXPECT_EQ(&brwDokumenteZu(hilfe), &brwDokumenteBremszettel());
}

TEST(BrwFeldHilfen, helps_without_rules_say_that_the_page_is_not_available)
{
    for (const char* schluessel : {"bzMbrh", "bzLokdaten"}) {
        const BrwFeldHilfe& hilfe = brwFeldHilfeZu(QString::fromLatin1(schluessel));
        EXPECT_TRUE(hilfe.regeln.isEmpty());
        EXPECT_TRUE(hilfe.fundstelle.contains(QStringLiteral("nicht verfügbar"))) << schluessel;
    }
}

TEST(BrwFeldHilfen, an_unknown_or_empty_key_gets_the_default_help)
{
    EXPECT_EQ(&brwFeldHilfeZu(QStringLiteral("gibtEsNicht")), &brwFeldHilfeStandard());
    EXPECT_EQ(&brwFeldHilfeZu(QString()), &brwFeldHilfeStandard());
    EXPECT_EQ(brwAlleFeldHilfen().find(QStringLiteral("gibtEsNicht")), nullptr);

    const BrwFeldHilfe& standard = brwFeldHilfeStandard();
    EXPECT_EQ(standard.titel, QStringLiteral("Haken und Datum – was bedeutet was?"));
    EXPECT_EQ(standard.fundstelle, QStringLiteral("BRW.4321A01, Abschnitt 4 · BRW.4321V01, Fußnote 2"));
    ASSERT_EQ(standard.regeln.size(), 3);
    EXPECT_EQ(standard.regeln[1],
              QStringLiteral("Der Haken in der Spalte „Auftrag“ bedeutet etwas anderes: Er wird gesetzt, wenn noch "
                             "Zusatzarbeiten anstehen – die dann unten einzutragen sind. (BRW.4321V01, Fußnote 2)"));
    ASSERT_TRUE(standard.inDieserApp.has_value());
    EXPECT_EQ(standard.inDieserApp->split(QStringLiteral("\n\n")).size(), 2);
    EXPECT_EQ(standard.hervorheben,
              (QStringList{QStringLiteral("Datum, Uhrzeit und Namen"), QStringLiteral("wenn noch Zusatzarbeiten anstehen"),
                           QStringLiteral("nicht erforderlich ist")}));
    EXPECT_EQ(brwRegelwerkName(standard), QStringLiteral("Meldezettel-Regelwerk"));
    const std::optional<BrwZiel> ziel = brwZielAus(standard.fundstelle, brwDokumenteZu(standard));
    ASSERT_TRUE(ziel.has_value());
    EXPECT_EQ(ziel->id(), QStringLiteral("BRW.4321A01|4"));
}

// ---- targets ----------------------------------------------------------------

struct ZielFall {
    const char* name;
    const char* fundstelle;
    // "none" when there is no target.
    const char* id;
};

const ZielFall kZielFaelle[] = {
    {"the_longer_identifier_wins_at_the_same_place",
     "BRW.4311A01, Abschnitt 2 · BRW.4311, Abschnitt 1 (2), Stand 28.10.2022", "BRW.4311A01|2"},
    {"the_earliest_identifier_wins", "BRW.4311, Abschnitte 1 (1), 2 (2) und 3 (1), Stand 28.10.2022", "BRW.4311|1"},
    {"the_plural_names_the_first_section", "BRW.4311A01, Abschnitte 7 und 11 (4), Stand 28.10.2022", "BRW.4311A01|7"},
    {"a_section_is_searched_only_after_the_identifier", "Abschnitt 9 aus BRW.4311A01, Stand 28.10.2022", "BRW.4311A01|"},
    {"the_section_word_is_case_sensitive", "BRW.4311A01, abschnitt 3", "BRW.4311A01|"},
    {"an_identifier_without_section", "TSI OPE, Anhang I, Appendix A, Feld 15, v1.3 (Oktober 2024)",
     "TSI OPE, Anhang I, Appendix A|"},
    {"no_identifier_no_target", "Sinngemäß nach AVV Anlage 4, Stand 1. Januar 2026", "none"},
    {"identifiers_are_case_sensitive", "brw.4311a01, Abschnitt 2", "none"},
};

TEST(BrwZielAus, finds_the_document_and_section_a_source_line_names)
{
    QList<BrwDokument> alle = brwDokumenteWagenliste();
    alle << brwDokumenteBremszettel();
    for (const ZielFall& fall : kZielFaelle) {
        SCOPED_TRACE(fall.name);
        const std::optional<BrwZiel> ziel = brwZielAus(QString::fromUtf8(fall.fundstelle), alle);
        EXPECT_EQ(ziel ? ziel->id() : QStringLiteral("none"), QString::fromUtf8(fall.id));
    }
}

TEST(BrwZielAus, at_equal_place_and_length_the_earlier_document_stays)
{
    const QList<BrwDokument> tsi = brwDokumenteBremszettel().mid(3);
    ASSERT_EQ(tsi[0].kennung, tsi[1].kennung);
    const std::optional<BrwZiel> ziel = brwZielAus(QStringLiteral("TSI OPE, Anhang I, Appendix A, Feld 54"), tsi);
    ASSERT_TRUE(ziel.has_value());
    EXPECT_EQ(ziel->kennung, tsi[0].kennung);
    EXPECT_FALSE(ziel->abschnitt.has_value());
}

// ---- filter -----------------------------------------------------------------

QList<BrwDokument> kleinesRegelwerk()
{
    return {
        BrwDokument{QStringLiteral("DOK.1"), QStringLiteral("Erstes Dokument"), QStringLiteral("01.02.2020"),
                    {BrwAbschnitt{QStringLiteral("1"), QStringLiteral("Bremsen"),
                                  {BrwAbsatz{QStringLiteral("(1)"), QStringLiteral("Text eins"), std::nullopt, {}},
                                   BrwAbsatz{QStringLiteral("(2)"), QStringLiteral("Text zwei"), std::nullopt, {}}}},
                     BrwAbschnitt{QStringLiteral("7"), QStringLiteral("Wagen"),
                                  {BrwAbsatz{QStringLiteral("(1)"), QStringLiteral("Achsen zählen"),
                                             QStringLiteral("Randnotiz"), {}},
                                   BrwAbsatz{QStringLiteral("(2)"), QStringLiteral("Liste:"), std::nullopt,
                                             {QStringLiteral("erster Punkt"), QStringLiteral("Ladegut prüfen")}}}}}},
        BrwDokument{QStringLiteral("DOK.2"), QStringLiteral("Zweites Dokument"), QStringLiteral("Stand 2020"),
                    {BrwAbschnitt{QString(), QString(),
                                  {BrwAbsatz{QString(), QStringLiteral("Nur Text"), std::nullopt, {}}}}}},
    };
}

// The documents and, per document, the number of paragraphs left.
QString treffer(const QList<BrwDokument>& dokumente)
{
    QStringList teile;
    for (const BrwDokument& d : dokumente) {
        int n = 0;
        for (const BrwAbschnitt& a : d.abschnitte)
            n += int(a.absaetze.size());
        teile << QStringLiteral("%1:%2").arg(d.kennung).arg(n);
    }
    return teile.join(QLatin1Char(' '));
}

struct FilterFall {
    const char* name;
    const char* suche;
    const char* treffer;
};

const FilterFall kFilterFaelle[] = {
    {"empty_search_keeps_everything", "", "DOK.1:4 DOK.2:1"},
    {"blank_search_keeps_everything", "   ", "DOK.1:4 DOK.2:1"},
    {"identifier_in_small_letters_keeps_the_whole_document", "dok.1", "DOK.1:4"},
    {"document_title_keeps_the_whole_document", "zweites", "DOK.2:1"},
    {"section_title_keeps_the_whole_section", "bremsen", "DOK.1:2"},
    {"section_number_keeps_the_whole_section", "7", "DOK.1:2"},
    {"paragraph_text_in_any_letter_case", "EINS", "DOK.1:1"},
    {"paragraph_number", "(1)", "DOK.1:2"},
    {"margin_title", "randnotiz", "DOK.1:1"},
    {"bullet_point", "ladegut", "DOK.1:1"},
    {"the_search_is_trimmed", "  ladegut ", "DOK.1:1"},
    {"the_version_is_not_searched", "2020", ""},
    {"no_hit", "xyz", ""},
};

TEST(BrwGefiltert, keeps_what_holds_the_search)
{
    const QList<BrwDokument> dokumente = kleinesRegelwerk();
    for (const FilterFall& fall : kFilterFaelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(treffer(brwGefiltert(dokumente, QString::fromUtf8(fall.suche))), QString::fromUtf8(fall.treffer));
    }
}

TEST(BrwGefiltert, remaining_sections_keep_their_identity_and_order)
{
    const QList<BrwDokument> rest = brwGefiltert(kleinesRegelwerk(), QStringLiteral("punkt"));
    ASSERT_EQ(rest.size(), 1);
    EXPECT_EQ(rest[0].titel, QStringLiteral("Erstes Dokument"));
    EXPECT_EQ(rest[0].stand, QStringLiteral("01.02.2020"));
    ASSERT_EQ(rest[0].abschnitte.size(), 1);
    EXPECT_EQ(rest[0].abschnitte[0].nummer, QStringLiteral("7"));
    EXPECT_EQ(rest[0].abschnitte[0].titel, QStringLiteral("Wagen"));
    ASSERT_EQ(rest[0].abschnitte[0].absaetze.size(), 1);
    EXPECT_EQ(rest[0].abschnitte[0].absaetze[0].punkte.size(), 2);
}

TEST(BrwGefiltert, twenty_one_in_the_brake_sheet_rulebook)
{
    const QList<BrwDokument> rest = brwGefiltert(brwDokumenteBremszettel(), QStringLiteral("21"));
    EXPECT_EQ(brwAbsatzZahl(rest), 16);
    // The block line 21–29 of the form, the whole guide to lines 21 to 32, and
    // field 21 of both explanations of the international brake sheet.
    EXPECT_EQ(treffer(rest), QStringLiteral("BRW.4312V01:1 BRW.4312A01:13 BRW.4312A31:1 TSI OPE, Anhang I, Appendix A:1"));
    EXPECT_EQ(rest[0].abschnitte[0].absaetze[0].nummer, QStringLiteral("21–29"));
    EXPECT_EQ(rest[2].abschnitte[0].absaetze[0].nummer, QStringLiteral("21."));
    EXPECT_EQ(rest[3].titel, brwDokumenteBremszettel()[3].titel);
}

TEST(BrwGefiltert, twenty_one_in_the_train_preparation_rulebook_keeps_three_whole_documents)
{
    const QList<BrwDokument>& alle = brwDokumenteMeldezettel();
    const QList<BrwDokument> rest = brwGefiltert(alle, QStringLiteral("21"));
    ASSERT_EQ(rest.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(brwAbsatzZahl({rest[i]}), brwAbsatzZahl({alle[i]})) << alle[i].kennung.toStdString();
}

TEST(BrwGefiltert, brake_test_is_found_once_and_only_in_the_train_preparation_rulebook)
{
    EXPECT_EQ(brwAbsatzZahl(brwGefiltert(brwDokumenteMeldezettel(), QStringLiteral("Bremsprobe"))), 1);
    EXPECT_TRUE(brwGefiltert(brwDokumenteBremszettel(), QStringLiteral("Bremsprobe")).isEmpty());
    EXPECT_TRUE(brwGefiltert(brwDokumenteWagenliste(), QStringLiteral("Bremsprobe")).isEmpty());
}

TEST(BrwGefiltert, counts_paragraphs_over_all_documents)
{
    EXPECT_EQ(brwAbsatzZahl(kleinesRegelwerk()), 5);
    EXPECT_EQ(brwAbsatzZahl({}), 0);
}

// ---- highlight --------------------------------------------------------------

// Runs written as text with the highlighted parts in brackets.
QString geklammert(const QList<BrwTextLauf>& laeufe)
{
    QString s;
    for (const BrwTextLauf& lauf : laeufe)
        s += lauf.markiert ? QLatin1Char('[') + lauf.text + QLatin1Char(']') : lauf.text;
    return s;
}

struct HervorFall {
    const char* name;
    const char* text;
    std::vector<const char*> begriffe;
    const char* erwartet;
};

const HervorFall kHervorFaelle[] = {
    {"no_terms_one_plain_run", "Bremse", {}, "Bremse"},
    {"no_occurrence_one_plain_run", "Bremse", {"Lok"}, "Bremse"},
    {"blank_terms_are_skipped", "Bremse", {"", "  "}, "Bremse"},
    {"twice_also_inside_a_longer_word_keeping_capitals", "Bremse und Handbremse", {"BREMSE"},
     "[Bremse] und Hand[bremse]"},
    {"terms_are_trimmed", "Die Bremse", {" bremse "}, "Die [Bremse]"},
    {"one_term_never_overlaps_itself", "aaaa a", {"aaa"}, "[aaa]a a"},
    {"overlapping_terms_form_one_run", "Bremsgewicht", {"brems", "sgew"}, "[Bremsgew]icht"},
    {"touching_terms_form_one_run", "Bremsgewicht", {"brems", "gewicht"}, "[Bremsgewicht]"},
    {"a_range_inside_another_stays_inside", "Zugspitze", {"zugspitze", "spitz"}, "[Zugspitze]"},
    {"separate_ranges_stay_apart", "G und P", {"g", "p"}, "[G] und [P]"},
    // Lower-casing "İ" gives two characters: ranges found on a lower-cased copy
    // would be off by one in the text as shown.
    {"ranges_belong_to_the_text_as_shown", "İSTANBUL-Bremse İ Bremse", {"bremse"}, "İSTANBUL-[Bremse] İ [Bremse]"},
};

TEST(HervorgehobeneAbschnitte, highlights_every_occurrence_and_merges_ranges)
{
    for (const HervorFall& fall : kHervorFaelle) {
        SCOPED_TRACE(fall.name);
        QStringList begriffe;
        for (const char* b : fall.begriffe)
            begriffe << QString::fromUtf8(b);
        const QString text = QString::fromUtf8(fall.text);
        const QList<BrwTextLauf> laeufe = hervorgehobeneAbschnitte(text, begriffe);
        EXPECT_EQ(geklammert(laeufe), QString::fromUtf8(fall.erwartet));
        QString zusammen;
        for (const BrwTextLauf& lauf : laeufe) {
            EXPECT_FALSE(lauf.text.isEmpty());
            zusammen += lauf.text;
        }
        EXPECT_EQ(zusammen, text) << "the runs spell the text";
    }
}

// ---- history ----------------------------------------------------------------

class BrwVerlaufTest : public ::testing::Test {
protected:
    QString gespeichert() const { return prefs.getText(QString::fromLatin1(BrwVerlauf::kSchluessel)).value_or(QString()); }
    void speichere(const QString& text) { prefs.setText(QString::fromLatin1(BrwVerlauf::kSchluessel), text); }
    static BrwVerlaufEintrag eintrag(const char* kennung, std::optional<QString> abschnitt = std::nullopt,
                                     const char* titel = "")
    {
        return {QString::fromUtf8(kennung), std::move(abschnitt), QString::fromUtf8(titel)};
    }
    static QStringList ids(const QList<BrwVerlaufEintrag>& eintraege)
    {
        QStringList ids;
        for (const BrwVerlaufEintrag& e : eintraege)
            ids << e.id();
        return ids;
    }
    prefs::MemoryPreferences prefs;
    BrwVerlauf verlauf{&prefs};
};

TEST_F(BrwVerlaufTest, an_empty_device_has_no_history)
{
    EXPECT_TRUE(verlauf.laden().isEmpty());
    speichere(QString());
    EXPECT_TRUE(verlauf.laden().isEmpty());
}

TEST_F(BrwVerlaufTest, writes_short_keys_and_leaves_out_what_is_not_there)
{
    verlauf.merken(eintrag("BRW.4311A01", QStringLiteral("2"), "Zugdaten – Zugnummer, Zugführer, Laufweg"));
    EXPECT_EQ(gespeichert(), QStringLiteral("[{\"k\":\"BRW.4311A01\",\"a\":\"2\",\"t\":\"Zugdaten – Zugnummer, "
                                            "Zugführer, Laufweg\"}]"));
    verlauf.merken(eintrag("TSI OPE, Anhang I, Appendix A"));
    EXPECT_EQ(gespeichert(), QStringLiteral("[{\"k\":\"TSI OPE, Anhang I, Appendix A\"},{\"k\":\"BRW.4311A01\",\"a\":"
                                            "\"2\",\"t\":\"Zugdaten – Zugnummer, Zugführer, Laufweg\"}]"));
    const QList<BrwVerlaufEintrag> geladen = verlauf.laden();
    ASSERT_EQ(geladen.size(), 2);
    EXPECT_FALSE(geladen[0].abschnitt.has_value());
    EXPECT_EQ(geladen[0].titel, QString());
    EXPECT_EQ(geladen[1].abschnitt, QStringLiteral("2"));
    EXPECT_EQ(geladen[1].titel, QStringLiteral("Zugdaten – Zugnummer, Zugführer, Laufweg"));
}

TEST_F(BrwVerlaufTest, the_same_place_twice_is_one_entry_moved_to_the_front)
{
    verlauf.merken(eintrag("BRW.4311A01", QStringLiteral("2"), "alt"));
    verlauf.merken(eintrag("BRW.4311", QStringLiteral("1")));
    verlauf.merken(eintrag("BRW.4311A01", QStringLiteral("2"), "neu"));
    const QList<BrwVerlaufEintrag> geladen = verlauf.laden();
    EXPECT_EQ(ids(geladen), (QStringList{QStringLiteral("BRW.4311A01|2"), QStringLiteral("BRW.4311|1")}));
    EXPECT_EQ(geladen[0].titel, QStringLiteral("neu"));
    // A place with and one without a section are two places.
    verlauf.merken(eintrag("BRW.4311"));
    EXPECT_EQ(verlauf.laden().size(), 3);
}

TEST_F(BrwVerlaufTest, a_seventh_place_drops_the_oldest)
{
    for (int i = 1; i <= 7; ++i)
        verlauf.merken(eintrag("BRW.4311A01", QString::number(i)));
    EXPECT_EQ(ids(verlauf.laden()),
              (QStringList{QStringLiteral("BRW.4311A01|7"), QStringLiteral("BRW.4311A01|6"),
                           QStringLiteral("BRW.4311A01|5"), QStringLiteral("BRW.4311A01|4"),
                           QStringLiteral("BRW.4311A01|3"), QStringLiteral("BRW.4311A01|2")}));
}

struct BeschaedigtFall {
    const char* name;
    const char* gespeichert;
    const char* ids;
};

const BeschaedigtFall kBeschaedigt[] = {
    {"no_json", "[{\"k\":", ""},
    {"an_object_not_an_array", "{\"k\":\"BRW.4311\"}", ""},
    {"a_text_not_an_array", "\"BRW.4311\"", ""},
    {"malformed_entries_are_skipped",
     "[1, null, \"BRW.4311\", {}, {\"k\":\"\"}, {\"k\":7}, {\"a\":\"1\"}, {\"k\":\"BRW.4321A01\",\"a\":4,\"t\":5}, "
     "{\"k\":\"BRW.4311\",\"a\":\"\"}]",
     "BRW.4321A01| BRW.4311|"},
};

TEST_F(BrwVerlaufTest, a_damaged_history_reads_as_what_is_usable)
{
    for (const BeschaedigtFall& fall : kBeschaedigt) {
        SCOPED_TRACE(fall.name);
        speichere(QString::fromUtf8(fall.gespeichert));
        EXPECT_EQ(ids(verlauf.laden()).join(QLatin1Char(' ')), QString::fromUtf8(fall.ids));
    }
}

TEST_F(BrwVerlaufTest, a_damaged_history_is_replaced_by_the_next_place)
{
    speichere(QStringLiteral("{\"k\":\"BRW.4311\"}"));
    verlauf.merken(eintrag("BRW.4321A01", QStringLiteral("4")));
    EXPECT_EQ(gespeichert(), QStringLiteral("[{\"k\":\"BRW.4321A01\",\"a\":\"4\"}]"));
}

TEST_F(BrwVerlaufTest, a_value_of_another_kind_counts_as_no_history)
{
    prefs.setInt(QString::fromLatin1(BrwVerlauf::kSchluessel), 3);
    EXPECT_TRUE(verlauf.laden().isEmpty());
    verlauf.merken(eintrag("BRW.4311"));
    EXPECT_EQ(ids(verlauf.laden()), QStringList{QStringLiteral("BRW.4311|")});
}

TEST_F(BrwVerlaufTest, a_failed_write_keeps_the_old_history)
{
    struct VolleAblage : prefs::MemoryPreferences {
        bool voll = false;
        void setText(const QString& key, const QString& value) override
        {
            if (voll)
                throw StateError(QStringLiteral("Ablage voll"));
            prefs::MemoryPreferences::setText(key, value);
        }
    } ablage;
    BrwVerlauf eigener(&ablage);
    eigener.merken(eintrag("BRW.4311", QStringLiteral("1")));
    ablage.voll = true;
    EXPECT_NO_THROW(eigener.merken(eintrag("BRW.4311", QStringLiteral("2"))));
    EXPECT_EQ(ids(eigener.laden()), QStringList{QStringLiteral("BRW.4311|1")});
}

TEST_F(BrwVerlaufTest, without_device_preferences_nothing_is_kept)
{
    BrwVerlauf ohne(nullptr);
    EXPECT_NO_THROW(ohne.merken(eintrag("BRW.4311")));
    EXPECT_TRUE(ohne.laden().isEmpty());
}

TEST(BrwVerlaufEintrag, entries_are_equal_by_place_not_by_title)
{
    const BrwVerlaufEintrag a{QStringLiteral("BRW.4311"), QStringLiteral("1"), QStringLiteral("eins")};
    const BrwVerlaufEintrag b{QStringLiteral("BRW.4311"), QStringLiteral("1"), QStringLiteral("zwei")};
    const BrwVerlaufEintrag c{QStringLiteral("BRW.4311"), std::nullopt, QStringLiteral("eins")};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_FALSE(a == c);
    EXPECT_EQ(c.id(), QStringLiteral("BRW.4311|"));
    EXPECT_EQ((BrwZiel{QStringLiteral("BRW.4311"), QStringLiteral("1")}.id()), a.id());
}

} // namespace
