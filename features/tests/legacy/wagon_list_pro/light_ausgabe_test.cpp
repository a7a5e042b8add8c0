#include "scan_test_doubles.h"
#include "wagon_list_test_support.h"

#include "legacy/wagon_list_pro/komplett_scan_ablauf.h"
#include "legacy/wagon_list_pro/light_ausgabe.h"
#include "legacy/wagon_list_pro/load_list_import.h"
#include "legacy/wagon_list_pro/meldezettel_zugvorbereitung_page.h"
#include "legacy/wagon_list_pro/meldezettel_zugvorbereitung_zustand.h"
#include "legacy/wagon_list_pro/wagon_format_utils.h"
#include "legacy/wagon_list_pro/wagon_list_light_state.h"

#include "rail/wagon_number.h"

#include "prefs/preferences.h"

#include "run_task.h"
#include "tenant_test_store.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace veyl::legacy::wagon_list_pro {
namespace {

using compat::LegacyDi;
using testing::FacadeWorld;
using testing::jsonMap;
using testing::LogProbe;
using testing::QueueScanner;
using veyl::testing::runTask;

VeylMap laWagen(const QString& nummer, double ladung = 20.0)
{
    VeylMap w = jsonMap("{'Gattung': 'Sgns', 'Achsen': 4, 'LüP': 19.7, 'Leergewicht': 20.0, 'Max Ladung': 69.5, "
                        "'Bremsgewicht (leer)': 30, 'Bremsgewicht (beladen)': 55, 'Umstellgewicht1': 40}");
    w.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), nummer);
    w.insert(QStringLiteral("Gewicht Ladung"), ladung);
    return w;
}

QCoro::Task<QList<VeylMap>> laListe(QList<VeylMap> liste)
{
    co_return liste;
}

QCoro::Task<QList<VeylMap>> laFehlschlag()
{
    throw std::runtime_error("Datei kaputt");
    co_return QList<VeylMap>();
}

// The light editor's state with its outputs over fakes: the scanner, the
// recognition, the guided scan, the imports, the reference sources, the
// editor's add step and the wizard, checks and export.
class LightAusgabeTest : public ::testing::Test {
protected:
    LightAusgabeTest()
    {
        LegacyDi::registerSingleton<prefs::Preferences>(&prefs);
        LegacyDi::registerSingleton<VeylFotoScanner>(&scanner);
        z = std::make_unique<WagonListLightScreenState>(WagonListLightEingaben{world.daten(), std::nullopt});
        QObject::connect(z.get(), &WagonListLightScreenState::meldung, z.get(),
                         [this](const QString& text, LightRolle rolle, int) { meldungen.append({text, rolle}); });
        seite.resize(900, 600);
    }
    ~LightAusgabeTest() override { LegacyDi::unregister<VeylFotoScanner>(); }

    LightAusgabe& bauen(LightAusgabeUmgebung u = {})
    {
        if (!u.erkennen)
            u.erkennen = [this](compat::GewaehlteDatei, bool kiErzwingen) -> QCoro::Task<QString> {
                erkanntMitKi << kiErzwingen;
                beschaeftigtBeimLesen = z->isBusy;
                if (erkennenFehler)
                    throw std::runtime_error("Kamera weg");
                QString text = erkannt;
                co_return text;
            };
        if (!u.hinzufuegen)
            u.hinzufuegen = [this]() -> QCoro::Task<bool> {
                const QString ziffern = rail::UicCheckDigit::digitsOnly(z->text(LightText::Wagennummer)).left(11);
                hinzugefuegt << ziffern;
                if (ziffern.size() != 11 || z->istInListe(ziffern))
                    co_return false;
                const VeylMap w = laWagen(ziffern);
                z->aendern([&] { z->wagonList.append(std::make_shared<VeylMap>(w)); });
                co_return true;
            };
        if (!u.wagenOeffnen)
            u.wagenOeffnen = [](int) -> QCoro::Task<void> { co_return; };
        if (!u.ausgabe.vorAusgabe)
            u.ausgabe.vorAusgabe = [this](QPointer<QWidget>, std::function<QStringList()> befunde, QList<int>,
                                          std::function<QCoro::Task<void>(int)>, QList<VeylMap>,
                                          QString verb) -> QCoro::Task<bool> {
                vorAusgabeVerben << verb;
                befunde();
                co_return vorAusgabeJa;
            };
        if (!u.ausgabe.seiteZeigen)
            u.ausgabe.seiteZeigen = [this](QWidget*, QWidget* s, const QString&) { gezeigteSeite.reset(s); };
        ausgabe = std::make_unique<LightAusgabe>(*z, &seite, std::move(u));
        return *ausgabe;
    }
    ScanErgebnis nummer(const QString& text)
    {
        ScanErgebnis e;
        e.number = text;
        return e;
    }
    void setzen(const QList<VeylMap>& liste) { z->aendern([&] { z->setWagen(liste); }); }
    QStringList texte() const
    {
        QStringList t;
        for (const auto& m : meldungen)
            t << m.first;
        return t;
    }

    veyl::testing::TenantTestStore store;
    FacadeWorld world{store, veyl::testing::sessionOf("t1", "u1", {VeylRole::driver})};
    prefs::MemoryPreferences prefs;
    QueueScanner scanner;
    QWidget seite;
    std::unique_ptr<WagonListLightScreenState> z;
    std::unique_ptr<LightAusgabe> ausgabe;
    QList<QPair<QString, LightRolle>> meldungen;
    QStringList hinzugefuegt;
    QString erkannt;
    bool erkennenFehler = false;
    QList<bool> erkanntMitKi;
    bool beschaeftigtBeimLesen = false;
    bool vorAusgabeJa = true;
    QStringList vorAusgabeVerben;
    std::unique_ptr<QWidget> gezeigteSeite;
};

// --- Number scan ----------------------------------------------------------------------------------

TEST_F(LightAusgabeTest, eleven_scanned_digits_are_added_without_a_check_digit_test)
{
    LightAusgabe& a = bauen();
    scanner.results.push_back(nummer(QStringLiteral("31 80 5512 311")));
    EXPECT_EQ(runTask(a.scanWagonNumber()), std::optional<QString>(QStringLiteral("31805512311")));
    ASSERT_EQ(scanner.opened.size(), 1);
    EXPECT_EQ(scanner.opened.first(), ScanType::wagonNumber);
    EXPECT_EQ(hinzugefuegt, QStringList{QStringLiteral("31805512311")});
    EXPECT_EQ(z->wagonList.size(), 1);
}

TEST_F(LightAusgabeTest, twelve_digits_with_a_wrong_check_digit_stay_in_the_input_and_nothing_is_added)
{
    LightAusgabe& a = bauen();
    // 31 80 5512 311 has the check digit 7.
    scanner.results.push_back(nummer(QStringLiteral("318055123110")));
    EXPECT_FALSE(runTask(a.scanWagonNumber()));
    EXPECT_TRUE(hinzugefuegt.isEmpty());
    EXPECT_TRUE(z->wagonList.isEmpty());
    EXPECT_EQ(z->text(LightText::Wagennummer), QStringLiteral("31 80 5512 311-7"));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen.first().first, QStringLiteral("Prüfziffer passt nicht (0 statt 7) - Nummer bitte mit der "
                                                      "Anschrift vergleichen und mit \"+\" übernehmen."));
    EXPECT_EQ(meldungen.first().second, LightRolle::warnung);

    scanner.results.push_back(nummer(QStringLiteral("3180551231170")));
    EXPECT_EQ(runTask(a.scanWagonNumber()), std::optional<QString>(QStringLiteral("31805512311")))
        << "thirteen digits: the first twelve are checked, eleven taken";
}

TEST_F(LightAusgabeTest, ten_digits_go_to_the_add_step_which_refuses_them)
{
    LightAusgabe& a = bauen();
    scanner.results.push_back(nummer(QStringLiteral("3180551231")));
    EXPECT_FALSE(runTask(a.scanWagonNumber()));
    EXPECT_EQ(hinzugefuegt, QStringList{QStringLiteral("3180551231")});
    EXPECT_TRUE(z->wagonList.isEmpty());
}

TEST_F(LightAusgabeTest, nothing_read_an_error_answer_or_a_cancelled_scanner)
{
    LightAusgabe& a = bauen();
    for (const char* antwort : {"", "Error: Zeitüberschreitung", "API_KEY fehlt 31805512311"}) {
        meldungen.clear();
        scanner.results.push_back(nummer(QString::fromUtf8(antwort)));
        EXPECT_FALSE(runTask(a.scanWagonNumber())) << antwort;
        EXPECT_EQ(texte(), QStringList{QStringLiteral("Keine Nummer erkannt.")}) << antwort;
    }
    meldungen.clear();
    EXPECT_FALSE(runTask(a.scanWagonNumber())) << "the queue is empty: cancelled";
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_TRUE(hinzugefuegt.isEmpty());
}

TEST_F(LightAusgabeTest, a_photo_is_read_while_busy_and_a_failure_is_shown_and_ends_busy)
{
    LightAusgabe& a = bauen();
    ScanErgebnis foto;
    foto.image = compat::GewaehlteDatei{QStringLiteral("/tmp/wagen.jpg"), QStringLiteral("image/jpeg")};
    foto.useAi = true;
    erkannt = QStringLiteral("31805512311");
    scanner.results.push_back(foto);
    EXPECT_TRUE(runTask(a.scanWagonNumber()));
    EXPECT_EQ(erkanntMitKi, QList<bool>{true});
    EXPECT_TRUE(beschaeftigtBeimLesen);
    EXPECT_FALSE(z->isBusy);

    erkennenFehler = true;
    scanner.results.push_back(foto);
    EXPECT_FALSE(runTask(a.scanWagonNumber()));
    EXPECT_FALSE(z->isBusy);
    EXPECT_EQ(texte().last(), QStringLiteral("Fehler: Kamera weg"));
    EXPECT_EQ(meldungen.last().second, LightRolle::fehler);
}

TEST_F(LightAusgabeTest, a_page_closed_during_the_scan_takes_nothing)
{
    LightAusgabe& a = bauen();
    scanner.results.push_back(nummer(QStringLiteral("31805512311")));
    z->setGezeigt(false);
    EXPECT_FALSE(runTask(a.scanWagonNumber()));
    EXPECT_TRUE(hinzugefuegt.isEmpty());
    EXPECT_TRUE(meldungen.isEmpty());
}

// --- Guided scan ------------------------------------------------------------------------------------

// Runs the steps as a user would: the number step scans (when asked), every
// inscription step takes the values given for it.
LightAusgabeUmgebung laGefuehrt(bool nummerScannen, QMap<int, VeylMap> werte, std::shared_ptr<int> schritte)
{
    LightAusgabeUmgebung u;
    u.komplettScan = [nummerScannen, werte, schritte](QPointer<QWidget>, ScanFlowRunner::Fehler,
                                                      QList<KomplettScanSchritt> liste,
                                                      ScanFlowRunner::Beschaeftigt) -> QCoro::Task<void> {
        *schritte = int(liste.size());
        if (nummerScannen)
            co_await liste.first().scannen();
        for (int i = 1; i < liste.size(); ++i)
            if (werte.contains(i))
                liste[i].uebernehmen(werte.value(i), false);
    };
    return u;
}

TEST_F(LightAusgabeTest, a_guided_scan_without_a_number_drops_its_values_with_a_warning)
{
    auto schritte = std::make_shared<int>(0);
    LightAusgabe& a = bauen(laGefuehrt(false, {{3, jsonMap("{'laengeUeberPuffer': 16.5}")}}, schritte));
    setzen({laWagen(QStringLiteral("31805512311"))});
    runTask(a.komplettScanNeuerWagen());
    EXPECT_EQ(*schritte, 7);
    EXPECT_EQ(texte(), QStringList{QStringLiteral(
                           "Ohne Wagennummer nicht übernommen. Bitte die Nummer erfassen und den Wagen erneut scannen.")});
    EXPECT_EQ(z->wagonList.first()->value(u"LüP").toDouble(), 19.7);
}

TEST_F(LightAusgabeTest, a_guided_scan_of_a_listed_number_writes_into_that_wagon)
{
    auto schritte = std::make_shared<int>(0);
    LightAusgabe& a = bauen(laGefuehrt(true, {{3, jsonMap("{'laengeUeberPuffer': 16.5}")}}, schritte));
    setzen({laWagen(QStringLiteral("31805512311")), laWagen(QStringLiteral("31805512329"))});
    scanner.results.push_back(nummer(QStringLiteral("31805512311")));
    runTask(a.komplettScanNeuerWagen());
    EXPECT_EQ(z->wagonList.size(), 2) << "the listed number is not added again";
    const VeylMap& w = *z->wagonList.first();
    EXPECT_EQ(w.value(u"LüP"), VeylValue(WagonFormat::fmtLuep(16.5))) << "the scanned length replaced the old one";
    EXPECT_TRUE(z->cache.contains(QStringLiteral("31805512311")));
}

TEST_F(LightAusgabeTest, a_guided_scan_with_no_values_changes_nothing_and_says_nothing)
{
    auto schritte = std::make_shared<int>(0);
    LightAusgabe& a = bauen(laGefuehrt(false, {}, schritte));
    runTask(a.komplettScanNeuerWagen());
    EXPECT_TRUE(meldungen.isEmpty());
}

// --- Imports ------------------------------------------------------------------------------------------

LightAusgabeUmgebung laDruck(QList<VeylMap> karten)
{
    LightAusgabeUmgebung u;
    u.druckliste = [karten](QPointer<QWidget>) -> QCoro::Task<std::optional<QList<VeylMap>>> {
        std::optional<QList<VeylMap>> k = karten;
        co_return k;
    };
    return u;
}

TEST_F(LightAusgabeTest, a_printed_list_with_a_doubled_number_adds_it_once)
{
    LightAusgabe& a = bauen(laDruck({laWagen(QStringLiteral("31805512311")), laWagen(QStringLiteral("31805512329")),
                                     laWagen(QStringLiteral("31805512311"))}));
    runTask(a.scanAndImportPrintedList());
    EXPECT_EQ(z->wagonList.size(), 2);
    EXPECT_EQ(texte(), QStringList{QStringLiteral("2 Wagen importiert. 1 übersprungen (ohne Nummer oder doppelt).")});
    EXPECT_EQ(meldungen.first().second, LightRolle::erfolg);
    EXPECT_GT(z->wagonList.first()->value(u"Bremsgewicht (berechnet)").toDouble(), 0.0);
    EXPECT_TRUE(z->cache.contains(QStringLiteral("31805512329")));
}

TEST_F(LightAusgabeTest, a_printed_list_without_numbers_adds_nothing_and_counts_every_row)
{
    LightAusgabe& a = bauen(laDruck({laWagen(QString()), laWagen(QStringLiteral("3180")), laWagen(QString())}));
    setzen({laWagen(QStringLiteral("31805512311"))});
    runTask(a.scanAndImportPrintedList());
    EXPECT_EQ(z->wagonList.size(), 1);
    EXPECT_EQ(texte(), QStringList{QStringLiteral("0 Wagen importiert. 3 übersprungen (ohne Nummer oder doppelt).")});
}

TEST_F(LightAusgabeTest, the_load_list_changes_the_wagons_in_place_and_a_failure_keeps_what_it_changed)
{
    auto fehler = std::make_shared<bool>(false);
    auto dialog = std::make_shared<int>(0);
    LightAusgabeUmgebung u;
    u.ladeliste = [fehler](QPointer<QWidget>, QMap<QString, VeylMap>,
                           QList<VeylMap>* wagen) -> QCoro::Task<std::optional<ImportResult>> {
        (*wagen)[0].insert(QStringLiteral("Gewicht Ladung"), 50.0);
        if (*fehler)
            throw std::runtime_error("Tabelle unlesbar");
        ImportResult r;
        r.notFound << QStringLiteral("99999999999");
        std::optional<ImportResult> e = r;
        co_return e;
    };
    u.importErgebnis = [dialog](QPointer<QWidget>, ImportResult) -> QCoro::Task<void> {
        ++*dialog;
        co_return;
    };
    LightAusgabe& a = bauen(std::move(u));
    setzen({laWagen(QStringLiteral("31805512311"), 0.0)});
    const WagenSatz satz = z->wagonList.first();
    const double vorher = satz->value(u"Bremsgewicht (berechnet)").toDouble();
    runTask(a.scanAndImportLoadList());
    EXPECT_EQ(z->wagonList.first(), satz) << "the record keeps its identity";
    EXPECT_EQ(satz->value(u"Gewicht Ladung").toDouble(), 50.0);
    EXPECT_NE(satz->value(u"Bremsgewicht (berechnet)").toDouble(), vorher) << "computed again";
    EXPECT_TRUE(veyl::testing::waitUntil([&] { return *dialog == 1; }));
    EXPECT_FALSE(z->isBusy);

    *fehler = true;
    satz->insert(QStringLiteral("Gewicht Ladung"), 0.0);
    runTask(a.scanAndImportLoadList());
    EXPECT_EQ(texte().last(), QStringLiteral("Fehler beim Import: Tabelle unlesbar"));
    EXPECT_EQ(satz->value(u"Gewicht Ladung").toDouble(), 50.0);
    EXPECT_FALSE(z->isBusy);
}

// --- Reference data -----------------------------------------------------------------------------------

TEST_F(LightAusgabeTest, the_reference_loads_name_what_failed_and_an_empty_stock_is_no_failure)
{
    LogProbe log;
    LightAusgabeUmgebung u;
    u.bahnhoefe = [](std::function<void(QList<VeylMap>)>) { return laListe({}); };
    u.rid = [] { return laFehlschlag(); };
    u.schadcodes = [] { return laListe({jsonMap("{'code': '6.1'}")}); };
    u.wagenbestand = [] { return laListe({}); };
    LightAusgabe& a = bauen(std::move(u));
    runTask(a.loadJsonData());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen.first().first == QStringLiteral("Nicht geladen: Bahnhöfe, RID.")
                || meldungen.first().first == QStringLiteral("Nicht geladen: RID, Bahnhöfe."))
        << meldungen.first().first.toStdString();
    EXPECT_EQ(meldungen.first().second, LightRolle::warnung);
    EXPECT_EQ(z->schadcodes.size(), 1);
    EXPECT_TRUE(LogProbe::has(QStringLiteral("RID nicht geladen: ")));

    meldungen.clear();
    LightAusgabeUmgebung gut;
    gut.bahnhoefe = [](std::function<void(QList<VeylMap>)> frueh) {
        frueh({jsonMap("{'A': 'Früh', 'B': 'FR'}")});
        return laListe({jsonMap("{'A': 'Voll', 'B': 'VO'}"), jsonMap("{'A': 'Zwei', 'B': 'ZW'}")});
    };
    gut.rid = [] { return laListe({jsonMap("{'UnNummer': '1202'}")}); };
    gut.schadcodes = [] { return laListe({jsonMap("{'code': '6.1'}")}); };
    gut.wagenbestand = [] { return laListe({}); };
    z->bahnhoefe.clear();
    LightAusgabe& b = bauen(std::move(gut));
    runTask(b.loadJsonData());
    EXPECT_TRUE(meldungen.isEmpty()) << "an empty device stock is no failure";
    EXPECT_EQ(z->bahnhoefe.size(), 2) << "the full result replaces the early one";
}

// --- Outputs ------------------------------------------------------------------------------------------

TEST_F(LightAusgabeTest, the_checklist_needs_wagons_and_gets_the_one_wagon_as_first_and_last)
{
    LightAusgabe& a = bauen();
    runTask(a.navigateToMeldezettelPage());
    EXPECT_EQ(texte(), QStringList{QStringLiteral("Bitte fügen Sie zuerst Wagen zur Liste hinzu.")});
    EXPECT_EQ(meldungen.first().second, LightRolle::ohne);
    EXPECT_TRUE(vorAusgabeVerben.isEmpty());

    setzen({laWagen(QStringLiteral("31805512311"))});
    z->setText(LightText::Zugnummer, QStringLiteral("47110"));
    const ZugvorbereitungEingaben e = a.meldezettelEingaben();
    EXPECT_EQ(e.ersteWagennummer, std::optional<QString>(QStringLiteral("31805512311")));
    EXPECT_EQ(e.letzteWagennummer, std::optional<QString>(QStringLiteral("31805512311")));
    EXPECT_EQ(e.zugnummer, std::optional<QString>(QStringLiteral("47110")));
    EXPECT_EQ(e.bremsstellung, std::optional<QString>(QStringLiteral("P")));

    vorAusgabeJa = false;
    runTask(a.navigateToMeldezettelPage());
    EXPECT_FALSE(gezeigteSeite) << "a cancelled check opens no page";
    vorAusgabeJa = true;
    runTask(a.navigateToMeldezettelPage());
    EXPECT_EQ(vorAusgabeVerben, (QStringList{QStringLiteral("weiter"), QStringLiteral("weiter")}));
    EXPECT_TRUE(gezeigteSeite);
}

TEST_F(LightAusgabeTest, the_export_takes_a_new_remark_from_the_wizard_and_a_cancelled_check_stops_it)
{
    auto exportiert = std::make_shared<QList<WagenlistenExportDaten>>();
    auto bemerkung = std::make_shared<QString>();
    LightAusgabeUmgebung u;
    u.ausgabe.assistent = [bemerkung](QPointer<QWidget>, QString, bool, QString bremse, QString,
                                      std::function<QCoro::Task<QString>()>, QList<Schadwagen>,
                                      bool aussergewoehnlich) -> QCoro::Task<std::optional<ExportChoice>> {
        EXPECT_EQ(bremse, QStringLiteral("P")) << "no brake position counts as P";
        EXPECT_FALSE(aussergewoehnlich);
        ExportChoice c;
        c.bemerkung = *bemerkung;
        std::optional<ExportChoice> wahl = c;
        co_return wahl;
    };
    u.ausgabe.exportieren = [exportiert](QPointer<QWidget>, WagenlistenExportDaten daten,
                                         std::function<QCoro::Task<QString>()>,
                                         std::function<MeldezettelPdfData(const MeldezettelPdfData&, const QString&)>,
                                         std::function<void(bool)>, ExportChoice,
                                         std::function<void(VeylMap)>) -> QCoro::Task<void> {
        exportiert->append(daten);
        co_return;
    };
    LightAusgabe& a = bauen(std::move(u));
    setzen({laWagen(QStringLiteral("31805512311"))});
    z->setText(LightText::Bemerkung, QStringLiteral("alt"));
    z->setText(LightText::Bestimmung, QStringLiteral("Basel Bad Bf"));
    z->bestimmungBhf = jsonMap("{'A': 'Basel Bad Bf', 'B': 'RB'}");

    runTask(a.handleMasterExport());
    ASSERT_EQ(exportiert->size(), 1);
    EXPECT_EQ(z->text(LightText::Bemerkung), QStringLiteral("alt")) << "no remark entered leaves the field";
    EXPECT_EQ(exportiert->first().kurzNach, QStringLiteral("RB"));
    EXPECT_FALSE(exportiert->first().endbahnhof);
    EXPECT_EQ(exportiert->first().bremsstellung, QStringLiteral("P"));

    *bemerkung = QStringLiteral("Gleis 5");
    runTask(a.handleMasterExport());
    EXPECT_EQ(z->text(LightText::Bemerkung), QStringLiteral("Gleis 5"));
    EXPECT_EQ(exportiert->last().bemerkung, QStringLiteral("Gleis 5"));

    vorAusgabeJa = false;
    runTask(a.handleMasterExport());
    EXPECT_EQ(exportiert->size(), 2) << "a cancelled check exports nothing";
    EXPECT_EQ(vorAusgabeVerben.last(), QStringLiteral("exportieren"));
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
