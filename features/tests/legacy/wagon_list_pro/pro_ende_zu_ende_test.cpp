// The full editor from a stored list to its outputs, offscreen: the list
// opened by its id in the running editor, the export wizard run to a
// national PDF and the checklist page, a load list imported from a
// workbook. Pictures go into the build folder.
#include "wagon_list_test_support.h"

#include "bildschirm_test_support.h"

#include "features/scan/wagen_luecke_waechter.h"
#include "legacy/compat/search_history_service.h"
#include "legacy/wagon_list_pro/export_master_menu.h"
#include "legacy/wagon_list_pro/load_list_import.h"
#include "legacy/wagon_list_pro/load_list_import_dialoge.h"
#include "legacy/wagon_list_pro/meldezettel_zugvorbereitung_page.h"
#include "legacy/wagon_list_pro/meldezettel_zugvorbereitung_zustand.h"
#include "legacy/wagon_list_pro/pro_ausgabe.h"
#include "legacy/wagon_list_pro/pro_scan_dialoge.h"
#include "legacy/wagon_list_pro/pro_scans.h"
#include "legacy/wagon_list_pro/wagenlisten_export.h"
#include "legacy/wagon_list_pro/wagon_list_pro_page.h"
#include "legacy/wagon_list_pro/wagon_list_pro_page_state.h"

#include "../../../../docs/tests/page/pdf_read_back.h"

#include "legacy/compat/paper_presenter.h"

#include "page/veyl_page_document.h"
#include "sheet/excel/xlsx_workbook.h"
#include "sheet/excel/xlsx_writer.h"

#include "prefs/preferences.h"

#include "run_task.h"
#include "temp_folder.h"
#include "tenant_test_store.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using testing::jsonMap;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

VeylValue alterWagen(const char* nummer, const char* ladung)
{
    const std::string text = std::string("{'Wagennummer_RAW_11_DIGIT': '") + nummer
                             + "', 'Wagennummer': '" + nummer + "', 'Gattung': 'Sgns', 'Laenge': '19,74', "
                               "'Gewicht Wagen': '20,5', 'Ladung': '" + ladung
                             + "', 'Achsen': '4', 'Bremsgewicht (leer)': 30, 'Bremsgewicht (beladen)': 55, "
                               "'Umstellgewicht1': 40, 'Bremssohle': 'K', 'Max Ladung': 70}";
    return VeylValue(jsonMap(text.c_str()));
}

class ProEndeZuEndeTest : public ::testing::Test {
protected:
    ProEndeZuEndeTest()
    {
        prefs.setBool(QStringLiteral("pro_hilfe_hinweis_aus"), true);
        store.seedAll(QStringLiteral("users"), {{QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}}}});
        store.seedAll(QStringLiteral("unified_wagon_lists"),
                      {{QStringLiteral("L1"),
                        {{QStringLiteral("userId"), "u1"},
                         {QStringLiteral("tenantId"), "t1"},
                         {QStringLiteral("type"), "pro"},
                         {QStringLiteral("header"),
                          VeylMap{{QStringLiteral("zugnummer"), "47110"},
                                  {QStringLiteral("datum"), "05.03.2026"},
                                  {QStringLiteral("von"), "Mannheim Rbf"},
                                  {QStringLiteral("nach"), "Basel Bad Rbf"},
                                  {QStringLiteral("zugfuehrer"), "Berta Brems"},
                                  {QStringLiteral("bremsstellung"), "P"}}},
                         {QStringLiteral("wagons"), VeylList{alterWagen("31805512345", "22,5"),
                                                             alterWagen("33806652007", "30"),
                                                             alterWagen("37804556481", "0")}}}}});
    }

    veyl::testing::TenantTestStore store;
    FacadeWorld welt{store, sessionOf("t1", "u1", {VeylRole::driver})};
    prefs::MemoryPreferences prefs;
};

TEST_F(ProEndeZuEndeTest, a_stored_list_opened_by_id_goes_to_a_national_pdf_and_to_the_checklist_page)
{
    bildschirm::themeSetzen(false);
    WagonListProEingaben eingaben;
    eingaben.listId = QStringLiteral("L1");
    eingaben.daten = welt.daten();
    // The page binds its search histories to the signed-in user: a service
    // of the test's own, on the test's preferences.
    compat::SearchHistoryService verlauf;
    eingaben.suchverlauf = &verlauf;
    QWidget fenster;
    fenster.resize(1280, 820);
    auto* page = new WagonListProPage(std::move(eingaben), &fenster);
    page->resize(1280, 820);
    QStringList meldungen;
    QObject::connect(page, &WagonListProPage::gemeldet, page, [&](const QString& t) { meldungen << t; });
    fenster.show();
    WagonListProPageState& z = page->zustand();
    ASSERT_TRUE(waitUntil([&] { return z.wagonList.size() == 3 && !z.isBusy; }));
    EXPECT_EQ(z.listenId, QStringLiteral("L1")) << "the user's own list is updated when saved";
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Liste importiert & Daten analysiert!")));
    EXPECT_DOUBLE_EQ(z.wagen()[0].value(u"Gewicht Ladung").toDouble(), 22.5);
    EXPECT_EQ(page->lueckeLeiste()->height(), 0) << "the watcher's bar takes no space";
    ASSERT_NE(page->findChild<scan::WagenLueckeSchalter*>(), nullptr);
    EXPECT_EQ(page->findChild<scan::WagenLueckeSchalter*>()->width(), 0) << "nor does its switch";
    EXPECT_TRUE(z.luecke().beobachtet()) << "opened with the page";
    EXPECT_TRUE(z.luecke().aktiv());
    EXPECT_TRUE(bildschirm::speichern(fenster, QStringLiteral("pro_e2e_liste_geoeffnet"), false));

    // The export: the program's wizard, the real national writer into a
    // temporary folder, the file "opened" by the test.
    veyl::testing::TempFolder ordner;
    QStringList geoeffnet;
    ProAusgabeUmgebung u = page->ausgabe().umgebung();
    u.exportieren = [&ordner, &geoeffnet](QPointer<QWidget> kontext, WagenlistenExportDaten daten,
                                          std::function<QCoro::Task<QString>()> aussteller,
                                          std::function<MeldezettelPdfData(const MeldezettelPdfData&, const QString&)>
                                              anreicherer,
                                          std::function<void(bool)> beschaeftigt, ExportChoice choice,
                                          std::function<void(VeylMap)> international) -> QCoro::Task<void> {
        WagenlistenExport::Umgebung eu;
        eu.jetzt = [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 15)); };
        const QString pfad = ordner.path();
        eu.ablage = [pfad] { return pfad; };
        eu.aussteller = []() -> QCoro::Task<docs::VeylDocIssuer> {
            docs::VeylDocIssuer a;
            a.name = QStringLiteral("Muster Logistik GmbH");
            co_return a;
        };
        eu.presenter = []() -> compat::VeylPaperPresenter* { return nullptr; };
        eu.oeffnen = [&geoeffnet](const QString& datei) {
            geoeffnet << datei;
            return true;
        };
        eu.melden = [](QWidget*, const QString&, std::optional<QColor>, std::chrono::milliseconds) {};
        WagenlistenExport exporter(eu);
        QCoro::Task<void> lauf = exporter.ausfuehren(std::move(kontext), std::move(daten), std::move(aussteller),
                                                     std::move(anreicherer), std::move(beschaeftigt),
                                                     std::move(choice), std::move(international));
        co_await std::move(lauf);
    };
    page->ausgabe().setUmgebung(u);

    // Answers the wizard (national PDF, then through to the preview) and a
    // findings question, as they show.
    bool wizardGesehen = false;
    QTimer fahrer;
    fahrer.setInterval(10);
    QObject::connect(&fahrer, &QTimer::timeout, &fahrer, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto* menu = qobject_cast<ExportMasterMenu*>(w); menu && !menu->property("gefahren").toBool()) {
                menu->setProperty("gefahren", true);
                wizardGesehen = true;
                menu->waehleTyp(ExportListType::nationalPdf);
                bildschirm::speichern(*menu, QStringLiteral("pro_e2e_export_assistent_typ"), false);
                // Through the steps up to the action (the last step stays).
                for (int i = 0; i < 4; ++i)
                    menu->weiter();
                bildschirm::speichern(*menu, QStringLiteral("pro_e2e_export_assistent_aktion"), false);
                menu->waehleAktion(ExportAction::preview);
                return;
            }
            auto* dialog = qobject_cast<QDialog*>(w);
            if (dialog && dialog->objectName() == QStringLiteral("befundeFrage"))
                if (auto* weiter = dialog->findChild<QPushButton*>(QStringLiteral("fortfahren")))
                    weiter->click();
        }
    });
    fahrer.start();
    page->werkzeug(QStringLiteral("erstellen"))->click();
    ASSERT_TRUE(waitUntil([&] { return !geoeffnet.isEmpty(); }, std::chrono::milliseconds(20000))) << meldungen.join(u'|').toStdString();
    EXPECT_TRUE(wizardGesehen);
    QFile pdf(geoeffnet.first());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << geoeffnet.first().toStdString();
    const QByteArray bytes = pdf.readAll();
    const QString text = docs::testing::pdfText(bytes);
    for (const char* erwartet : {"47110", "05.03.2026", "Mannheim Rbf", "Basel Bad Rbf", "Berta Brems"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
    EXPECT_GE(docs::testing::renderScreens(bytes, QStringLiteral("pro_e2e_nationale_pdf")), 1);
    EXPECT_FALSE(z.isBusy);

    // The checklist page over the editor, with the train's totals.
    page->werkzeug(QStringLiteral("meldezettel"))->click();
    ASSERT_TRUE(waitUntil([&] { return page->ausgabe().meldezettelSeite() != nullptr; }, std::chrono::milliseconds(10000)));
    auto* zettel = qobject_cast<MeldezettelZugvorbereitungPage*>(page->ausgabe().meldezettelSeite());
    ASSERT_NE(zettel, nullptr);
    const ZugvorbereitungEingaben& e = zettel->zustand().eingaben();
    EXPECT_EQ(e.zugnummer, QStringLiteral("47110"));
    EXPECT_EQ(e.anzahlWagen, 3);
    EXPECT_EQ(e.ersteWagennummer, QStringLiteral("31805512345"));
    EXPECT_EQ(e.letzteWagennummer, QStringLiteral("37804556481"));
    EXPECT_NEAR(*e.wagenzugGewicht, 3 * 20.5 + 22.5 + 30, 1e-9);
    QWidget* huelle = zettel->window();
    ASSERT_TRUE(waitUntil([&] { return !zettel->laedt(); }, std::chrono::milliseconds(10000)));
    EXPECT_TRUE(bildschirm::speichern(*huelle, QStringLiteral("pro_e2e_meldezettel"), false));
    fahrer.stop();
    huelle->close();

    // A load list from a workbook, through the import's seams in the running
    // editor: the source "excel", the written file and the review of unsure
    // rows are given; reading, matching and the result dialog are the
    // editor's own. The list's wagons hold 11 digits, as the workbook does.
    // Two wagons get their loads, the one not listed keeps its own, a number
    // not in the train is reported.
    docs::XlsxWorkbook mappe;
    docs::XlsxSheet& blatt = mappe.addSheet(QStringLiteral("Ladeliste"));
    blatt.writeText(QStringLiteral("A1"), QStringLiteral("Wagennummer"));
    blatt.writeText(QStringLiteral("B1"), QStringLiteral("Ladung (kg)"));
    blatt.writeText(QStringLiteral("A2"), QStringLiteral("31805512345"));
    blatt.writeNumber(QStringLiteral("B2"), 24500);
    blatt.writeText(QStringLiteral("A3"), QStringLiteral("37804556481"));
    blatt.writeNumber(QStringLiteral("B3"), 61200);
    blatt.writeText(QStringLiteral("A4"), QStringLiteral("21 80 4960 111-3"));
    blatt.writeNumber(QStringLiteral("B4"), 10000);
    const QString ladeliste = docs::XlsxWriter::save(mappe, ordner.path(), QStringLiteral("Ladeliste 47110.xlsx"));
    QList<QStringList> angeboten;
    LoadListImportService::Seams seams;
    seams.quelleWaehlen = [](QPointer<QWidget>) -> QCoro::Task<std::optional<QString>> {
        const std::optional<QString> quelle = QStringLiteral("excel");
        co_return quelle;
    };
    seams.dateiWaehlen = [ladeliste, &angeboten](QPointer<QWidget>,
                                                 QStringList endungen) -> QCoro::Task<std::optional<FotoDatei>> {
        angeboten << endungen;
        FotoDatei datei;
        datei.path = ladeliste;
        const std::optional<FotoDatei> gewaehlt = datei;
        co_return gewaehlt;
    };
    // Rows without a check digit are unsure: the review keeps them all and,
    // as the review dialog does, answers with the wagons' records.
    QList<VeylMap> geprueft;
    seams.pruefen = [&geprueft](QPointer<QWidget>, QString,
                                QList<VeylMap> zeilen) -> QCoro::Task<std::optional<QList<VeylMap>>> {
        geprueft = zeilen;
        QList<VeylMap> wagen;
        for (const VeylMap& zeile : zeilen) {
            VeylMap satz;
            satz.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), zeile.value(u"number").toText().left(11));
            satz.insert(QStringLiteral("Gewicht Ladung"), zeile.value(u"load").toDouble());
            wagen << satz;
        }
        const std::optional<QList<VeylMap>> behalten = wagen;
        co_return behalten;
    };
    QPointer<QWidget> editor(page);
    page->scans().umgebung().ladeliste = [editor, seams](QMap<QString, VeylMap> cache, QList<VeylMap>* wagen) {
        return ProScanDialoge::ladelisteImportieren(editor, nullptr, std::move(cache), wagen, seams);
    };
    const double bremsgewichtVorher = z.wagen()[2].value(u"Bremsgewicht (berechnet)").toDouble();
    QStringList ergebnisTexte;
    QTimer schliesser;
    schliesser.setInterval(10);
    QObject::connect(&schliesser, &QTimer::timeout, &schliesser, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<ImportResultDialog*>(w); d && d->isVisible()) {
                const QLabel* fehlt = d->findChild<QLabel*>(QStringLiteral("nichtGefunden"));
                ergebnisTexte << (fehlt ? fehlt->text() : QStringLiteral("-"));
                bildschirm::speichern(*d, QStringLiteral("pro_e2e_ladeliste_ergebnis"), false);
                d->accept();
            }
    });
    schliesser.start();
    page->werkzeug(QStringLiteral("ladeliste"))->click();
    ASSERT_TRUE(waitUntil([&] { return !ergebnisTexte.isEmpty() && !z.isBusy; }, std::chrono::milliseconds(10000)))
        << meldungen.join(u'|').toStdString();
    schliesser.stop();
    EXPECT_EQ(angeboten, QList<QStringList>{QStringList{QStringLiteral("xlsx")}});
    ASSERT_EQ(geprueft.size(), 2) << "the two wagons of the train, read without check digit";
    EXPECT_EQ(geprueft[0].value(u"number").toText(), QStringLiteral("31805512345"));
    EXPECT_DOUBLE_EQ(z.wagen()[0].value(u"Gewicht Ladung").toDouble(), 24.5);
    EXPECT_DOUBLE_EQ(z.wagen()[1].value(u"Gewicht Ladung").toDouble(), 30.0) << "not in the workbook";
    EXPECT_DOUBLE_EQ(z.wagen()[2].value(u"Gewicht Ladung").toDouble(), 61.2);
    EXPECT_GT(z.wagen()[2].value(u"Bremsgewicht (berechnet)").toDouble(), bremsgewichtVorher)
        << "loaded above the change-over weight";
    ASSERT_EQ(ergebnisTexte.size(), 1);
    QString fehlend = ergebnisTexte.front();
    fehlend.remove(QRegularExpression(QStringLiteral("\\D")));
    EXPECT_EQ(fehlend, QStringLiteral("218049601113")) << ergebnisTexte.front().toStdString();
    EXPECT_TRUE(bildschirm::speichern(fenster, QStringLiteral("pro_e2e_ladeliste_importiert"), false));

    // "Setzen" on an empty load preset changes no wagon; the RID's
    // "Löschen" takes the train-wide entry out of every wagon.
    const QList<VeylMap> vorher = z.wagen();
    page->kopfFeld(ProText::GlobalLadung)->clear();
    page->findChild<QAbstractButton*>(QStringLiteral("ladungSetzen"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(z.wagen(), vorher);
    ProAusgabe::ridVorbelegen(z, QStringLiteral("UN 1203"));
    EXPECT_EQ(z.wagen()[2].value(u"Sonstiges RID").toText(), QStringLiteral("UN 1203"));
    EXPECT_EQ(page->kopfFeld(ProText::GlobalRid)->text(), QStringLiteral("UN 1203"));
    page->findChild<QAbstractButton*>(QStringLiteral("ridLoeschen"))->click();
    EXPECT_EQ(z.wagen()[2].value(u"Sonstiges RID").toText(), QString());
    EXPECT_EQ(page->kopfFeld(ProText::GlobalRid)->text(), QString());

    // A hidden editor stops the watcher's clock.
    page->hide();
    EXPECT_FALSE(z.luecke().aktiv());
    page->show();
    EXPECT_TRUE(z.luecke().aktiv());
    delete page;
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
