// The wagon form on screen: the two cards side by side above 1100 pixels,
// every edit handing a new record to the host, the computed figures, the
// processing card's buttons and container rows, the checklists through
// their seams, the scans with a fake scanner and a fake AI question, the
// pickers, the keeper search and the keeper address, and pictures of the
// form in both widths and themes.
#include "legacy/wagon_list_pro/wagon_form.h"

#include "legacy/compat/generic_search_dialog.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/search_history_service.h"

#include "components/veyl_widgets.h"

#include "async/veyl_detach.h"
#include "components/veyl_snack_bar.h"
#include "json/veyl_json.h"

#include "run_task.h"
#include "thema_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using compat::LegacyDi;
using veyl::testing::runTask;
using veyl::testing::waitUntil;
using testing::themeSetzen;

const QDateTime kJetzt(QDate(2025, 6, 10), QTime(10, 30));

void bildSpeichern(QWidget& widget, const QString& name)
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

class FakeScanner : public VeylFotoScanner {
public:
    QCoro::Task<std::optional<ScanErgebnis>> scannen(QPointer<QWidget>, ScanType type, QStringList, bool) override
    {
        typen << type;
        if (vorher)
            vorher();
        co_return ergebnis;
    }
    std::optional<ScanErgebnis> ergebnis;
    QList<ScanType> typen;
    std::function<void()> vorher;
};

ScanErgebnis geraeteWerte(const QString& schluessel, VeylMap werte)
{
    ScanErgebnis e;
    e.daten.insert(schluessel, std::move(werte));
    return e;
}

ScanErgebnis nurFoto()
{
    ScanErgebnis e;
    e.image = compat::GewaehlteDatei{QStringLiteral("/tmp/anschrift.jpg"), QStringLiteral("image/jpeg")};
    return e;
}

WagonData musterWagen()
{
    WagonData w;
    w.wagennummer = QStringLiteral("31 80 4952 123-6");
    w.wagennummerRaw = QStringLiteral("31804952123");
    w.gattung = QStringLiteral("Sgns");
    w.achsen = 4;
    w.luep = 19.74;
    w.leergewicht = 20;
    w.maxLadung = 69;
    w.bremsgewichtLeer = 20;
    w.bremsgewichtBeladen = 50;
    w.umstellgewicht1 = 40;
    w.steuerventile = 1;
    return w;
}

class WagonFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fenster.resize(1280, 900);
        umgebung.jetzt = [] { return kJetzt; };
        umgebung.halterDatei = [this] { return halterDatei; };
        umgebung.fotoFrage = [this](ScanType) -> ScanFlowRunner::KiLeser {
            return [this](compat::GewaehlteDatei) -> QCoro::Task<QString> {
                ++kiGefragt;
                if (kiWaehrend)
                    kiWaehrend();
                co_return kiAntwort;
            };
        };
        umgebung.luCheckliste = [this](QPointer<QWidget>, QString nummer, VeylMap) -> QCoro::Task<std::optional<QString>> {
            luNummer = nummer;
            co_return luErgebnis;
        };
        umgebung.ueberladungCheckliste = [this](QPointer<QWidget>, QString, double prozent, VeylMap, QString,
                                                QString) -> QCoro::Task<std::optional<QString>> {
            ueberladung = prozent;
            co_return luErgebnis;
        };
        umgebung.datumWaehlen = [this](QPointer<QWidget>, QDate) -> QCoro::Task<std::optional<QDate>> {
            co_return gewaehltesDatum;
        };
        umgebung.schadhistorie = [this](QPointer<QWidget>, QString mandant, QString nummer) -> QCoro::Task<void> {
            historie << mandant + u'|' + nummer;
            co_return;
        };
        umgebung.mandant = [] { return QStringLiteral("t1"); };
    }
    void TearDown() override
    {
        LegacyDi::unregister<VeylFotoScanner>();
        if (auto* host = VeylSnackBarHost::of(&fenster))
            host->dismiss();
    }

    WagonForm* form(WagonData wagen = musterWagen())
    {
        WagonFormEingaben e;
        e.wagon = std::move(wagen);
        e.ridList = {VeylMap{{"UnNummer", "33"}, {"Benennung", "Sprengstoff"}, {"Gefahrzettel", "1"}},
                     VeylMap{{"UnNummer", "1203"}, {"Benennung", "Benzin"}, {"Gefahrzettel", "3"}}};
        e.avvCodeList = {VeylMap{{"Schadcode", "6"}, {"Text", "Bremse"}},
                         VeylMap{{"Schadcode", "6.3"}, {"Text", "Bremsgestänge"}},
                         VeylMap{{"Schadcode", "6.3.1"}, {"Text", "Gestänge lose"}, {"Bezettelung", "Muster K"}}};
        e.stationList = {VeylMap{{"A", "München Nord Rbf"}, {"B", "MN"}}, VeylMap{{"A", "Nürnberg Rbf"}, {"B", "NN"}}};
        e.searchHistoryService = &verlauf;
        e.onChanged = [this](const WagonData& w) {
            records << w;
            if (m_form)
                m_form->setWagon(w);
        };
        e.trainWeight = 1500;
        e.wagonList = {musterWagen(), musterWagen()};
        e.wagonList[0].steuerventile = 4;
        e.wagonIndex = 1;
        m_form = new WagonForm(std::move(e), umgebung, &fenster);
        fenster.setCentralWidget(m_form);
        fenster.show();
        QCoreApplication::processEvents();
        return m_form;
    }

    void tippe(QLineEdit* feld, const QString& text)
    {
        feld->setFocus();
        feld->selectAll();
        if (text.isEmpty())
            QTest::keyClick(feld, Qt::Key_Backspace);
        else
            QTest::keyClicks(feld, text);
    }

    void mitScanner(std::optional<ScanErgebnis> ergebnis)
    {
        scanner.ergebnis = std::move(ergebnis);
        LegacyDi::registerSingleton<VeylFotoScanner>(&scanner);
    }

    QString snack() { return VeylSnackBarHost::of(&fenster)->currentText(); }

    // The pick list opened last (one that was handed out before is skipped).
    compat::GenericSearchPanel* offenerDialog()
    {
        compat::GenericSearchPanel* panel = nullptr;
        waitUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = w->findChild<compat::GenericSearchPanel*>(); p && w->isVisible() && !gesehen.contains(p))
                    panel = p;
            return panel != nullptr;
        });
        gesehen << panel;
        return panel;
    }
    QList<QPointer<compat::GenericSearchPanel>> gesehen;

    QMainWindow fenster;
    compat::SearchHistoryService verlauf;
    WagonFormUmgebung umgebung;
    QPointer<WagonForm> m_form;
    QList<WagonData> records;
    FakeScanner scanner;
    VeylValue halterDatei = VeylJson::parse(QStringLiteral(
        R"([{"Name": "Zug AG", "Email": "dispo@zug.example"}, {"Name": "Müller Bahn", "Email": "info@mueller.example"},
            {"Name": "zug ag", "Email": "zweit@zug.example"}])"));
    QString kiAntwort;
    int kiGefragt = 0;
    std::function<void()> kiWaehrend;
    std::optional<QString> luErgebnis;
    QString luNummer;
    double ueberladung = 0;
    std::optional<QDate> gewaehltesDatum;
    QStringList historie;
};

QPushButton* sichtbar(WagonForm* f, const char* name)
{
    QPushButton* b = f->knopf(QString::fromLatin1(name));
    return b && b->isVisibleTo(f) ? b : nullptr;
}

TEST_F(WagonFormTest, CardsSideBySideAbove1100AndEveryEditHandsOnANewRecord)
{
    WagonData ohneAchsen = musterWagen();
    ohneAchsen.achsen = 0;
    WagonForm* f = form(ohneAchsen);
    fenster.resize(1101, 900);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->nebeneinander());
    EXPECT_LT(f->bearbeitungsKarte()->y(), f->stammdatenKarte()->y() + 10);
    fenster.resize(1100, 900);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->nebeneinander());
    EXPECT_GT(f->bearbeitungsKarte()->y(), f->stammdatenKarte()->y() + f->stammdatenKarte()->height() - 1);

    EXPECT_EQ(f->achsenWahl()->currentText(), QStringLiteral("4"));
    tippe(f->feld(WfFeld::gattung), QStringLiteral("Habbins"));
    ASSERT_FALSE(records.isEmpty());
    const int nachGattung = int(records.size());
    EXPECT_EQ(nachGattung, 7) << "one record per keystroke";
    EXPECT_EQ(records.last().gattung, QStringLiteral("Habbins"));
    EXPECT_EQ(records.last().achsen, 4);

    tippe(f->feld(WfFeld::leergewicht), QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(records.last().leergewicht, 12.5);
    tippe(f->feld(WfFeld::leergewicht), QStringLiteral("1.234,5"));
    EXPECT_TRUE(f->unlesbarHinweis(WfFeld::leergewicht)->isVisibleTo(f));
    EXPECT_DOUBLE_EQ(records.last().leergewicht, 1.234) << "the last readable value stays";
    tippe(f->feld(WfFeld::bemerkung), QStringLiteral("a;b/c"));
    EXPECT_EQ(f->feld(WfFeld::bemerkung)->text(), QStringLiteral("abc"));
}

TEST_F(WagonFormTest, ComputedFiguresFollowTheRecord)
{
    WagonForm* f = form(WagonData{});
    EXPECT_EQ(f->streckenklasse()->text(), QStringLiteral("-"));
    EXPECT_EQ(f->radsatzlast()->text(), QStringLiteral("0.00 t"));
    EXPECT_EQ(f->meterlast()->text(), QStringLiteral("0.00 t/m"));
    EXPECT_EQ(f->auslastungText()->text(), QStringLiteral("? %"));

    f->autoSchalter()->click();
    EXPECT_TRUE(records.last().hatAutomLastabbremsung);
    EXPECT_EQ(f->bremsZustand()->text(), QStringLiteral("Max. Bremsgewicht fehlt"));
    EXPECT_EQ(f->bremsGewicht()->text(), QStringLiteral("0.0 t"));
    tippe(f->feld(WfFeld::maxBremsgewichtAuto), QStringLiteral("58"));
    tippe(f->feld(WfFeld::leergewicht), QStringLiteral("20"));
    tippe(f->feld(WfFeld::ladung), QStringLiteral("25,3"));
    EXPECT_EQ(f->bremsZustand()->text(), QStringLiteral("Automatisch"));
    EXPECT_EQ(f->bremsGewicht()->text(), QStringLiteral("45.3 t"));
    tippe(f->feld(WfFeld::maxLadung), QStringLiteral("20"));
    EXPECT_EQ(f->auslastungText()->text(), QStringLiteral("127%"));
}

TEST_F(WagonFormTest, ProcessingCardButtonsAndChecklists)
{
    WagonForm* f = form();
    EXPECT_EQ(f->autoBremsZeile()->text(), QStringLiteral("(Aktuell automatisch: G)"));
    tippe(f->feld(WfFeld::maxLadung), QStringLiteral("25"));
    tippe(f->feld(WfFeld::ladung), QStringLiteral("25"));
    EXPECT_EQ(sichtbar(f, "pruefen"), nullptr);
    tippe(f->feld(WfFeld::ladung), QStringLiteral("25,1"));
    ASSERT_NE(sichtbar(f, "pruefen"), nullptr);
    luErgebnis = QStringLiteral("K");
    runTask(f->ueberladungPruefen());
    EXPECT_NEAR(ueberladung, 0.4, 1e-6);
    EXPECT_EQ(records.last().schadcodes, QStringLiteral("K"));
    EXPECT_EQ(records.last().sonstigesRid, QStringLiteral("Prüfung Überladung durchgeführt: K"));

    ASSERT_NE(sichtbar(f, "schadhistorie"), nullptr);
    sichtbar(f, "schadhistorie")->click();
    EXPECT_TRUE(waitUntil([&] { return !historie.isEmpty(); }));
    EXPECT_EQ(historie, QStringList{QStringLiteral("t1|31804952123")});

    EXPECT_EQ(sichtbar(f, "luStarten"), nullptr);
}

TEST_F(WagonFormTest, RunningAbilityCheckAndBrakePosition)
{
    WagonData w = musterWagen();
    w.schadcodes = QStringLiteral("8.1.10");
    WagonForm* f = form(w);
    ASSERT_NE(sichtbar(f, "luStarten"), nullptr);
    const qsizetype vorher = records.size();
    luErgebnis = std::nullopt;
    runTask(f->luStarten());
    EXPECT_EQ(records.size(), vorher) << "closed without a result: nothing changes";
    luErgebnis = QString();
    runTask(f->luStarten());
    EXPECT_EQ(records.size(), vorher) << "an empty result changes nothing";
    luErgebnis = QStringLiteral("R1");
    runTask(f->luStarten());
    EXPECT_EQ(luNummer, w.wagennummer);
    EXPECT_EQ(records.last().schadcodes, QStringLiteral("R1"));
    EXPECT_EQ(records.last().sonstigesRid, QStringLiteral("LU durchgeführt: NICHT lauffähig"));
    EXPECT_EQ(sichtbar(f, "luStarten"), nullptr);

    f->knopf(QStringLiteral("bremsstellungG"))->click();
    EXPECT_EQ(records.last().individuelleBremsstellung, QStringLiteral("G"));
    EXPECT_FALSE(f->autoBremsZeile()->isVisibleTo(f));
    f->knopf(QStringLiteral("bremsstellungG"))->click();
    EXPECT_EQ(records.last().individuelleBremsstellung, std::nullopt);
    EXPECT_TRUE(f->autoBremsZeile()->isVisibleTo(f));

    f->knopf(QStringLiteral("profilC"))->click();
    tippe(f->feld(WfFeld::sendungsprofil), QStringLiteral("22"));
    EXPECT_EQ(records.last().sendungsprofil, QStringLiteral("C22"));
}

TEST_F(WagonFormTest, ContainerRows)
{
    WagonData w = musterWagen();
    w.gewichtLadung = 25;
    WagonForm* f = form(w);
    EXPECT_EQ(sichtbar(f, "containerHinzufuegen"), nullptr) << "the calculator starts hidden";
    f->knopf(QStringLiteral("containerModus"))->click();
    EXPECT_TRUE(f->feld(WfFeld::ladung)->isReadOnly());
    ASSERT_EQ(f->containerGewichtFelder().size(), 1);
    EXPECT_EQ(f->containerGewichtFelder().first()->text(), QStringLiteral("25,0"));
    for (int i = 0; i < 3; ++i)
        sichtbar(f, "containerHinzufuegen")->click();
    EXPECT_EQ(f->containerGewichtFelder().size(), 4);
    EXPECT_EQ(sichtbar(f, "containerHinzufuegen"), nullptr) << "no fifth row";
    f->containerHinzufuegen();
    EXPECT_EQ(f->containerGewichtFelder().size(), 4);

    tippe(f->containerIdFelder()[1], QStringLiteral("abcu 1234567"));
    tippe(f->containerGewichtFelder()[1], QStringLiteral("41"));
    EXPECT_TRUE(f->containerHinweise()[1]->isVisibleTo(f));
    EXPECT_EQ(f->feld(WfFeld::ladung)->text(), QStringLiteral("66,0"));
    EXPECT_EQ(records.last().bemerkung, QStringLiteral("Container [25.0t], ABCU 1234567 [41.0t]"));
    f->containerEntfernen(3);
    EXPECT_NE(sichtbar(f, "containerHinzufuegen"), nullptr);
}

TEST_F(WagonFormTest, DeviceScansTakeTheirValues)
{
    WagonForm* f = form();
    mitScanner(geraeteWerte(QStringLiteral("placardData"), {{"unNummer", "33"}}));
    runTask(f->scanGefahrgutTafel());
    EXPECT_EQ(scanner.typen.last(), ScanType::dangerousGoodsPlacard);
    EXPECT_EQ(records.last().sonstigesRid, QStringLiteral("UN 0033, Gef 1"));
    EXPECT_EQ(snack(), QStringLiteral("⚡ Lokal (ohne KI)  •  UN 0033"));

    scanner.ergebnis = geraeteWerte(QStringLiteral("revisionData"),
                                    {{"letztesDatum", "20.08.20"}, {"intervallJahre", "6"}, {"monatsZuschlag", "3"}});
    runTask(f->scanRevision());
    EXPECT_EQ(records.last().naechsteRevision, QDate(2026, 11, 20));
    EXPECT_EQ(f->feld(WfFeld::revision)->text(), QStringLiteral("20.11.2026"));

    scanner.ergebnis = geraeteWerte(QStringLiteral("brakeData"), {{"type", "AUTO"}, {"max", 36}});
    runTask(f->scanBrakeSwitch());
    EXPECT_TRUE(f->autoSchalter()->isChecked());
    EXPECT_EQ(f->feld(WfFeld::maxBremsgewichtAuto)->text(), QStringLiteral("36,0"));
    EXPECT_EQ(records.last().bremsgewichtBeladen, 36.0);

    const qsizetype vorher = records.size();
    scanner.ergebnis = geraeteWerte(QStringLiteral("maxLoadData"), {{"maxLoad", 150.1}});
    runTask(f->scanMaxLoad());
    EXPECT_EQ(records.size(), vorher);
    EXPECT_EQ(snack(), QStringLiteral("Keine plausible Max. Ladung erkannt."));

    scanner.ergebnis = geraeteWerte(QStringLiteral("loadLimitData"), {{"leerKg", 24950}});
    runTask(f->scanLoadLimit());
    EXPECT_EQ(f->feld(WfFeld::leergewicht)->text(), QStringLiteral("25,0"));
    EXPECT_FALSE(f->scanBusy());
}

TEST_F(WagonFormTest, AiScanShowsTheOverlayAndAFailedAnswerIsReported)
{
    WagonForm* f = form();
    mitScanner(nurFoto());
    bool overlayWaehrend = false;
    kiWaehrend = [&] {
        overlayWaehrend = f->scanBusy() && f->scanOverlay()->isVisible() && f->scanOverlay()->hasFocus() &&
                          !f->knopf(QStringLiteral("scanMaxLadung"))->isEnabled();
    };
    kiAntwort = QStringLiteral(R"({"maxLoad": "58,5"})");
    runTask(f->scanMaxLoad());
    EXPECT_TRUE(overlayWaehrend);
    EXPECT_FALSE(f->scanOverlay()->isVisible());
    EXPECT_EQ(records.last().maxLadung, 58.5);
    EXPECT_EQ(snack(), QStringLiteral("🤖 KI-Rückfall  •  Max. Ladung 58,5 t"));

    kiAntwort = QStringLiteral("kein JSON");
    runTask(f->scanBrakeSwitch());
    EXPECT_EQ(snack(), QStringLiteral("Erkennung fehlgeschlagen."));
    runTask(f->scanLoadLimit());
    EXPECT_TRUE(snack().startsWith(QStringLiteral("Fehler: Konnte Anschrift nicht erkennen"))) << snack().toStdString();
}

TEST_F(WagonFormTest, FormClosedDuringAScanStaysUnchanged)
{
    WagonForm* f = form();
    mitScanner(nurFoto());
    kiAntwort = QStringLiteral(R"({"maxLoad": 60})");
    kiWaehrend = [&] { delete m_form.data(); };
    const qsizetype vorher = records.size();
    runTask(f->scanMaxLoad());
    EXPECT_TRUE(m_form.isNull());
    EXPECT_EQ(records.size(), vorher);
    EXPECT_EQ(kiGefragt, 1);
}

TEST_F(WagonFormTest, CompleteScanOnlyShowsTheNotice)
{
    WagonForm* f = form();
    const qsizetype vorher = records.size();
    f->knopf(QStringLiteral("komplettScan"))->click();
    EXPECT_EQ(snack(), ProScan::kNichtVerfuegbar);
    EXPECT_EQ(records.size(), vorher);
    EXPECT_TRUE(scanner.typen.isEmpty());
}

TEST_F(WagonFormTest, RevisionRowOnTheFixedClock)
{
    WagonData w = musterWagen();
    w.naechsteRevision = kJetzt.date().addDays(-183);
    WagonForm* f = form(w);
    EXPECT_EQ(f->revisionStatus()->text(), QStringLiteral("Revision > 6M abgelaufen! AUSSETZEN -> Muster I + K + R1."));
    EXPECT_NE(sichtbar(f, "luStartenRevision"), nullptr);

    gewaehltesDatum = kJetzt.date().addDays(10);
    runTask(f->revisionWaehlen());
    EXPECT_EQ(records.last().naechsteRevision, kJetzt.date().addDays(10));
    EXPECT_EQ(records.last().schadcodes, QStringLiteral("K"));
    EXPECT_EQ(f->revisionStatus()->text(), QStringLiteral("Fristablauf in 9 Tagen! Wagen mit Muster K bezetteln."));
    EXPECT_EQ(sichtbar(f, "luStartenRevision"), nullptr);
    const qsizetype vorher = records.size();
    gewaehltesDatum = std::nullopt;
    runTask(f->revisionWaehlen());
    EXPECT_EQ(records.size(), vorher) << "cancelled: nothing changes";
}

TEST_F(WagonFormTest, PickersWriteTheirChoice)
{
    WagonForm* f = form();
    f->feld(WfFeld::rid)->setText(QString());
    tippe(f->feld(WfFeld::rid), QStringLiteral("UN 1203"));
    bool fertig = false;
    detach(f->avvWaehlen().then([&] { fertig = true; }), nullptr);
    compat::GenericSearchPanel* panel = offenerDialog();
    ASSERT_NE(panel, nullptr);
    panel->applySearchUpdate(QStringLiteral("6.3"));
    panel->flushSearch();
    ASSERT_FALSE(panel->rows().isEmpty());
    panel->tapRow(0); // the sub-group 6.3 narrows the search
    panel->flushSearch();
    ASSERT_EQ(panel->rows().size(), 1);
    panel->tapRow(0);
    ASSERT_TRUE(waitUntil([&] { return fertig; }));
    EXPECT_EQ(records.last().schadcodes, QStringLiteral("6.3.1"));
    EXPECT_EQ(records.last().sonstigesRid, QStringLiteral("UN 1203; Schad 6.3.1 K"));

    fertig = false;
    detach(f->bahnhofWaehlen().then([&] { fertig = true; }), nullptr);
    panel = offenerDialog();
    ASSERT_NE(panel, nullptr);
    panel->applySearchUpdate(QStringLiteral("muenchen"));
    panel->flushSearch();
    ASSERT_EQ(panel->rows().size(), 1);
    panel->tapRow(0);
    ASSERT_TRUE(waitUntil([&] { return fertig; }));
    EXPECT_EQ(records.last().bestimmungsbahnhofLang, QStringLiteral("München Nord Rbf"));
    EXPECT_EQ(records.last().bestimmungsbahnhofKurzel, QStringLiteral("MN"));
    EXPECT_EQ(f->feld(WfFeld::bestimmungBhf)->text(), QStringLiteral("München Nord Rbf"));

    fertig = false;
    detach(f->ridWaehlen().then([&] { fertig = true; }), nullptr);
    panel = offenerDialog();
    ASSERT_NE(panel, nullptr);
    panel->applySearchUpdate(QStringLiteral("benzin"));
    panel->flushSearch();
    ASSERT_EQ(panel->rows().size(), 1);
    panel->tapRow(0);
    ASSERT_TRUE(waitUntil([&] { return fertig; }));
    EXPECT_EQ(records.last().sonstigesRid, QStringLiteral("UN 1203, Gef 3"));

    fertig = false;
    detach(f->ridWaehlen().then([&] { fertig = true; }), nullptr);
    panel = offenerDialog();
    ASSERT_NE(panel, nullptr);
    panel->applySearchUpdate(QStringLiteral("Holzpellets lose"));
    panel->flushSearch();
    panel->addButton()->click();
    ASSERT_TRUE(waitUntil([&] { return fertig; }));
    EXPECT_EQ(records.last().sonstigesRid, QStringLiteral("Holzpellets lose"));
}

TEST_F(WagonFormTest, KeeperSearchAndAddress)
{
    WagonForm* f = form();
    ASSERT_TRUE(waitUntil([&] { return f->evuHalter().size() == 2; })) << "duplicate names merged";

    bool fertig = false;
    detach(f->halterSuchen().then([&] { fertig = true; }), nullptr);
    compat::GenericSearchPanel* panel = offenerDialog();
    ASSERT_NE(panel, nullptr);
    panel->applySearchUpdate(QStringLiteral("muller"));
    panel->flushSearch();
    ASSERT_EQ(panel->rows().size(), 1);
    panel->tapRow(0);
    ASSERT_TRUE(waitUntil([&] { return fertig; }));
    EXPECT_EQ(records.last().halter, QStringLiteral("Müller Bahn"));
    EXPECT_EQ(records.last().halterEmail, QStringLiteral("info@mueller.example"));

    fertig = false;
    detach(f->halterSuchen().then([&] { fertig = true; }), nullptr);
    panel = offenerDialog();
    ASSERT_NE(panel, nullptr);
    panel->applySearchUpdate(QStringLiteral("Neue Bahn"));
    panel->flushSearch();
    ASSERT_NE(panel->addButton(), nullptr);
    panel->addButton()->click();
    ASSERT_TRUE(waitUntil([&] { return fertig; }));
    EXPECT_EQ(records.last().halter, QStringLiteral("Neue Bahn"));
    EXPECT_EQ(records.last().halterEmail, QString());
    EXPECT_EQ(f->evuHalter().size(), 3);

    ScanErgebnis mail;
    mail.email = QStringLiteral("DISPO@zug.example");
    mitScanner(mail);
    runTask(f->scanHalterEmail());
    EXPECT_EQ(records.last().halter, QStringLiteral("Zug AG"));
    EXPECT_EQ(records.last().halterEmail, QStringLiteral("DISPO@zug.example"));
    EXPECT_EQ(snack(), QStringLiteral("⚡ Halter erkannt: Zug AG"));

    umgebung.textLesen = {};
    scanner.ergebnis = nurFoto();
    runTask(f->scanHalterEmail());
    EXPECT_EQ(snack(), QStringLiteral("Keine E-Mail-Anschrift erkannt."));
    EXPECT_FALSE(f->scanBusy());
}

TEST_F(WagonFormTest, KeeperFileMissingLeavesTheListEmpty)
{
    umgebung.halterDatei = []() -> VeylValue { throw std::runtime_error("fehlt"); };
    WagonForm* f = form();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->evuHalter().isEmpty());
    runTask(f->uebernehmeHalterPerEmail(QStringLiteral("a@b.example")));
    EXPECT_EQ(records.last().halterEmail, QStringLiteral("a@b.example"));
    EXPECT_EQ(snack(), QStringLiteral("⚡ a@b.example erkannt - kein Halter dazu hinterlegt, Name bitte suchen"));
}

TEST_F(WagonFormTest, Pictures)
{
    WagonData w = musterWagen();
    w.gewichtLadung = 72;
    w.schadcodes = QStringLiteral("8.1.1");
    w.naechsteRevision = kJetzt.date().addDays(12);
    w.halter = QStringLiteral("Zug AG");
    w.halterEmail = QStringLiteral("dispo@zug.example");
    w.bestimmungsbahnhofLang = QStringLiteral("München Nord Rbf");
    w.sendungsprofil = QStringLiteral("C45");
    WagonForm* f = form(w);
    f->knopf(QStringLiteral("containerModus"))->click();
    for (const bool dunkel : {false, true}) {
        themeSetzen(dunkel);
        for (const int breite : {1101, 1100}) {
            fenster.resize(breite, breite > 1100 ? 1650 : 3000);
            QCoreApplication::processEvents();
            bildSpeichern(fenster, QStringLiteral("wagon_form_%1_%2")
                                       .arg(breite > 1100 ? QStringLiteral("breit") : QStringLiteral("schmal"),
                                            dunkel ? QStringLiteral("dunkel") : QStringLiteral("hell")));
        }
    }
    themeSetzen(false);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
