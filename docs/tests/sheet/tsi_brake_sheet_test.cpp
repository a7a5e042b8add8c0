#include "sheet/tsi/tsi_brake_sheet.h"
#include "sheet/tsi/tsi_wagon_list_workbook.h"

#include "excel/xlsx_read_back.h"
#include "sheet/excel/zip_parts.h"

#include "../page/pdf_read_back.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace veyl::docs {
namespace {

TsiBrakeSheetTexts germanTsiTexts()
{
    TsiBrakeSheetTexts t;
    t.brakeSheetTitle = QStringLiteral("Internationaler Bremszettel für Güterzüge");
    t.wagonListTitle = QStringLiteral("Internationale Wagenliste für Güterzüge");
    t.wagonListSubtitle = QStringLiteral("(Wagen und nicht arbeitende Triebfahrzeuge)");
    t.page = [](int n, int m) { return QStringLiteral("Seite %1 / %2").arg(n).arg(m); };
    t.sheetOf = [](int n, int m) { return QStringLiteral("Blatt %1 von %2").arg(n).arg(m); };
    t.etcs = QStringLiteral("ETCS");
    t.trainParameters = QStringLiteral("Zugparameter");
    t.total = QStringLiteral("SUMME");
    t.continuedOnNextPage = QStringLiteral("Die Liste wird auf der nächsten Seite fortgesetzt");
    t.columnWorkingTractionUnits = QStringLiteral("Arbeitende Triebfahrzeuge");
    t.columnWagonsAndNonWorking = QStringLiteral("Wagen und nicht arbeitende Triebfahrzeuge");
    t.columnTrain = QStringLiteral("Gesamt");
    t.workingTractionUnitsTitle = QStringLiteral("Arbeitende Triebfahrzeuge im Zug");
    t.issuingRailwayUndertaking = QStringLiteral("Aussteller-EVU");
    t.trainNumber = QStringLiteral("Zugnummer");
    t.departureDate = QStringLiteral("Abfahrtsdatum");
    t.validFromStation = QStringLiteral("Gültig ab Bahnhof");
    t.validToStation = QStringLiteral("Gültig bis Bahnhof");
    t.countryCode = QStringLiteral("Ländercode");
    t.trainCategory = QStringLiteral("Zugkategorie");
    t.maximumSpeed = QStringLiteral("vmax, km/h");
    t.remarksDuringRun = QStringLiteral("Bemerkungen während der Fahrt");
    t.trainSpecifics = QStringLiteral("Besonderheiten des Zuges");
    t.dangerousGoodsInTrain = QStringLiteral("Gefahrgut im Zug");
    t.exceptionalConsignmentInTrain = QStringLiteral("Außergewöhnliche Sendung im Zug");
    t.additionalDocuments = QStringLiteral("Zusätzliche Dokumente über Einschränkungen hinzugefügt");
    t.wasteTransports = QStringLiteral("Abfalltransporte im Zug");
    t.requiredLineCategory = QStringLiteral("Erforderliche Streckenklasse");
    t.brakePosition = QStringLiteral("Bremsstellung");
    t.firstWagonNumber = QStringLiteral("# des ersten Wagens");
    t.lastWagonNumber = QStringLiteral("# des letzten Wagens");
    t.vehicleCount = QStringLiteral("Anzahl der Fahrzeuge");
    t.lengthMetres = QStringLiteral("Länge, m");
    t.parkingBrakeForceTotal = QStringLiteral("Anrechenbare Festhaltekraft der Feststellbremsen, in");
    t.brakedWeightAfterDeductions = QStringLiteral("Bremsgewicht nach Abzügen, t");
    t.totalWeightTonnes = QStringLiteral("Gesamtgewicht, t");
    t.availableBrakePercentage = QStringLiteral("Vorhandene Bremshundertstel:");
    t.requiredBrakePercentage = QStringLiteral("Erforderliche Bremshundertstel:");
    t.missingBrakePercentage = QStringLiteral("Fehlende Bremshundertstel:");
    t.castIronShare = QStringLiteral("Anteil des durch Graugußsohlen gebremsten Bremsgewichts:");
    t.position = QStringLiteral("Pos.");
    t.locomotiveNumber = QStringLiteral("Nummer");
    t.series = QStringLiteral("Baureihe");
    t.axleCount = QStringLiteral("Anzahl Radsätze");
    t.lengthOverBuffers = QStringLiteral("Länge über Puffer, m");
    t.totalWeightKilograms = QStringLiteral("Gesamtgewicht, kg");
    t.brakeBlockKind = QStringLiteral("Bremssohlenart");
    t.brakedWeightTonnes = QStringLiteral("Bremsgewicht, t");
    t.parkingBrakeForceLocomotive = QStringLiteral("Festhaltekraft der Feststellbremsen,");
    t.remarks = QStringLiteral("Bemerkungen");
    t.vehicleNumber = QStringLiteral("Fahrzeugnummer");
    t.loadWeightKilograms = QStringLiteral("Ladungsgewicht, kg");
    t.parkingBrakeForceVehicle = QStringLiteral("Festhaltekraft der Feststellbremse,");
    t.rid = QStringLiteral("RID");
    t.hazardNumber = QStringLiteral("Nr. zur Kz. der Gefahr");
    t.unNumber = QStringLiteral("UN-Nr.");
    t.dangerLabel = QStringLiteral("Gefahrzettel");
    t.exceptionalConsignment = QStringLiteral("Außergewöhnliche Sendung");
    t.destinationStation = QStringLiteral("Zielbahnhof");
    t.creationDate = QStringLiteral("Erstellungsdatum");
    t.creationTime = QStringLiteral("Erstellungszeit");
    t.createdBy = QStringLiteral("Erstellt von");
    t.verificationDate = QStringLiteral("Überprüfungsdatum");
    t.verificationTime = QStringLiteral("Überprüfungszeit");
    t.verifiedBy = QStringLiteral("Überprüft von");
    t.note = QStringLiteral("Anmerkung");
    return t;
}

TsiBrakeSheetData dataWith(int locomotives, int vehicles)
{
    TsiBrakeSheetData d;
    d.issuingRailwayUndertaking = QStringLiteral("Nord Rail");
    d.trainNumber = QStringLiteral("47110");
    d.departureDate = QStringLiteral("17.12.2026");
    d.validFromStation = QStringLiteral("Maschen");
    d.validToStation = QStringLiteral("Padborg");
    d.countryCodes = {QStringLiteral("DE"), QStringLiteral("DK")};
    d.trainCategories = {QStringLiteral("G"), QStringLiteral("G")};
    d.maximumSpeeds = {QStringLiteral("100"), QStringLiteral("100")};
    d.hasDangerousGoods = true;
    d.brakePosition = TsiTrainBrakePosition::g;
    d.remarksDuringRun = QStringLiteral("Eine sehr lange Bemerkung während der Fahrt, die auf eine Zeile gesetzt "
                                        "und dafür verkleinert wird, damit sie ganz in ihr Feld passt");
    TsiSection section;
    section.validFromStation = QStringLiteral("Maschen");
    section.validToStation = QStringLiteral("Padborg");
    section.availableBrakePercentage = QStringLiteral("67");
    section.train.vehicleCount = QString::number(vehicles + locomotives);
    d.sections = {section};
    for (int i = 0; i < locomotives; ++i)
        d.locomotives.push_back({QString::number(i + 1), QStringLiteral("91 80 6185 %1-7").arg(100 + i),
                                 QStringLiteral("185"), QStringLiteral("4"), QStringLiteral("18,90"),
                                 QStringLiteral("85000"), QStringLiteral("K"), QStringLiteral("G"),
                                 QStringLiteral("65"), QStringLiteral("30"), QString()});
    for (int i = 0; i < vehicles; ++i) {
        TsiVehicleRow row;
        row.position = QString::number(i + 1);
        row.vehicleNumber = QStringLiteral("31 80 6651 %1-4").arg(100 + i);
        row.axleCount = QStringLiteral("4");
        row.lengthOverBuffers = QStringLiteral("19,74");
        row.totalWeightKg = QStringLiteral("52800");
        row.brakeWeightP = i == 1 ? TsiBrakedWeight::cutOffWeight() : TsiBrakedWeight{52.5, false};
        row.remarks = i == 0 ? QStringLiteral("UN 1202") : QString();
        d.vehicles.push_back(row);
    }
    d.totals = {QStringLiteral("%1").arg(4 * vehicles), QStringLiteral("473,76"), QString(),
                QStringLiteral("1267200"), QStringLiteral("1208"), QString(), QString()};
    return d;
}

TEST(TsiBrakeSheetRules, page_and_sheet_counts_and_braked_weight_labels)
{
    EXPECT_EQ(TsiBrakeSheet::pagesForVehicles(0), 1);
    EXPECT_EQ(TsiBrakeSheet::pagesForVehicles(23), 1);
    EXPECT_EQ(TsiBrakeSheet::pagesForVehicles(24), 2);
    EXPECT_EQ(TsiBrakeSheet::pagesForVehicles(10000000), 9999);
    EXPECT_EQ(TsiBrakeSheet::sheetsForLocomotives(0), 1);
    EXPECT_EQ(TsiBrakeSheet::sheetsForLocomotives(6), 2);
    EXPECT_EQ(TsiBrakeSheet::sheetsForLocomotives(1000), 99);
    EXPECT_EQ((TsiBrakedWeight{12.5, true}).label(), QStringLiteral("-"));
    EXPECT_EQ((TsiBrakedWeight{12.5, false}).label(), QStringLiteral("13"));
    EXPECT_EQ((TsiBrakedWeight{12.49, false}).label(), QStringLiteral("12"));
    EXPECT_EQ(TsiBrakedWeight::empty().label(), QString());
    // The wagon list keeps inside the landscape content width.
    EXPECT_LE(2 + 826 * TsiBrakeSheet::wagonListScale(), 841.8898 - 28);
}

TEST(TsiBrakeSheetPdf, an_empty_train_gives_one_sheet_and_one_list_page)
{
    const QByteArray pdf = TsiBrakeSheet::build(TsiBrakeSheetData{}, VeylDocFonts::set(), germanTsiTexts());
    ASSERT_EQ(testing::pdfPageCount(pdf), 2);
    const QStringList pages = testing::pdfText(pdf).split(u'\f');
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Blatt")));
    EXPECT_TRUE(pages[1].simplified().contains(QStringLiteral("Seite 1 / 1")));
    EXPECT_EQ(testing::pdfPageSize(pdf, 1), QStringLiteral("595 x 842"));
    EXPECT_EQ(testing::pdfPageSize(pdf, 2), QStringLiteral("842 x 595"));
}

TEST(TsiBrakeSheetPdf, six_locomotives_and_24_vehicles)
{
    const QByteArray pdf = TsiBrakeSheet::build(dataWith(6, 24), VeylDocFonts::set(), germanTsiTexts());
    ASSERT_EQ(testing::pdfPageCount(pdf), 4);
    const QStringList pages = testing::pdfText(pdf).split(u'\f');
    EXPECT_TRUE(pages[0].simplified().contains(QStringLiteral("Blatt 1 von 2")));
    EXPECT_TRUE(pages[1].simplified().contains(QStringLiteral("Blatt 2 von 2")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("91 80 6185 105-7")));
    for (const char* n : {"7", "8", "9", "10"})
        EXPECT_TRUE(pages[1].contains(QRegularExpression(QStringLiteral("\\n\\s*%1\\s").arg(QLatin1String(n))))) << n;
    // The first list page ends with the continuation note, whole.
    EXPECT_TRUE(pages[2].simplified().contains(QStringLiteral("Die Liste wird auf der nächsten Seite fortgesetzt")));
    EXPECT_FALSE(pages[2].contains(QStringLiteral("1267200")));
    EXPECT_TRUE(pages[3].contains(QStringLiteral("31 80 6651 123-4")));
    EXPECT_TRUE(pages[3].contains(QStringLiteral("1267200")));
    EXPECT_TRUE(pages[3].simplified().contains(QStringLiteral("Seite 2 / 2")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral(" - ")) || pages[2].contains(QStringLiteral("-\n")));
    const QString difference = testing::goldenDifference(testing::pdfText(pdf), QStringLiteral("pdf/tsi_6_24"));
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
    testing::renderScreens(pdf, QStringLiteral("tsi_6_24"));
}

TEST(TsiBrakeSheetPdf, six_country_columns_at_most)
{
    TsiBrakeSheetData data = dataWith(1, 1);
    data.countryCodes = {QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3"), QStringLiteral("C4"),
                         QStringLiteral("C5"), QStringLiteral("C6"), QStringLiteral("C7"), QStringLiteral("C8")};
    const QString first = testing::pdfText(TsiBrakeSheet::build(data, VeylDocFonts::set(), germanTsiTexts())).split(u'\f')[0];
    EXPECT_TRUE(first.contains(QStringLiteral("C6")));
    EXPECT_FALSE(first.contains(QStringLiteral("C7")));
}

TEST(TsiWagonListWorkbookTest, sheet_names_widths_and_row_values)
{
    TsiBrakeSheetTexts texts = germanTsiTexts();
    EXPECT_EQ(TsiWagonListWorkbook::sheetNameFor(texts), QStringLiteral("Internationale Wagenliste für G"));
    texts.wagonListTitle = QStringLiteral("International wagon list for freight trains");
    EXPECT_EQ(TsiWagonListWorkbook::sheetNameFor(texts), QStringLiteral("International wagon list for fr"));
    texts.wagonListTitle = QStringLiteral(" Liste: [kurz] ");
    EXPECT_EQ(TsiWagonListWorkbook::sheetNameFor(texts), QStringLiteral("Liste   kurz"));
    EXPECT_NEAR(TsiWagonListWorkbook::columnWidth(1), 21.7619, 1e-4);
    EXPECT_NEAR(TsiWagonListWorkbook::columnWidth(3), 5.3810, 1e-4);
    EXPECT_DOUBLE_EQ(TsiWagonListWorkbook::columnWidth(4), 11.0);
    TsiVehicleRow row;
    row.brakeWeightP = TsiBrakedWeight::cutOffWeight();
    row.exceptionalConsignment = true;
    const QStringList values = TsiWagonListWorkbook::rowValues(row);
    EXPECT_EQ(values[7], QStringLiteral("-"));
    EXPECT_EQ(values[8], QString());
    EXPECT_EQ(values[13], QString());
}

TEST(TsiWagonListWorkbookTest, sixty_vehicles_with_filter_frozen_head_and_quoted_print_titles)
{
    const QByteArray bytes = TsiWagonListWorkbook::build(dataWith(0, 60), germanTsiTexts());
    const testing::ReadWorkbook book = testing::readBack(bytes);
    ASSERT_EQ(book.sheets.size(), 1u);
    const testing::ReadSheet& sheet = book.sheets[0];
    EXPECT_EQ(sheet.name, QStringLiteral("Internationale Wagenliste für G"));
    EXPECT_EQ(sheet.autoFilter, QStringLiteral("A7:R67"));
    EXPECT_EQ(sheet.frozenAt, QStringLiteral("A8"));
    EXPECT_FALSE(sheet.gridlines);
    EXPECT_EQ(sheet.cell(QStringLiteral("B67"))->text, QStringLiteral("31 80 6651 159-4"));
    EXPECT_EQ(sheet.cell(QStringLiteral("A8"))->kind, testing::ReadCell::Kind::text);
    EXPECT_EQ(sheet.cell(QStringLiteral("H9"))->text, QStringLiteral("-"));
    EXPECT_EQ(sheet.cell(QStringLiteral("A2"))->text, QStringLiteral("Internationale Wagenliste für Güterzüge"));
    EXPECT_EQ(sheet.cell(QStringLiteral("H5"))->text, QStringLiteral("52."));
    EXPECT_TRUE(sheet.merges.contains(QStringLiteral("K6:M6")));
    EXPECT_EQ(book.definedNames.at(QStringLiteral("_xlnm.Print_Titles@Internationale Wagenliste für G")),
              QStringLiteral("'Internationale Wagenliste für G'!$5:$7"));
    EXPECT_TRUE(book.calcPr.contains(QStringLiteral("fullCalcOnLoad=1")));
}

TEST(TsiWagonListWorkbookTest, no_vehicles_no_filter_and_a_package_without_titles_unchanged)
{
    const testing::ReadWorkbook book = testing::readBack(TsiWagonListWorkbook::build(dataWith(0, 0), germanTsiTexts()));
    EXPECT_TRUE(book.sheets[0].autoFilter.isEmpty());
    EXPECT_TRUE(book.sheets[0].frozenAt.isEmpty());
    EXPECT_EQ(book.definedNames.count(QStringLiteral("_xlnm.Print_Titles@Internationale Wagenliste für G")), 1u);
    const QByteArray plain = writeZipParts({{QStringLiteral("xl/workbook.xml"), "<workbook/>"}});
    EXPECT_EQ(TsiWagonListWorkbook::printTitlesRepaired(plain, QStringLiteral("A")), plain);
    const QByteArray titled = writeZipParts({{QStringLiteral("xl/workbook.xml"),
                                              "<workbook><definedName name=\"_xlnm.Print_Titles\" localSheetId=\"0\">"
                                              "Bob's list!5:7</definedName></workbook>"}});
    const std::vector<ZipPart> parts = readZipParts(TsiWagonListWorkbook::printTitlesRepaired(titled, QStringLiteral("Bob's list")));
    EXPECT_TRUE(parts[0].bytes.contains("'Bob''s list'!$5:$7"));
}

} // namespace
} // namespace veyl::docs
