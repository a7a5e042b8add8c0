// The load-list import: matching rows to the wagons of a list, the flow from
// the picked file to the result, and its dialogs.

#include "legacy/wagon_list_pro/load_list_import.h"
#include "legacy/wagon_list_pro/load_list_import_dialoge.h"

#include "ai/veyl_ai_gateway.h"
#include "components/veyl_snack_bar.h"
#include "layout/document_layout.h"
#include "legacy/compat/legacy_di.h"
#include "sheet/excel/xlsx_workbook.h"
#include "sheet/excel/xlsx_writer.h"
#include "value/veyl_value.h"

#include "run_task.h"
#include "temp_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using ::veyl::testing::runTask;

VeylMap wagen(const char* anzeige, const char* roh, double ladung = 0)
{
    VeylMap map;
    map.insert(QStringLiteral("Wagennummer"), QString::fromLatin1(anzeige));
    map.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), QString::fromLatin1(roh));
    map.insert(QStringLiteral("Gewicht Ladung"), ladung);
    map.insert(QStringLiteral("Leergewicht"), 24.0);
    map.insert(QStringLiteral("Bremsgewicht (leer)"), 30.0);
    map.insert(QStringLiteral("Bremsgewicht (beladen)"), 60.0);
    map.insert(QStringLiteral("Umstellgewicht1"), 40.0);
    return map;
}

QList<VeylMap> zug()
{
    return {wagen("31 80 4960 255-6", "31804960255"), wagen("37 80 4556 481-2", "37804556481", 7.5),
            wagen("33 80 6652 007-7", "33806652007")};
}

double ladung(const VeylMap& map)
{
    return map.value(QStringLiteral("Gewicht Ladung")).toDouble();
}

// ---- matching ----

TEST(LadelisteAbgleich, loads_are_tonnes_with_one_decimal)
{
    struct Case {
        double eingelesen;
        double geschrieben;
    };
    for (const Case& c : {Case{24500, 24.5}, Case{24.55, 24.6}, Case{200, 200.0}, Case{200.04, 0.2}, Case{0.05, 0.1},
                          Case{68.44, 68.4}}) {
        QList<VeylMap> liste = zug();
        const auto record =
            LoadListImportService::abgleichen(liste, {}, QStringLiteral("318049602556"), std::nullopt, c.eingelesen);
        ASSERT_TRUE(record) << c.eingelesen;
        EXPECT_DOUBLE_EQ(ladung(liste.at(0)), c.geschrieben) << c.eingelesen;
        EXPECT_DOUBLE_EQ(record->value(QStringLiteral("weight")).toDouble(), c.geschrieben);
    }
}

TEST(LadelisteAbgleich, numbers_fit_by_length)
{
    struct Case {
        const char* name;
        QString nummer;
        int pos;  // 0: none
    };
    const std::vector<Case> cases = {
        {"12 digits, same wagon", QStringLiteral("37 80 4556 481-2"), 2},
        {"11 digits, the wagon they begin", QStringLiteral("3380665200"), 0},  // 10 digits: end of no wagon
        {"11 digits prefix", QStringLiteral("33806652007"), 3},
        {"last 7 digits", QStringLiteral("4556481"), 2},
        {"last 4 digits", QStringLiteral("0077"), 3},
        {"3 digits match nothing", QStringLiteral("077"), 0},
        {"unknown", QStringLiteral("999999999999"), 0},
        {"empty", QString(), 0},
    };
    for (const Case& c : cases) {
        QList<VeylMap> liste = zug();
        const auto record = LoadListImportService::abgleichen(liste, {}, c.nummer, std::nullopt, 10.0);
        EXPECT_EQ(record ? record->value(QStringLiteral("pos")).toInt() : 0, c.pos) << c.name;
    }

    // A 12-digit number never matches a wagon that holds only 11 digits.
    QList<VeylMap> elf = {wagen("31804960255", "31804960255")};
    EXPECT_FALSE(LoadListImportService::abgleichen(elf, {}, QStringLiteral("318049602556"), std::nullopt, 1.0));
    // The raw number serves where the display number lacks the digits.
    QList<VeylMap> roh = {wagen("", "31804960255")};
    const auto perRoh = LoadListImportService::abgleichen(roh, {}, QStringLiteral("960255"), std::nullopt, 1.0);
    ASSERT_TRUE(perRoh);
    EXPECT_EQ(perRoh->value(QStringLiteral("number")).toText(), QStringLiteral("960255"));
}

TEST(LadelisteAbgleich, a_short_number_fitting_several_wagons_is_not_found)
{
    QList<VeylMap> liste = {wagen("31 80 4960 255-6", "31804960255"), wagen("21 80 4960 255-6", "21804960255")};
    EXPECT_FALSE(LoadListImportService::abgleichen(liste, {}, QStringLiteral("49602556"), std::nullopt, 20.0));
    EXPECT_EQ(ladung(liste.at(0)), 0.0);
    EXPECT_EQ(ladung(liste.at(1)), 0.0);
    // The full number still finds its wagon.
    ASSERT_TRUE(LoadListImportService::abgleichen(liste, {}, QStringLiteral("218049602556"), std::nullopt, 20.0));
    EXPECT_EQ(ladung(liste.at(1)), 20.0);
}

TEST(LadelisteAbgleich, dangerous_goods_are_added_once_and_null_never)
{
    QList<VeylMap> liste = zug();
    const QString nummer = QStringLiteral("318049602556");
    LoadListImportService::abgleichen(liste, {}, nummer, QStringLiteral("UN 1203 Kl. 3"), 10);
    LoadListImportService::abgleichen(liste, {}, nummer, QStringLiteral("UN 1203 Kl. 3"), 10);
    LoadListImportService::abgleichen(liste, {}, nummer, QStringLiteral("NULL"), 10);
    LoadListImportService::abgleichen(liste, {}, nummer, QString(), 10);
    LoadListImportService::abgleichen(liste, {}, nummer, QStringLiteral("UN 1993 Kl. 3"), 10);
    EXPECT_EQ(liste.at(0).value(QStringLiteral("Sonstiges RID")).toText(), QStringLiteral("UN 1203 Kl. 3; UN 1993 Kl. 3"));
    EXPECT_FALSE(liste.at(1).contains(QStringLiteral("Sonstiges RID")));
}

TEST(LadelisteAbgleich, the_braked_weight_follows_the_new_load_and_a_missing_load_keeps_the_old)
{
    QList<VeylMap> liste = zug();
    const auto record =
        LoadListImportService::abgleichen(liste, {}, QStringLiteral("378045564812"), std::nullopt, std::nullopt);
    ASSERT_TRUE(record);
    EXPECT_EQ(ladung(liste.at(1)), 7.5);
    EXPECT_EQ(record->value(QStringLiteral("weight")).toDouble(), 7.5);
    const double leer = liste.at(1).value(QStringLiteral("Bremsgewicht (berechnet)")).toDouble();

    LoadListImportService::abgleichen(liste, {}, QStringLiteral("378045564812"), std::nullopt, 50.0);
    EXPECT_EQ(ladung(liste.at(1)), 50.0);
    const double beladen = liste.at(1).value(QStringLiteral("Bremsgewicht (berechnet)")).toDouble();
    EXPECT_GT(beladen, leer) << "over the change-over weight the loaded braked weight counts";
}

TEST(LadelisteAbgleich, the_braked_weight_takes_missing_figures_from_the_master_data_of_the_wagon)
{
    QList<VeylMap> ohne = zug();
    ohne[1].insert(QStringLiteral("Umstellgewicht1"), 0);
    QList<VeylMap> mit = ohne;
    QMap<QString, VeylMap> stammdaten;
    stammdaten.insert(QStringLiteral("37804556481"), VeylMap{{QStringLiteral("umstellgewicht"), QStringLiteral("30")}});
    // 24 t tare and 20 t load: above the change-over weight of 30 t only
    // where the master data gives it.
    LoadListImportService::abgleichen(ohne, {}, QStringLiteral("378045564812"), std::nullopt, 20.0);
    LoadListImportService::abgleichen(mit, stammdaten, QStringLiteral("378045564812"), std::nullopt, 20.0);
    const QString berechnet = QStringLiteral("Bremsgewicht (berechnet)");
    EXPECT_EQ(mit.at(1).value(berechnet).toDouble(), 60.0);
    EXPECT_NE(ohne.at(1).value(berechnet).toDouble(), 60.0);
}

// ---- the flow ----

QByteArray ladelisteMappe()
{
    docs::XlsxWorkbook book;
    docs::XlsxSheet& sheet = book.addSheet(QStringLiteral("Ladeliste"));
    sheet.writeText(QStringLiteral("A1"), QStringLiteral("Wagennummer"));
    sheet.writeText(QStringLiteral("B1"), QStringLiteral("Ladung (kg)"));
    sheet.writeText(QStringLiteral("C1"), QStringLiteral("UN-Nummer"));
    sheet.writeText(QStringLiteral("D1"), QStringLiteral("Klasse"));
    sheet.writeText(QStringLiteral("A2"), QStringLiteral("31 80 4960 255-6"));
    sheet.writeNumber(QStringLiteral("B2"), 24500);
    sheet.writeText(QStringLiteral("C2"), QStringLiteral("1203"));
    sheet.writeText(QStringLiteral("D2"), QStringLiteral("3"));
    sheet.writeText(QStringLiteral("A3"), QStringLiteral("33 80 6652 007-7"));
    sheet.writeNumber(QStringLiteral("B3"), 61200);
    // A wrong check digit: unsure, goes to the review.
    sheet.writeText(QStringLiteral("A4"), QStringLiteral("37 80 4556 481-9"));
    sheet.writeNumber(QStringLiteral("B4"), 30000);
    // A wagon that is not in the train.
    sheet.writeText(QStringLiteral("A5"), QStringLiteral("21 80 4960 111-3"));
    sheet.writeNumber(QStringLiteral("B5"), 10000);
    return docs::XlsxWriter::toBytes(book);
}

class LadelisteFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen.resize(800, 600);
        seams.quelleWaehlen = [this](QPointer<QWidget>) -> QCoro::Task<std::optional<QString>> {
            co_return std::optional<QString>(quelle);  // a copy: the member is asked again
        };
        seams.dateiWaehlen = [this](QPointer<QWidget>, QStringList endungen) -> QCoro::Task<std::optional<FotoDatei>> {
            angeboten << endungen;
            if (datei.isEmpty())
                co_return std::nullopt;
            co_return FotoDatei{datei, std::nullopt, {}};
        };
        // Photos are never reached where neither reader nor AI exists.
        seams.kamera = [this](QPointer<QWidget>) -> QCoro::Task<std::optional<FotoDatei>> {
            ++fotoGefragt;
            co_return std::nullopt;
        };
        seams.galerie = seams.kamera;
        seams.pruefen = [this](QPointer<QWidget>, QString titel,
                               QList<VeylMap> zeilen) -> QCoro::Task<std::optional<QList<VeylMap>>> {
            pruefTitel = titel;
            gepruefte = zeilen;
            co_return std::optional<QList<VeylMap>>(pruefAntwort);
        };
    }
    void TearDown() override
    {
        compat::LegacyDi::unregister<VeylAiGateway>();
        compat::LegacyDi::unregister<VeylDocumentReader>();
    }

    QString schreibe(const QString& name, const QByteArray& bytes)
    {
        const QString pfad = QDir(ordner.path()).filePath(name);
        QFile file(pfad);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return pfad;
    }
    QString snack() { return VeylSnackBarHost::of(&screen)->currentText(); }
    std::optional<ImportResult> importiere(QList<VeylMap>& liste)
    {
        LoadListImportService service(ki, DokumentImport(), seams);
        return runTask(service.startImportFlow({}, &screen, liste));
    }

    QWidget screen;
    ::veyl::testing::TempFolder ordner;
    WagonAiService ki;
    LoadListImportService::Seams seams;
    std::optional<QString> quelle = QStringLiteral("excel");
    QString datei;
    QList<QStringList> angeboten;
    int fotoGefragt = 0;
    QString pruefTitel;
    QList<VeylMap> gepruefte;
    std::optional<QList<VeylMap>> pruefAntwort;
};

QString bildOrdner()
{
    const QString pfad = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
    QDir().mkpath(pfad);
    return pfad;
}

TEST_F(LadelisteFlowTest, a_workbook_is_read_matched_reviewed_and_shown)
{
    datei = schreibe(QStringLiteral("Ladeliste Zug 4711.xlsx"), ladelisteMappe());
    VeylMap behalten;
    behalten.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), QStringLiteral("37804556481"));
    behalten.insert(QStringLiteral("Gewicht Ladung"), QStringLiteral("30,0"));
    pruefAntwort = QList<VeylMap>{behalten};

    QList<VeylMap> liste = zug();
    const std::optional<ImportResult> ergebnis = importiere(liste);
    ASSERT_TRUE(ergebnis);
    EXPECT_EQ(angeboten, (QList<QStringList>{{QStringLiteral("xlsx")}})) << "the old .xls is not offered";

    ASSERT_EQ(ergebnis->matches.size(), 3);
    EXPECT_EQ(ergebnis->matches.at(0).value(QStringLiteral("pos")).toInt(), 1);
    EXPECT_EQ(ergebnis->matches.at(1).value(QStringLiteral("pos")).toInt(), 3);
    EXPECT_EQ(ergebnis->matches.at(2).value(QStringLiteral("pos")).toInt(), 2);
    EXPECT_EQ(ergebnis->notFound, QStringList{QStringLiteral("218049601113")});
    EXPECT_DOUBLE_EQ(ladung(liste.at(0)), 24.5);
    EXPECT_DOUBLE_EQ(ladung(liste.at(1)), 30.0);
    EXPECT_DOUBLE_EQ(ladung(liste.at(2)), 61.2);
    EXPECT_EQ(liste.at(0).value(QStringLiteral("Sonstiges RID")).toText(), QStringLiteral("UN 1203 Kl. 3"));
    EXPECT_TRUE(liste.at(0).contains(QStringLiteral("Bremsgewicht (berechnet)")));

    EXPECT_EQ(pruefTitel, QStringLiteral("Unsichere Zeilen prüfen"));
    ASSERT_EQ(gepruefte.size(), 1);
    EXPECT_EQ(gepruefte.first().value(QStringLiteral("number")).toText(), QStringLiteral("378045564819"));
    EXPECT_TRUE(gepruefte.first().value(QStringLiteral("hinweis")).toText().contains(QStringLiteral("Prüfziffer")));

    ImportResultDialog dialog(ergebnis->matches, ergebnis->notFound);
    dialog.show();
    QCoreApplication::processEvents();
    const auto* box = dialog.findChild<QScrollArea*>(QStringLiteral("zuordnungen"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->height(), 200);
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    QStringList texte;
    for (const QLabel* label : labels)
        texte << label->text();
    EXPECT_TRUE(texte.contains(QStringLiteral("3 Wagen aktualisiert.")));
    const qsizetype eins = texte.indexOf(QStringLiteral("1."));
    const qsizetype zwei = texte.indexOf(QStringLiteral("2."));
    const qsizetype drei = texte.indexOf(QStringLiteral("3."));
    EXPECT_TRUE(eins >= 0 && eins < zwei && zwei < drei) << "listed by position";
    EXPECT_TRUE(texte.contains(QStringLiteral("24,5 t")));
    EXPECT_TRUE(texte.contains(QStringLiteral("218049601113")));
    EXPECT_TRUE(dialog.grab().save(bildOrdner() + QStringLiteral("/ladeliste_ergebnis.png")));

    LadelisteQuellenDialog quellen;
    quellen.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(quellen.grab().save(bildOrdner() + QStringLiteral("/ladeliste_quelle.png")));
    quellen.knoepfe().at(3)->click();
    EXPECT_EQ(quellen.gewaehlt(), QStringLiteral("pdf"));
}

TEST_F(LadelisteFlowTest, a_dismissed_review_leaves_every_unsure_row_not_found)
{
    datei = schreibe(QStringLiteral("liste.xlsx"), ladelisteMappe());
    QList<VeylMap> liste = zug();
    const std::optional<ImportResult> ergebnis = importiere(liste);
    ASSERT_TRUE(ergebnis);
    EXPECT_EQ(ergebnis->matches.size(), 2);
    EXPECT_EQ(ergebnis->notFound, (QStringList{QStringLiteral("218049601113"), QStringLiteral("378045564819")}));
    EXPECT_EQ(ladung(liste.at(1)), 7.5);
}

TEST_F(LadelisteFlowTest, files_that_cannot_be_read_here_leave_the_list_unchanged)
{
    struct Case {
        const char* name;
        QString quelle;
        QString datei;
        QByteArray bytes;
        QString meldung;
        bool gewaehlt;
    };
    const QString nichtLesbar = QStringLiteral("Diese Datei lässt sich nicht lesen.");
    const QString nichtHier = QStringLiteral(
        "PDF und Fotos lassen sich auf diesem Gerät nicht einlesen. Bitte am Telefon ausführen – Excel-Dateien gehen "
        "auch hier.");
    const std::vector<Case> cases = {
        {"corrupt workbook", QStringLiteral("excel"), QStringLiteral("kaputt.xlsx"), QByteArray("PK\x03\x04 kaputt"),
         nichtLesbar, true},
        {"old workbook format", QStringLiteral("excel"), QStringLiteral("alt.xls"), QByteArray("\xD0\xCF\x11\xE0"),
         nichtLesbar, true},
        {"pdf without reader or ai", QStringLiteral("pdf"), QStringLiteral("liste.pdf"), QByteArray("%PDF-1.4"),
         nichtHier, false},
        {"photo without reader or ai", QStringLiteral("gallery"), QString(), QByteArray(), nichtHier, false},
        {"camera without reader or ai", QStringLiteral("camera"), QString(), QByteArray(), nichtHier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quelle = c.quelle;
        datei = c.datei.isEmpty() ? QString() : schreibe(c.datei, c.bytes);
        angeboten.clear();
        QList<VeylMap> liste = zug();
        const QList<VeylMap> vorher = liste;
        EXPECT_FALSE(importiere(liste));
        EXPECT_EQ(snack(), c.meldung);
        EXPECT_EQ(!angeboten.isEmpty(), c.gewaehlt);
        EXPECT_TRUE(liste == vorher);
    }
    EXPECT_EQ(fotoGefragt, 0);
}

TEST_F(LadelisteFlowTest, nothing_chosen_or_nothing_picked_ends_quietly)
{
    QList<VeylMap> liste = zug();
    quelle.reset();
    EXPECT_FALSE(importiere(liste));
    quelle = QStringLiteral("excel");
    EXPECT_FALSE(importiere(liste));
    EXPECT_FALSE(VeylSnackBarHost::of(&screen)->isShowing());
}

TEST_F(LadelisteFlowTest, a_screen_closed_during_the_review_ends_the_import_without_matching_more)
{
    datei = schreibe(QStringLiteral("liste.xlsx"), ladelisteMappe());
    QPointer<QWidget> fenster = new QWidget;
    seams.pruefen = [&fenster](QPointer<QWidget>, QString, QList<VeylMap>) -> QCoro::Task<std::optional<QList<VeylMap>>> {
        delete fenster.data();
        VeylMap behalten;
        behalten.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), QStringLiteral("37804556481"));
        behalten.insert(QStringLiteral("Gewicht Ladung"), 30.0);
        co_return QList<VeylMap>{behalten};
    };
    QList<VeylMap> liste = zug();
    LoadListImportService service(ki, DokumentImport(), seams);
    EXPECT_FALSE(runTask(service.startImportFlow({}, fenster, liste)));
    EXPECT_TRUE(fenster.isNull());
    EXPECT_EQ(ladung(liste.at(1)), 7.5) << "the reviewed row is not written after the screen closed";
}

TEST_F(LadelisteFlowTest, a_workbook_without_wagons_says_so)
{
    docs::XlsxWorkbook book;
    book.addSheet(QStringLiteral("Leer")).writeText(QStringLiteral("A1"), QStringLiteral("Bemerkung"));
    datei = schreibe(QStringLiteral("leer.xlsx"), docs::XlsxWriter::toBytes(book));
    QList<VeylMap> liste = zug();
    EXPECT_FALSE(importiere(liste));
    EXPECT_EQ(snack(), QStringLiteral("Keine Wagennummern gefunden."));
}

// ---- the AI fallback ----

class LadelisteGateway final : public VeylAiGateway {
public:
    QList<VeylAiRequest> requests;
    std::function<QString()> answer = [] { return QString(); };
    QCoro::Task<QString> generate(VeylAiRequest request) override
    {
        requests << request;
        co_return answer();
    }
};

class LadelisteReaderNotSetUp final : public VeylDocumentReader {
public:
    QCoro::Task<layout::DocumentLayout> readLayout(QByteArray, QString) override
    {
        throw VeylDocumentReaderNotConfigured(QStringLiteral("nicht eingerichtet"));
        co_return {};
    }
};

TEST_F(LadelisteFlowTest, the_ai_reads_what_the_reader_is_not_set_up_for)
{
    LadelisteGateway gateway;
    LadelisteReaderNotSetUp reader;
    compat::LegacyDi::registerSingleton<VeylAiGateway>(&gateway);
    compat::LegacyDi::registerSingleton<VeylDocumentReader>(&reader);
    quelle = QStringLiteral("pdf");
    datei = schreibe(QStringLiteral("liste.pdf"), QByteArray("%PDF-1.4"));

    gateway.answer = [] {
        return QStringLiteral("```json\n[{\"number\": \"318049602556\", \"load\": \"24,5\", \"rid\": null},"
                              " {\"number\": \"378045564812\"}, {\"number\": \"\"}, {\"number\": \"999\"}]\n```");
    };
    QList<VeylMap> liste = zug();
    const std::optional<ImportResult> ergebnis = importiere(liste);
    ASSERT_TRUE(ergebnis);
    EXPECT_EQ(ergebnis->matches.size(), 2);
    EXPECT_EQ(ergebnis->notFound, QStringList{QStringLiteral("999")});
    EXPECT_EQ(ladung(liste.at(0)), 24.5);
    EXPECT_EQ(ladung(liste.at(1)), 7.5) << "a missing load keeps the wagon's load";
    EXPECT_FALSE(liste.at(0).contains(QStringLiteral("Sonstiges RID")));
    EXPECT_EQ(gateway.requests.constFirst().feature, QStringLiteral("analyzeLoadListImageOrPdf"));
    EXPECT_EQ(gateway.requests.constFirst().images.constFirst().mimeType, QStringLiteral("application/pdf"));

    gateway.answer = [] { return QStringLiteral("[]"); };
    try {
        importiere(liste);
        FAIL() << "expected a failure";
    } catch (const VeylError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Keine Daten gefunden."));
    }

    gateway.answer = [] { return QString(); };
    EXPECT_FALSE(importiere(liste));

    gateway.answer = []() -> QString { throw VeylAiQuotaExceeded(QStringLiteral("x")); };
    try {
        importiere(liste);
        FAIL() << "expected a failure";
    } catch (const VeylError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Error: Das KI-Kontingent ist erschöpft."));
    }

    gateway.answer = []() -> QString { throw VeylAiDisabledForTenant(QStringLiteral("x")); };
    EXPECT_FALSE(importiere(liste));
    EXPECT_EQ(snack(), QStringLiteral("Der Dokumentleser ist noch nicht eingerichtet."));
}

TEST_F(LadelisteFlowTest, a_pdf_with_ai_but_without_reader_is_not_sent_to_the_ai)
{
    LadelisteGateway gateway;
    compat::LegacyDi::registerSingleton<VeylAiGateway>(&gateway);
    quelle = QStringLiteral("pdf");
    datei = schreibe(QStringLiteral("liste.pdf"), QByteArray("%PDF-1.4"));
    QList<VeylMap> liste = zug();
    EXPECT_FALSE(importiere(liste));
    EXPECT_EQ(snack(), QStringLiteral("PDF und Fotos lassen sich auf diesem Gerät nicht einlesen. Bitte am Telefon "
                                      "ausführen – Excel-Dateien gehen auch hier."));
    EXPECT_TRUE(gateway.requests.isEmpty());
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
