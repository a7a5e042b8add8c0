// The wagon form's state without widgets: filling from a record and writing
// back, the numbers, the brake preview and load indicator, the automatic
// brake position, the container calculator, the checklists' results, the
// revision rules on a fixed clock, the take-over rules of the scans and
// pickers, and the keeper list.
#include "legacy/wagon_list_pro/wagon_form_zustand.h"

#include "legacy/wagon_list_pro/wagenliste_dialoge.h"

#include "json/veyl_json.h"

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

const QDateTime kJetzt(QDate(2025, 6, 10), QTime(10, 30));

WagonData zweistufig()
{
    WagonData w;
    w.gattung = QStringLiteral("Sgns");
    w.achsen = 4;
    w.luep = 19.74;
    w.leergewicht = 20;
    w.maxLadung = 69;
    w.bremsgewichtLeer = 20;
    w.bremsgewichtBeladen = 50;
    w.umstellgewicht1 = 40;
    return w;
}

// --- state and record

TEST(WagonFormZustand, NullAchsenShowAndWriteFour)
{
    WagonData w;
    w.achsen = 0;
    WagonFormZustand z(w);
    EXPECT_EQ(z.achsen, std::nullopt);
    EXPECT_EQ(z.achsenAnzeige(), 4);
    EXPECT_EQ(z.update().achsen, 4);
}

TEST(WagonFormZustand, NumbersReadWithCommaOrPointAndUnreadableKeepsTheValue)
{
    struct Fall {
        QString text;
        std::optional<double> geschrieben;
    };
    const QList<Fall> faelle = {{QStringLiteral("12,5"), 12.5}, {QStringLiteral("12.5"), 12.5},
                                {QString(), 0.0},              {QStringLiteral("1.234,5"), std::nullopt},
                                {QStringLiteral("1,2,3"), std::nullopt}};
    for (const Fall& fall : faelle) {
        WagonData w;
        w.leergewicht = 22.4;
        WagonFormZustand z(w);
        z.setText(WfFeld::leergewicht, fall.text);
        EXPECT_EQ(z.unlesbar(WfFeld::leergewicht), !fall.geschrieben) << fall.text.toStdString();
        EXPECT_DOUBLE_EQ(z.update().leergewicht, fall.geschrieben.value_or(22.4)) << fall.text.toStdString();
    }
    EXPECT_EQ(WagonFormZustand::fmt(0.0), QString());
    EXPECT_EQ(WagonFormZustand::fmt(std::nullopt), QString());
    EXPECT_EQ(WagonFormZustand::fmt(16.0), QStringLiteral("16,0"));
    EXPECT_EQ(WagonFormZustand::fmt(22.5), QStringLiteral("22,5"));
    EXPECT_FALSE(WagonFormZustand(WagonData{}).unlesbar(WfFeld::bemerkung)) << "text fields are never numbers";
}

TEST(WagonFormZustand, ConsignmentProfileSplitAndJoined)
{
    struct Fall {
        QString gespeichert;
        QString art;
        QString zahl;
        std::optional<QString> geschrieben;
    };
    const QList<Fall> faelle = {
        {QStringLiteral("C22"), QStringLiteral("C"), QStringLiteral("22"), QStringLiteral("C22")},
        {QStringLiteral("P45"), QStringLiteral("P"), QStringLiteral("45"), QStringLiteral("P45")},
        {QStringLiteral("45"), QStringLiteral("P"), QStringLiteral("45"), QStringLiteral("P45")},
        {QStringLiteral("X9"), QStringLiteral("P"), QStringLiteral("X9"), QStringLiteral("PX9")},
    };
    for (const Fall& fall : faelle) {
        WagonData w;
        w.sendungsprofil = fall.gespeichert;
        WagonFormZustand z(w);
        EXPECT_EQ(z.profilArt, fall.art);
        EXPECT_EQ(z.text(WfFeld::sendungsprofil), fall.zahl);
        EXPECT_EQ(z.update().sendungsprofil, fall.geschrieben);
    }
    WagonData w;
    w.sendungsprofil = QStringLiteral("C22");
    WagonFormZustand z(w);
    z.setText(WfFeld::sendungsprofil, QStringLiteral("  "));
    EXPECT_EQ(z.update().sendungsprofil, std::nullopt) << "a cleared profile clears the stored one";
}

TEST(WagonFormZustand, BrakedWeightsWrittenByMode)
{
    // Automatic: only the loaded braked weight is written.
    WagonData w = zweistufig();
    w.bremsgewichtVoll = 60;
    w.umstellgewicht2 = 55;
    w.hatAutomLastabbremsung = true;
    WagonFormZustand a(w);
    EXPECT_EQ(a.text(WfFeld::maxBremsgewichtAuto), QStringLiteral("50,0"));
    EXPECT_EQ(a.text(WfFeld::man2Leer), QStringLiteral("20,0")) << "two-stage fields are filled too";
    a.setText(WfFeld::maxBremsgewichtAuto, QStringLiteral("58"));
    const WagonData ra = a.update();
    EXPECT_EQ(ra.bremsgewichtBeladen, 58.0);
    EXPECT_EQ(ra.bremsgewichtLeer, 20.0);
    EXPECT_EQ(ra.bremsgewichtVoll, 60.0);
    EXPECT_EQ(ra.umstellgewicht1, 40.0);
    EXPECT_EQ(ra.umstellgewicht2, 55.0);

    // Three-stage switched to two-stage: the empty two-stage fields write 0,
    // full weight and second change-over weight stay.
    WagonData d = zweistufig();
    d.isThreeStageManual = true;
    d.bremsgewichtVoll = 60;
    d.umstellgewicht2 = 55;
    WagonFormZustand z(d);
    EXPECT_EQ(z.text(WfFeld::man2Leer), QString());
    EXPECT_EQ(z.text(WfFeld::man3Voll), QStringLiteral("60,0"));
    z.dreistufig = false;
    const WagonData r = z.update();
    EXPECT_EQ(r.bremsgewichtLeer, 0.0);
    EXPECT_EQ(r.bremsgewichtBeladen, 0.0);
    EXPECT_EQ(r.umstellgewicht1, 0.0);
    EXPECT_EQ(r.bremsgewichtVoll, 60.0);
    EXPECT_EQ(r.umstellgewicht2, 55.0);
    EXPECT_FALSE(r.isThreeStageManual);
}

TEST(WagonFormZustand, EveryUpdateIsANewRecordOfTheForm)
{
    WagonFormZustand z(zweistufig());
    z.setText(WfFeld::gattung, QStringLiteral("Habbins"));
    const WagonData eins = z.update();
    EXPECT_EQ(eins.gattung, QStringLiteral("Habbins"));
    EXPECT_EQ(z.wagon(), eins);
    z.setText(WfFeld::bemerkung, QStringLiteral("Plane lose"));
    const WagonData zwei = z.update();
    EXPECT_EQ(zwei.gattung, QStringLiteral("Habbins"));
    EXPECT_EQ(zwei.bemerkung, QStringLiteral("Plane lose"));
}

// --- master-data card

TEST(WagonFormZustand, DropDownsShowSubstitutesWithoutChangingTheRecord)
{
    WagonData w;
    w.bremssohle = QStringLiteral("X");
    w.steuerventile = 0;
    WagonFormZustand z(w);
    EXPECT_EQ(z.bremssohleAnzeige(), std::nullopt);
    EXPECT_EQ(z.ventileAnzeige(), 1);
    const WagonData r = z.update();
    EXPECT_EQ(r.bremssohle, QStringLiteral("X"));
    EXPECT_EQ(r.steuerventile, 0);
}

TEST(WagonFormZustand, LoadIndicator)
{
    const Auslastung leer = WagonFormZustand::auslastung(0, 0);
    EXPECT_EQ(leer.text, QStringLiteral("? %"));
    EXPECT_EQ(leer.fuellung, 0);
    EXPECT_FALSE(leer.ueberladen);
    const Auslastung ueber = WagonFormZustand::auslastung(30, 25);
    EXPECT_EQ(ueber.text, QStringLiteral("120%"));
    EXPECT_EQ(ueber.fuellung, 1);
    EXPECT_TRUE(ueber.ueberladen);
    EXPECT_EQ(WagonFormZustand::auslastung(20, 25).text, QStringLiteral("80%"));
}

TEST(WagonFormZustand, BrakePreview)
{
    struct Fall {
        const char* name;
        std::function<void(WagonData&, WagonFormZustand&)> setze;
        double gewicht;
        QString zustand;
        bool warnung;
    };
    const QList<Fall> faelle = {
        {"two stages at the change-over weight", [](WagonData& w, WagonFormZustand&) { w.gewichtLadung = 20; }, 50,
         QStringLiteral("Beladen (Manuell)"), false},
        {"two stages below", [](WagonData& w, WagonFormZustand&) { w.gewichtLadung = 19.9; }, 20,
         QStringLiteral("Leer (Manuell)"), false},
        {"two stages without change-over weight", [](WagonData& w, WagonFormZustand&) { w.umstellgewicht1 = 0; }, 20,
         WagonFormZustand::kUmstellFehlt, true},
        {"three stages without the second change-over weight",
         [](WagonData& w, WagonFormZustand& z) {
             z.dreistufig = true;
             w.umstellgewicht2 = 0;
         },
         20, WagonFormZustand::kUmstellFehlt, true},
        {"three stages, partly loaded",
         [](WagonData& w, WagonFormZustand& z) {
             z.dreistufig = true;
             w.umstellgewicht2 = 70;
             w.bremsgewichtVoll = 65;
             w.gewichtLadung = 30;
         },
         50, QStringLiteral("Teil (Manuell)"), false},
        {"automatic without highest braked weight",
         [](WagonData& w, WagonFormZustand& z) {
             z.autoLastabbremsung = true;
             w.bremsgewichtBeladen = 0;
         },
         0, WagonFormZustand::kMaxBremsFehlt, true},
        {"automatic",
         [](WagonData& w, WagonFormZustand& z) {
             z.autoLastabbremsung = true;
             w.bremsgewichtBeladen = 58;
             w.gewichtLadung = 25.3;
         },
         45.3, QStringLiteral("Automatisch"), false},
    };
    for (const Fall& fall : faelle) {
        WagonData w = zweistufig();
        WagonFormZustand z(w);
        fall.setze(w, z);
        z.setWagon(w);
        const BremsVorschau v = z.bremsVorschau();
        EXPECT_NEAR(v.bremsgewicht, fall.gewicht, 1e-9) << fall.name;
        EXPECT_EQ(v.zustand, fall.zustand) << fall.name;
        EXPECT_EQ(v.warnung, fall.warnung) << fall.name;
    }
}

// --- processing card

TEST(WagonFormZustand, AutomaticBrakePosition)
{
    QList<WagonData> zug(6);
    zug[0].steuerventile = 2;
    zug[1].steuerventile = 2;
    zug[2].steuerventile = 1;
    QStringList bei1500, bei1200;
    for (int i = 0; i < zug.size(); ++i) {
        bei1500 << WagonFormZustand::autoBremsstellung(1500, zug, i);
        bei1200 << WagonFormZustand::autoBremsstellung(1200, zug, i);
    }
    EXPECT_EQ(bei1500, QStringList({"G", "G", "G", "P", "P", "P"}));
    EXPECT_EQ(bei1200, QStringList({"P", "P", "P", "P", "P", "P"}));
    EXPECT_EQ(WagonFormZustand::autoBremsstellung(1500, QList<WagonData>(3), 2), QStringLiteral("G"))
        << "a sum that never reaches 5 puts every wagon in G";
}

TEST(WagonFormZustand, IndividualBrakePositionTappedTwiceIsRemoved)
{
    WagonFormZustand z(WagonData{});
    WagonData eins = z.bremsstellungTippen(QStringLiteral("G"));
    EXPECT_EQ(eins.individuelleBremsstellung, QStringLiteral("G"));
    z.setWagon(eins);
    EXPECT_EQ(z.bremsstellungTippen(QStringLiteral("G")).individuelleBremsstellung, std::nullopt);
    EXPECT_EQ(z.bremsstellungTippen(QStringLiteral("P")).individuelleBremsstellung, QStringLiteral("P"));
}

TEST(WagonFormZustand, OverloadAndRunningAbilityButtons)
{
    WagonFormZustand z(WagonData{});
    z.setText(WfFeld::maxLadung, QStringLiteral("25"));
    z.setText(WfFeld::ladung, QStringLiteral("25"));
    EXPECT_FALSE(z.ueberladen());
    z.setText(WfFeld::ladung, QStringLiteral("25,1"));
    EXPECT_TRUE(z.ueberladen());
    EXPECT_NEAR(z.ueberladungProzent(), 0.4, 1e-9);
    z.setText(WfFeld::maxLadung, QString());
    EXPECT_FALSE(z.ueberladen()) << "no maximum, no check";

    for (const char* codes : {"8.1.1", "8.1.2", "8.1.10", "6.3.1; 8.1.2"}) {
        z.setText(WfFeld::schad, QString::fromUtf8(codes));
        EXPECT_TRUE(z.luStartenImSchadcode()) << codes;
    }
    z.setText(WfFeld::schad, QStringLiteral("8.1.3"));
    EXPECT_FALSE(z.luStartenImSchadcode());
}

TEST(WagonFormZustand, ContainerCalculator)
{
    WagonData w;
    w.bemerkung = QStringLiteral("Plane lose");
    WagonFormZustand z(w);
    z.containerInitial(12.345);
    EXPECT_EQ(z.container.first().gewicht, QStringLiteral("12,345"));
    z.container[0] = {QStringLiteral("abcu 1234567"), QStringLiteral("22,5")};
    ASSERT_TRUE(z.containerHinzufuegen());
    z.container[1].gewicht = QStringLiteral("55");
    z.containerBerechnen();
    EXPECT_EQ(z.text(WfFeld::ladung), QStringLiteral("77,5")) << "an implausible weight counts as typed";
    EXPECT_TRUE(WagonFormZustand::containerUnplausibel(z.container[1]));
    EXPECT_EQ(z.text(WfFeld::bemerkung), QStringLiteral("Plane lose; ABCU 1234567 [22.5t], Container [55.0t]"));
    EXPECT_DOUBLE_EQ(z.update().gewichtLadung, 77.5);

    // The user edits the remark around the list; the list part is replaced.
    z.setText(WfFeld::bemerkung, z.text(WfFeld::bemerkung) + QStringLiteral("; Tür offen"));
    z.container[1].gewicht = QStringLiteral("30");
    z.containerBerechnen();
    EXPECT_EQ(z.text(WfFeld::bemerkung),
              QStringLiteral("Plane lose; ABCU 1234567 [22.5t], Container [30.0t]; Tür offen"));

    EXPECT_TRUE(z.containerHinzufuegen());
    EXPECT_TRUE(z.containerHinzufuegen());
    EXPECT_FALSE(z.containerHinzufuegen()) << "a fifth row is refused";
    EXPECT_EQ(z.container.size(), 4);

    for (int i = 3; i >= 0; --i)
        z.containerEntfernen(i);
    EXPECT_EQ(z.text(WfFeld::ladung), QString());
    EXPECT_EQ(z.text(WfFeld::bemerkung), QStringLiteral("Plane lose; Tür offen"));
    const WagonData r = z.update();
    EXPECT_EQ(r.gewichtLadung, 0);
}

TEST(WagonFormZustand, ContainerListAloneIsTheWholeRemark)
{
    WagonFormZustand z(WagonData{});
    z.containerInitial(25);
    EXPECT_EQ(z.container.first().gewicht, QStringLiteral("25,0"));
    z.containerBerechnen();
    EXPECT_EQ(z.text(WfFeld::bemerkung), QStringLiteral("Container [25.0t]"));
    z.containerEntfernen(0);
    EXPECT_EQ(z.text(WfFeld::bemerkung), QString());
}

TEST(WagonFormZustand, ChecklistResults)
{
    WagonFormZustand z(WagonData{});
    z.setText(WfFeld::schad, QStringLiteral("8.1.1"));
    EXPECT_FALSE(z.luErgebnis(QString())) << "an empty result changes nothing";
    EXPECT_EQ(z.text(WfFeld::schad), QStringLiteral("8.1.1"));
    EXPECT_TRUE(z.luErgebnis(QStringLiteral("R1")));
    EXPECT_EQ(z.text(WfFeld::schad), QStringLiteral("R1"));
    EXPECT_EQ(z.text(WfFeld::rid), QStringLiteral("LU durchgeführt: NICHT lauffähig"));
    z.luErgebnis(QStringLiteral("I; K"));
    EXPECT_EQ(z.text(WfFeld::schad), QStringLiteral("I; K"));
    EXPECT_EQ(z.text(WfFeld::rid),
              QStringLiteral("LU durchgeführt: NICHT lauffähig; LU durchgeführt: lauffähig (leer, Bremse aus)"));

    WagonFormZustand u(WagonData{});
    u.setText(WfFeld::schad, QStringLiteral("I; K"));
    EXPECT_FALSE(u.ueberladungErgebnis(QString()));
    EXPECT_TRUE(u.ueberladungErgebnis(QStringLiteral("K")));
    EXPECT_EQ(u.text(WfFeld::schad), QStringLiteral("I; K"));
    EXPECT_EQ(u.text(WfFeld::rid), QStringLiteral("Prüfung Überladung durchgeführt: K"));
    u.ueberladungErgebnis(QStringLiteral("K"));
    EXPECT_EQ(u.text(WfFeld::rid), QStringLiteral("Prüfung Überladung durchgeführt: K")) << "not twice";
    u.ueberladungErgebnis(QStringLiteral("R1"));
    EXPECT_EQ(u.text(WfFeld::schad), QStringLiteral("I; K; R1"));
}

// --- revision

TEST(WagonFormZustand, RevisionStatusOnAFixedClock)
{
    struct Fall {
        int tageBisDatum;
        RevisionsStatus::Stufe stufe;
        QString text;
    };
    using S = RevisionsStatus::Stufe;
    const QList<Fall> faelle = {
        {0, S::bald, QStringLiteral("Fristablauf in 0 Tagen! Wagen mit Muster K bezetteln.")},
        {-1, S::abgelaufen, QStringLiteral("Revision abgelaufen (≤ 6M)! LU nötig -> Muster I + K.")},
        {16, S::bald, QStringLiteral("Fristablauf in 15 Tagen! Wagen mit Muster K bezetteln.")},
        {17, S::gruen, QString()},
        {-182, S::abgelaufen, QStringLiteral("Revision abgelaufen (≤ 6M)! LU nötig -> Muster I + K.")},
        {-183, S::abgelaufen, QStringLiteral("Revision > 6M abgelaufen! AUSSETZEN -> Muster I + K + R1.")},
    };
    for (const Fall& fall : faelle) {
        const RevisionsStatus s = WagonFormZustand::revisionsStatus(kJetzt.date().addDays(fall.tageBisDatum), kJetzt);
        EXPECT_EQ(s.stufe, fall.stufe) << fall.tageBisDatum;
        EXPECT_EQ(s.text, fall.text) << fall.tageBisDatum;
        EXPECT_EQ(s.luNoetig(), fall.stufe == S::abgelaufen);
    }
    EXPECT_EQ(WagonFormZustand::revisionsStatus(std::nullopt, kJetzt).stufe, S::ohne);
    const QDateTime mitternacht(kJetzt.date(), QTime(0, 0));
    EXPECT_EQ(WagonFormZustand::revisionsStatus(kJetzt.date().addDays(16), mitternacht).tage, 16);
}

TEST(WagonFormZustand, PickedRevisionDateAddsMissingLabelsAndNotesOnce)
{
    WagonFormZustand z(WagonData{});
    z.setText(WfFeld::schad, QStringLiteral("6.3.1"));
    z.setText(WfFeld::ladung, QStringLiteral("20"));
    z.revisionGewaehlt(kJetzt.date().addDays(-200), kJetzt);
    EXPECT_EQ(z.text(WfFeld::schad), QStringLiteral("6.3.1; I; K; R1"));
    EXPECT_EQ(z.text(WfFeld::rid), QStringLiteral("Schad I+K+R1 (Rev. > 6M) - ENTLADEN!"));
    EXPECT_EQ(z.text(WfFeld::revision), kJetzt.date().addDays(-200).toString(QStringLiteral("dd.MM.yyyy")));
    z.revisionGewaehlt(kJetzt.date().addDays(-200), kJetzt);
    EXPECT_EQ(z.text(WfFeld::rid), QStringLiteral("Schad I+K+R1 (Rev. > 6M) - ENTLADEN!")) << "not twice";
    EXPECT_EQ(z.update().naechsteRevision, kJetzt.date().addDays(-200));

    WagonFormZustand b(WagonData{});
    b.revisionGewaehlt(kJetzt.date().addDays(10), kJetzt);
    EXPECT_EQ(b.text(WfFeld::schad), QStringLiteral("K"));
    EXPECT_EQ(b.text(WfFeld::rid), QStringLiteral("Schad K (Fristablauf < 15T)"));
    b.revisionGewaehlt(kJetzt.date().addDays(10), kJetzt);
    EXPECT_EQ(b.text(WfFeld::schad), QStringLiteral("K"));
    EXPECT_EQ(b.text(WfFeld::rid), QStringLiteral("Schad K (Fristablauf < 15T)"));

    WagonFormZustand c(WagonData{});
    c.setText(WfFeld::schad, QStringLiteral("K"));
    c.revisionGewaehlt(kJetzt.date().addDays(-20), kJetzt);
    EXPECT_EQ(c.text(WfFeld::schad), QStringLiteral("K; I"));
    EXPECT_EQ(c.text(WfFeld::rid), QStringLiteral("Schad I+K (Rev. abgelaufen ≤ 6M) - LU erforderlich"));

    WagonFormZustand g(WagonData{});
    g.revisionGewaehlt(kJetzt.date().addDays(40), kJetzt);
    EXPECT_EQ(g.text(WfFeld::schad), QString());
    EXPECT_EQ(g.text(WfFeld::rid), QString());
}

// --- take-overs of scan values

TEST(WagonFormZustand, RevisionScan)
{
    struct Fall {
        VeylMap werte;
        std::optional<QDate> naechste;
        QString meldung;
    };
    const QDate heute(2025, 6, 10);
    const QList<Fall> faelle = {
        {{{"letztesDatum", "20.08.20"}, {"intervallJahre", "6"}, {"monatsZuschlag", "3"}}, QDate(2026, 11, 20),
         QStringLiteral("⚡ Lokal (ohne KI)  •  Nächste Revision: 20.11.2026")},
        {{{"letztesDatum", "31.08.19"}, {"intervallJahre", 6}, {"monatsZuschlag", "1"}}, QDate(2025, 10, 1), {}},
        {{{"letztesDatum", "15.05.2020"}, {"intervallJahre", "6"}, {"monatsZuschlag", "10"}}, QDate(2027, 3, 15), {}},
        {{{"letztesDatum", "15.05.27"}, {"intervallJahre", "6"}}, QDate(1933, 5, 15), {}},
    };
    for (const Fall& fall : faelle) {
        WagonFormZustand z(WagonData{});
        const ScanMeldung m = z.revision(fall.werte, false, heute);
        EXPECT_TRUE(m.uebernommen);
        EXPECT_EQ(z.naechsteRevision, fall.naechste);
        if (!fall.meldung.isEmpty()) {
            EXPECT_EQ(m.text, fall.meldung);
        }
    }

    // Interval missing, unreadable or implausible: never guessed.
    for (const VeylValue& intervall : {VeylValue(), VeylValue("6.0"), VeylValue("0"), VeylValue("40")}) {
        WagonData w;
        w.naechsteRevision = QDate(2024, 1, 1);
        WagonFormZustand z(w);
        VeylMap werte{{"letztesDatum", "20.08.20"}};
        if (!intervall.isNull())
            werte.insert(QStringLiteral("intervallJahre"), intervall);
        const ScanMeldung m = z.revision(werte, true, heute);
        EXPECT_TRUE(m.uebernommen);
        EXPECT_EQ(m.art, ScanMeldung::Art::hinweis);
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("🤖 KI-Rückfall  •  Intervall nicht erkannt")));
        EXPECT_EQ(z.text(WfFeld::revision), QString());
        EXPECT_EQ(z.revisionsStatus(kJetzt).text, WagonFormZustand::kIntervallNichtErkannt);
        EXPECT_EQ(z.update().naechsteRevision, std::nullopt);
    }

    WagonFormZustand z(WagonData{});
    EXPECT_EQ(z.revision({{"letztesDatum", "  "}}, false, heute).text, QStringLiteral("Kein Revisionsdatum erkannt."));
    const ScanMeldung unlesbar = z.revision({{"letztesDatum", "2020-08-20"}}, false, heute);
    EXPECT_FALSE(unlesbar.uebernommen);
    EXPECT_EQ(unlesbar.text, QStringLiteral("Datum unlesbar: 2020-08-20"));
}

TEST(WagonFormZustand, PlacardScan)
{
    const QList<RidData> rid = {RidData::fromMap({{"UnNummer", "1203"}, {"Benennung", "Benzin"}, {"Gefahrzettel", "3"}}),
                                RidData::fromMap({{"UnNummer", 33}, {"Benennung", "Sprengstoff"}, {"Gefahrzettel", "1"}})};
    WagonFormZustand z(WagonData{});
    ScanMeldung m = z.placard({{"unNummer", " 33 "}}, false, rid);
    EXPECT_EQ(z.text(WfFeld::rid), QStringLiteral("UN 0033, Gef 1"));
    EXPECT_EQ(m.text, QStringLiteral("⚡ Lokal (ohne KI)  •  UN 0033"));
    m = z.placard({{"unNummer", 33}}, true, {});
    EXPECT_EQ(z.text(WfFeld::rid), QStringLiteral("UN 0033"));
    EXPECT_EQ(m.art, ScanMeldung::Art::hinweis);
    EXPECT_EQ(m.text, QStringLiteral("🤖 KI-Rückfall  •  UN 0033 erkannt, aber nicht in der RID-Liste - bitte pruefen"));
    for (const VeylMap& werte : {VeylMap{}, VeylMap{{"unNummer", "X"}}, VeylMap{{"unNummer", ""}}}) {
        const ScanMeldung nein = z.placard(werte, false, rid);
        EXPECT_FALSE(nein.uebernommen);
        EXPECT_EQ(nein.text, QStringLiteral("Keine UN-Nummer erkannt."));
    }
    EXPECT_EQ(z.text(WfFeld::rid), QStringLiteral("UN 0033"));
}

TEST(WagonFormZustand, LoadLimitAndMaxLoadScans)
{
    struct Fall {
        double maxLoad;
        bool genommen;
    };
    for (const Fall& fall : {Fall{4.9, false}, Fall{5, true}, Fall{150, true}, Fall{150.1, false}}) {
        WagonFormZustand z(WagonData{});
        const ScanMeldung m = z.maxLadungScan({{"maxLoad", fall.maxLoad}}, false);
        EXPECT_EQ(m.uebernommen, fall.genommen) << fall.maxLoad;
        EXPECT_EQ(z.text(WfFeld::maxLadung), fall.genommen ? WagonFormZustand::fmt(fall.maxLoad) : QString());
    }

    WagonData w;
    w.feststellbremseKn = 58;
    w.fstb = QStringLiteral("H");
    WagonFormZustand z(w);
    ScanMeldung m = z.leergewichtScan({{"leerKg", "24950"}, {"kN", "null"}, {"fstbArt", "h"}}, false);
    EXPECT_EQ(z.text(WfFeld::leergewicht), QStringLiteral("25,0"));
    EXPECT_EQ(z.text(WfFeld::feststellbremseKn), QStringLiteral("58,0"));
    EXPECT_EQ(z.fstbArt, QStringLiteral("H"));
    EXPECT_EQ(m.text, QStringLiteral("⚡ Lokal (ohne KI)  •  Leergewicht 25,0 t"));
    m = z.leergewichtScan({{"leerKg", 24900}, {"kN", "35"}, {"fstbArt", "(H)"}}, true);
    EXPECT_EQ(z.text(WfFeld::leergewicht), QStringLiteral("24,9"));
    EXPECT_EQ(z.fstbArt, QStringLiteral("(H)"));
    EXPECT_EQ(m.text, QStringLiteral("🤖 KI-Rückfall  •  Leergewicht 24,9 t, 35,0 kN"));
    EXPECT_FALSE(z.leergewichtScan({{"leerKg", 2999}}, false).uebernommen);
    EXPECT_EQ(z.leergewichtScan({{"leerKg", 130001}}, false).text, QStringLiteral("Kein plausibles Leergewicht erkannt."));
}

TEST(WagonFormZustand, BrakePanelScan)
{
    WagonFormZustand z(zweistufig());
    z.bremsen({{"type", "AUTO"}, {"max", 36}}, false);
    EXPECT_TRUE(z.autoLastabbremsung);
    EXPECT_EQ(z.text(WfFeld::maxBremsgewichtAuto), QStringLiteral("36,0"));
    EXPECT_EQ(z.update().bremsgewichtBeladen, 36.0);

    z.setText(WfFeld::man3Voll, QStringLiteral("70"));
    z.bremsen({{"type", "3-stage"}, {"leer", 20}, {"teil", 40}, {"umstell1", 30}, {"umstell2", 60}}, true);
    EXPECT_FALSE(z.autoLastabbremsung);
    EXPECT_TRUE(z.dreistufig);
    EXPECT_EQ(z.text(WfFeld::man3Voll), QString()) << "a missing value empties its field";
    EXPECT_EQ(z.text(WfFeld::maxBremsgewichtAuto), QStringLiteral("36,0")) << "other kinds keep their text";

    const ScanMeldung m = z.bremsen({{"leer", "22,5"}, {"beladen", "50"}, {"umstell1", "40"}}, false);
    EXPECT_FALSE(z.dreistufig);
    EXPECT_EQ(z.text(WfFeld::man2Leer), QStringLiteral("22,5"));
    EXPECT_EQ(m.text, QStringLiteral("⚡ Lokal (ohne KI)  •  Bremswerte erkannt"));
}

// --- pickers

TEST(WagonFormZustand, AvvCodePicked)
{
    WagonFormZustand z(WagonData{});
    z.setText(WfFeld::rid, QStringLiteral("UN 1203"));
    z.avvGewaehlt({{"Schadcode", "6.3.1"}, {"Bezettelung", "Muster K"}});
    EXPECT_EQ(z.text(WfFeld::schad), QStringLiteral("6.3.1"));
    EXPECT_EQ(z.text(WfFeld::rid), QStringLiteral("UN 1203; Schad 6.3.1 K"));
    z.avvGewaehlt({{"schadcode", "6.3.1"}, {"bezettelung", "Muster K"}});
    EXPECT_EQ(z.text(WfFeld::rid), QStringLiteral("UN 1203; Schad 6.3.1 K"));

    WagonFormZustand leer(WagonData{});
    leer.avvGewaehlt({{"schadcode", "1.1"}});
    EXPECT_EQ(leer.text(WfFeld::rid), QStringLiteral("Schad 1.1"));
}

TEST(WagonFormZustand, DestinationWrittenDirectly)
{
    WagonData w;
    w.bestimmungsbahnhofKurzel = QStringLiteral("AH");
    WagonFormZustand z(w);
    WagonData r = z.bahnhofGewaehlt(QStringLiteral("München Nord Rbf"), QStringLiteral("MN"));
    EXPECT_EQ(r.bestimmungsbahnhofLang, QStringLiteral("München Nord Rbf"));
    EXPECT_EQ(r.bestimmungsbahnhofKurzel, QStringLiteral("MN"));
    r = z.bahnhofGewaehlt(QStringLiteral("Irgendwo"), std::nullopt);
    EXPECT_EQ(r.bestimmungsbahnhofKurzel, QStringLiteral("MN")) << "a missing short name keeps the old one";
    EXPECT_EQ(z.text(WfFeld::bestimmungBhf), QStringLiteral("Irgendwo"));
}

// --- keepers

TEST(WagonFormZustand, KeeperFile)
{
    const VeylValue datei = VeylJson::parse(QStringLiteral(R"([
        {"Name": "Zug AG", "Email": "z@zug.example"},
        {"name": "Müller Bahn", "email": "info@mueller.example"},
        {"NAME": "zug ag", "EMAIL": "zweit@zug.example"},
        {"Email": "ohne@name.example"},
        {"Email": "zwei@name.example"},
        {"name": "Anton"}
    ])"));
    const auto liste = WagonFormZustand::halterAusDatei(datei);
    ASSERT_TRUE(liste);
    QStringList namen;
    for (const EvuHalter& h : *liste)
        namen << h.name;
    EXPECT_EQ(namen, QStringList({"Anton", "Müller Bahn", "Unbekannt", "Zug AG"}));
    EXPECT_EQ(liste->last().email, QStringLiteral("z@zug.example")) << "the first of a name wins";
    EXPECT_EQ(liste->first().email, std::nullopt);

    for (const char* kaputt : {R"({"name": "x"})", R"([{"name": 5}])", R"([["x"]])", R"([{"email": true}])"})
        EXPECT_EQ(WagonFormZustand::halterAusDatei(VeylJson::parse(QString::fromUtf8(kaputt))), std::nullopt)
            << kaputt;

    EXPECT_TRUE(WagonFormZustand::halterPasst(EvuHalter{QStringLiteral("Müller Bahn"), {}}, QStringLiteral("muller")));
    EXPECT_FALSE(WagonFormZustand::halterPasst(EvuHalter{QStringLiteral("Müller Bahn"), {}}, QStringLiteral("meier")));
}

TEST(WagonFormZustand, KeeperByAddressAndByHand)
{
    WagonFormZustand z(WagonData{});
    z.evuHalter = {{QStringLiteral("Zug AG"), QStringLiteral("dispo@zug.example")}, {QStringLiteral("Ohne"), {}}};
    z.setText(WfFeld::halter, QStringLiteral("alt"));
    EXPECT_EQ(z.halterPerEmail(QStringLiteral("unbekannt@x.example")), std::nullopt);
    EXPECT_EQ(z.text(WfFeld::halter), QStringLiteral("alt"));
    EXPECT_EQ(z.text(WfFeld::halterEmail), QStringLiteral("unbekannt@x.example"));
    const auto gefunden = z.halterPerEmail(QStringLiteral(" DISPO@Zug.example"));
    ASSERT_TRUE(gefunden);
    EXPECT_EQ(z.text(WfFeld::halter), QStringLiteral("Zug AG"));
    EXPECT_EQ(z.text(WfFeld::halterEmail), QStringLiteral(" DISPO@Zug.example")) << "as read";

    z.halterGewaehlt(z.evuHalter[1]);
    EXPECT_EQ(z.text(WfFeld::halterEmail), QString());
    z.halterNeu(QStringLiteral("Neue Bahn"));
    EXPECT_EQ(z.evuHalter.last().name, QStringLiteral("Neue Bahn"));
    const WagonData r = z.update();
    EXPECT_EQ(r.halter, QStringLiteral("Neue Bahn"));
    EXPECT_EQ(r.halterEmail, QString());
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
