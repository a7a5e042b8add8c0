// A train list as the national wagon list PDF and the two customer
// workbooks: the sheet texts, the headers, the file names, and each document
// written once by the real writers and read back.
#include "features/train_list/train_list_paper.h"

#include "../../../../docs/tests/page/pdf_read_back.h"

#include "document_file.h"
#include "rail/train.h"
#include "rail/train_calculator.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "case_name.h"
#include "office_program.h"
#include "temp_folder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::train_list;

namespace train_list_paper_test {

using veyl::testing::PrintTo;

QString q(const char* text)
{
    return QString::fromUtf8(text);
}

rail::TrainListHeader header47110()
{
    rail::TrainListHeader header;
    header.trainNumber = q(" 47110 ");
    header.date = DateTime::local(2025, 3, 5);
    header.departure = q("Maschen Rbf");
    header.destination = q("Basel Bad Rbf");
    header.departureCode = q("AMAS");
    header.destinationCode = q("RBB");
    header.trainManager = q("Anna Berg");
    header.preparedBy = q("Jan Kaste");
    header.remarks = q("Probezug");
    return header;
}

// ---- texts ---------------------------------------------------------------------------

TEST(TrainListPaperTexts, the_thirty_eight_texts_come_in_order_from_the_catalogue)
{
    const docs::WagonListSheetTexts t = TrainListPaper::texts(veylGermanTexts());
    const QStringList inOrder = {
        t.sheetWagonList, t.sheetPageOf(2, 3), t.dateLabel, t.sheetPreparedBy, t.trainManager,
        t.timetableBrakePosition, t.trainNumber, t.departureStation, t.destinationStation, t.sheetSequence,
        t.sheetWagonNumber, t.wagonClass, t.axles, t.sheetAxlesEmpty, t.sheetAxlesLoaded, t.lengthOverBuffers,
        t.sheetGroupWeight, t.sheetLoad, t.sheetTotal, t.sheetGroupBrakedWeight, t.sheetGroupStation,
        t.sheetStationFrom, t.sheetStationTo, t.sheetOtherRid, t.sheetDamageCodes, t.sheetBrakeBlock,
        t.sheetHandbrake, t.sheetSumRaw, t.sheetSumAxles, t.sheetDeduction(q("25")), t.sheetAfterDeduction,
        t.sheetTotalBrakedWeight, t.trainLength, t.sheetAxleCount, t.remarkLabel, t.sheetDangerousGoods, t.sheetYes,
        t.sheetIncomplete(1)};
    const QStringList expected = {
        q("Wagenliste Güterverkehr"), q("Seite 2 von 3"), q("Datum"), q("Erstellt durch"), q("Zugführer"),
        q("Bremsstellung nach Fahrplan"), q("Zugnummer"), q("Abgangsbetriebsstelle"), q("Bestimmungsbahnhof"),
        q("Lfd."), q("Wagennummer\n1-2 3-4 6-7 8-11 12"), q("Gattung"), q("Achsen"), q("leer"), q("bel."),
        q("Länge über Puffer"), q("Gewicht [t]"), q("Ladung"), q("Gesamt"), q("Bremsgewicht [t]"), q("Bahnhof"),
        q("Versand"), q("Bestimmung"), q("Sonstiges/RID"), q("Schadcodes"), q("Sohle"), q("Fstb."),
        q("Gesamt (roh)"), q("Summe Achsen"), q("\u221225 %"), q("Nach Abzug"), q("Gesamtbremsgewicht (Mbr)"),
        q("Wagenzuglänge"), q("Anzahl der Achsen"), q("Bemerkungen"), q("Gefahrgut vorhanden"), q("Ja"),
        q("Ein Fahrzeug ist nicht vollständig erfasst — die Zahlen unten sind NICHT belastbar.")};
    ASSERT_EQ(inOrder.size(), 38);
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(inOrder[i], expected[i]) << "text " << i + 1;
    EXPECT_EQ(t.sheetIncomplete(3),
              q("3 Fahrzeuge sind nicht vollständig erfasst — die Zahlen unten sind NICHT belastbar."));
}

TEST(TrainListPaperTexts, the_functions_outlive_the_catalogue_they_were_made_from)
{
    docs::WagonListSheetTexts t;
    {
        const std::unique_ptr<VeylLocalizations> english = lookupVeylLocalizations(q("en"));
        t = TrainListPaper::texts(*english);
    }
    EXPECT_TRUE(t.sheetWagonNumber.startsWith(q("Wagon number\n")));
    EXPECT_FALSE(t.sheetPageOf(1, 2).isEmpty());
    EXPECT_TRUE(t.sheetPageOf(1, 2).contains(q("2")));
}

TEST(TrainListWorkbookTexts, omitted_wagons_name_the_fifty_three_rows)
{
    EXPECT_EQ(workbookOmittedMessage(veylGermanTexts(), 1),
              q("Ein Wagen passte nicht mehr auf das Blatt — die Vorlage fasst 53 Zeilen. Er fehlt in der Mappe."));
    EXPECT_EQ(workbookOmittedMessage(veylGermanTexts(), 4),
              q("4 Wagen passten nicht mehr auf das Blatt — die Vorlage fasst 53 Zeilen. Sie fehlen in der Mappe."));
}

// ---- file names ----------------------------------------------------------------------

struct NameCase {
    const char* name;
    std::optional<QString> trainNumber;
    std::optional<DateTime> date;
    const char* expected;
};

class TrainListFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(TrainListFileNames, number_and_date_joined_and_cleaned_for_every_document)
{
    rail::TrainListHeader header;
    header.trainNumber = GetParam().trainNumber;
    header.date = GetParam().date;
    EXPECT_EQ(TrainListPaper::fileNameFor(header), q(GetParam().expected));
    EXPECT_EQ(TrainListWorkbook::fileNameFor(header), q(GetParam().expected));
    EXPECT_EQ(TrainListWorkbook::nxbFileNameFor(header), q(GetParam().expected) + q("_nxb"));
}

const NameCase kNames[] = {
    {"number_and_date", q(" 47110 "), DateTime::local(2025, 3, 5), "Wagenliste_47110_20250305"},
    {"neither", std::nullopt, std::nullopt, "Wagenliste"},
    {"blank_number_no_date", q("   "), std::nullopt, "Wagenliste"},
    {"date_only", std::nullopt, DateTime::local(2026, 12, 1), "Wagenliste_20261201"},
    {"number_only", q("DGS 4711"), std::nullopt, "Wagenliste_DGS 4711"},
    {"reserved_characters", q("47/11:0*?\"<>|\\"), std::nullopt, "Wagenliste_47_11_0_______"},
    {"control_characters_and_dots", q("..\t4\x01" "7\n.."), std::nullopt, "Wagenliste____4_7___"},
};
INSTANTIATE_TEST_SUITE_P(Names, TrainListFileNames, ::testing::ValuesIn(kNames), veyl::testing::RowName());

// ---- headers -------------------------------------------------------------------------

TEST(TrainListPaperHeader, every_field_of_the_national_sheet)
{
    rail::TrainListHeader header = header47110();
    const docs::WagonListSheetHeader h =
        TrainListPaper::header(header, rail::TimetableBrakePosition::g, QDateTime(QDate(2025, 3, 5), QTime(7, 4)));
    EXPECT_TRUE(h.sections.empty());
    EXPECT_EQ(h.date, q("05.03.2025"));
    EXPECT_EQ(h.trainNumber, q(" 47110 "));
    EXPECT_EQ(h.departure, q("Maschen Rbf"));
    EXPECT_EQ(h.destination, q("Basel Bad Rbf"));
    EXPECT_EQ(h.departureCode, q("AMAS"));
    EXPECT_EQ(h.destinationCode, q("RBB"));
    EXPECT_EQ(h.trainManager, q("Anna Berg"));
    EXPECT_EQ(h.preparedBy, q("Jan Kaste"));
    EXPECT_EQ(h.brakePosition, q("G"));
    EXPECT_EQ(h.remark, q("Probezug"));
    EXPECT_EQ(h.dangerousGoods, std::nullopt) << "no declaration: the sheet decides from the positions";
    EXPECT_EQ(h.printedAt, q("05.03.2025 07:04"));

    header.departure = q("  ");
    header.destination.reset();
    header.dangerousGoods = q("UN 1203");
    const docs::WagonListSheetHeader kurz =
        TrainListPaper::header(header, rail::TimetableBrakePosition::p, QDateTime(QDate(2025, 3, 5), QTime(7, 4)));
    EXPECT_EQ(kurz.departure, q("AMAS")) << "a blank long name gives way to the short code";
    EXPECT_EQ(kurz.departureCode, q("AMAS"));
    EXPECT_EQ(kurz.destination, q("RBB"));
    EXPECT_EQ(kurz.brakePosition, q("P"));
    EXPECT_EQ(kurz.dangerousGoods, std::optional<bool>(true));

    header.dangerousGoods = q("   ");
    EXPECT_EQ(TrainListPaper::header(header, rail::TimetableBrakePosition::p, {}).dangerousGoods, std::nullopt)
        << "never no";

    const docs::WagonListSheetHeader leer =
        TrainListPaper::header(rail::TrainListHeader{}, rail::TimetableBrakePosition::p, {});
    EXPECT_EQ(leer.date, QString());
    EXPECT_EQ(leer.trainNumber, QString());
    EXPECT_EQ(leer.departure, QString());
    EXPECT_EQ(leer.printedAt, QString());
}

TEST(TrainListWorkbookHeader, first_customer_lists_and_default_stations)
{
    rail::TrainListHeader header = header47110();
    const docs::WaliHeader h = TrainListWorkbook::header(header, rail::TimetableBrakePosition::g);
    EXPECT_EQ(h.date, q("05.03.2025"));
    EXPECT_EQ(h.trainNumbers, QStringList{q(" 47110 ")});
    EXPECT_EQ(h.trainDrivers, QStringList{q("Anna Berg")});
    EXPECT_EQ(h.departurePoints, QStringList{q("Maschen Rbf")});
    EXPECT_EQ(h.preparedBy, q("Jan Kaste"));
    EXPECT_EQ(h.brakePosition, q("G"));
    EXPECT_EQ(h.defaultFrom, q("AMAS")) << "the short code first";
    EXPECT_EQ(h.defaultTo, q("RBB"));

    header.trainNumber = QString();
    header.trainManager.reset();
    header.departure.reset();
    header.departureCode = q(" ");
    header.destinationCode.reset();
    const docs::WaliHeader ohne = TrainListWorkbook::header(header, rail::TimetableBrakePosition::p);
    EXPECT_EQ(ohne.trainNumbers, QStringList{QString()}) << "an empty train number is still one";
    EXPECT_TRUE(ohne.trainDrivers.isEmpty());
    EXPECT_TRUE(ohne.departurePoints.isEmpty());
    EXPECT_EQ(ohne.defaultFrom, QString());
    EXPECT_EQ(ohne.defaultTo, q("Basel Bad Rbf")) << "without short code the long name";
    EXPECT_EQ(ohne.brakePosition, q("P"));

    EXPECT_TRUE(TrainListWorkbook::header(rail::TrainListHeader{}, rail::TimetableBrakePosition::p).trainNumbers.isEmpty());
}

TEST(TrainListWorkbookHeader, second_customer_train_fields_and_the_given_names)
{
    docs::NxbHeader names;
    names.trainNumber = q("nicht übernommen");
    names.preparedBy = q("Kaste");
    names.trainDriver = q("Berg");
    names.wagonInspector = q("Lind");
    names.wagonExaminer = q("Ost");
    rail::TrainListHeader header = header47110();
    header.departure = q(" ");
    const docs::NxbHeader h = TrainListWorkbook::nxbHeader(header, names);
    EXPECT_EQ(h.trainNumber, q(" 47110 "));
    EXPECT_EQ(h.date, q("05.03.2025"));
    EXPECT_EQ(h.departure, q(" "));
    EXPECT_EQ(h.destination, q("Basel Bad Rbf"));
    EXPECT_EQ(h.departureShort, q("AMAS"));
    EXPECT_EQ(h.destinationShort, q("RBB"));
    EXPECT_EQ(h.preparedBy, q("Kaste"));
    EXPECT_EQ(h.trainDriver, q("Berg"));
    EXPECT_EQ(h.wagonInspector, q("Lind"));
    EXPECT_EQ(h.wagonExaminer, q("Ost"));

    const docs::NxbHeader leer = TrainListWorkbook::nxbHeader(rail::TrainListHeader{}, {});
    EXPECT_EQ(leer.trainNumber, QString());
    EXPECT_EQ(leer.date, QString());
    EXPECT_EQ(leer.departureShort, QString());
}

// ---- the documents, written by the real writers ---------------------------------------

const char* const kNumbers[] = {"31806652007", "33804955102", "37804721005", "31804350123"};

rail::TrainPosition wagonAt(int i)
{
    rail::Wagon wagon{*rail::WagonNumber::tryParseUnchecked(q(kNumbers[i % 4]))};
    wagon.wagonClass = q("Sgns");
    wagon.axles = 4;
    wagon.lengthOverBuffers = 19.74;
    wagon.tare = 20.5;
    wagon.controlValves = 1;
    wagon.brakeBlock = q("K");
    wagon.handbrake = q("ja");
    wagon.handbrakeForce = 25;
    wagon.brakeData.automaticLoadBraking = true;
    wagon.brakeData.brakedWeightLoaded = 58;
    rail::TrainPosition position{wagon};
    position.loadTonnes = 30.4;
    position.departureCode = q("AMAS");
    position.destinationCode = q("RBB");
    return position;
}

std::vector<rail::TrainPosition> trainOf(int wagons)
{
    std::vector<rail::TrainPosition> positions;
    for (int i = 0; i < wagons; ++i)
        positions.push_back(wagonAt(i));
    return positions;
}

TEST(TrainListPaperDocument, the_national_pdf_reads_back_with_the_train_and_its_dangerous_goods)
{
    std::vector<rail::TrainPosition> positions = trainOf(3);
    positions[1].otherRid = q("UN 1203 Benzin");
    positions[2].wagon.tare.reset();  // incomplete
    const rail::TrainCalculation calculation =
        rail::TrainCalculator::ofPositions(positions, rail::TimetableBrakePosition::p);
    docs::VeylDocIssuer issuer;
    issuer.name = q("Muster Logistik GmbH");
    issuer.line = q("Hafenstraße 1 · 20457 Hamburg");
    const QByteArray pdf = TrainListPaper::build(calculation, header47110(), issuer,
                                                 QDateTime(QDate(2025, 3, 5), QTime(7, 4)),
                                                 docs::WagonListSheetOptions{.landscape = true}, positions,
                                                 veylGermanTexts(), rail::TimetableBrakePosition::p);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    veyl::testing::TempFolder folder;
    const QString path = docs::saveDocumentFile(pdf, folder.path(),
                                                TrainListPaper::fileNameFor(header47110()) + q(".pdf"));
    EXPECT_EQ(QFileInfo(path).fileName(), q("Wagenliste_47110_20250305.pdf"));

    const QString text = docs::testing::pdfText(pdf);
    for (const char* expected : {"Wagenliste Güterverkehr", "47110", "05.03.2025", "Maschen Rbf", "AMAS",
                                 "Anna Berg", "Jan Kaste", "Probezug", "Gefahrgut vorhanden", "Seite 1 von 1",
                                 "31 80 6652 007-9", "UN 1203 Benzin", "Muster Logistik GmbH",
                                 "Ein Fahrzeug ist nicht vollständig erfasst"})
        EXPECT_TRUE(text.contains(q(expected))) << expected << "\n" << text.toStdString();
    EXPECT_EQ(docs::testing::pdfPageSize(pdf), q("842 x 595")) << "landscape";
    EXPECT_GE(docs::testing::renderScreens(pdf, q("train_list_national_pdf")), 1);
}

// The workbooks open in the office program: each converted to PDF in one
// start of it, read back and its first page rendered.
TEST(TrainListPaperDocument, both_customer_workbooks_open_in_the_office_program_and_count_what_did_not_fit)
{
    const std::vector<rail::TrainPosition> tarvekTrain = trainOf(54);
    const auto tarvekCalculation = rail::TrainCalculator::ofPositions(tarvekTrain, rail::TimetableBrakePosition::p);
    rail::Locomotive lok;
    lok.tare = 84;
    lok.brakedP = 90;
    lok.brakedG = 68;
    lok.axles = 4;
    lok.lengthOverBuffers = 18.9;
    const docs::WaliWorkbookResult tarvek = TrainListWorkbook::build(
        tarvekCalculation, header47110(), lok, tarvekTrain, false, rail::TimetableBrakePosition::p);
    EXPECT_EQ(tarvek.wagonsNotEntered, 1) << "the form holds 53 wagons";
    EXPECT_EQ(tarvek.damagedWagonsNotEntered, 0);

    const std::vector<rail::TrainPosition> nxbTrain = trainOf(56);
    const auto nxbCalculation = rail::TrainCalculator::ofPositions(nxbTrain, rail::TimetableBrakePosition::p);
    docs::NxbHeader names;
    names.preparedBy = q("Kaste");
    names.trainDriver = q("Berg");
    docs::NxbPreparationProtocol protocol;
    protocol.track = q("12");
    const docs::NxbWorkbookResult nxb = TrainListWorkbook::buildNxb(nxbCalculation, names, header47110(), nxbTrain,
                                                                    protocol, true, false,
                                                                    rail::TimetableBrakePosition::p);
    EXPECT_EQ(nxb.notEntered, 1) << "the form holds 55 wagons";

    veyl::testing::OfficeProgram office;
    if (!office.available())
        GTEST_SKIP() << veyl::testing::OfficeProgram::kMissing;
    veyl::testing::TempFolder folder;
    const QStringList files{
        docs::saveDocumentFile(tarvek.bytes, folder.path(), TrainListWorkbook::fileNameFor(header47110()) + q(".xlsx")),
        docs::saveDocumentFile(nxb.bytes, folder.path(), TrainListWorkbook::nxbFileNameFor(header47110()) + q(".xlsx"))};
    EXPECT_EQ(QFileInfo(files[0]).fileName(), q("Wagenliste_47110_20250305.xlsx"));
    EXPECT_EQ(QFileInfo(files[1]).fileName(), q("Wagenliste_47110_20250305_nxb.xlsx"));

    const QString out = folder.file(q("pdf"));
    ASSERT_TRUE(office.convert(files, q("pdf"), out)) << office.error().toStdString();

    const struct {
        const char* base;
        const char* screen;
        std::vector<const char*> texts;
    } documents[] = {
        {"Wagenliste_47110_20250305", "train_list_tarvek_workbook", {"47110", "05.03.2025", "Anna Berg", "Jan Kaste"}},
        {"Wagenliste_47110_20250305_nxb", "train_list_nxb_workbook", {"47110", "05.03.2025", "Kaste", "Berg", "AMAS"}},
    };
    for (const auto& document : documents) {
        QFile converted(out + u'/' + q(document.base) + q(".pdf"));
        ASSERT_TRUE(converted.open(QIODevice::ReadOnly)) << document.base << " did not open";
        const QByteArray pdf = converted.readAll();
        ASSERT_TRUE(pdf.startsWith("%PDF-")) << document.base;
        const QString text = docs::testing::pdfText(pdf);
        for (const char* expected : document.texts)
            EXPECT_TRUE(text.contains(q(expected))) << document.base << ": " << expected;
        EXPECT_GE(docs::testing::renderScreens(pdf, q(document.screen)), 1);
    }
}

} // namespace train_list_paper_test
