#include "document_file.h"
#include "sheet/excel/nxb_workbook.h"
#include "sheet/excel/wali_layout.h"
#include "sheet/excel/wali_workbook.h"
#include "sheet/tsi/tsi_wagon_list_workbook.h"
#include "../../page/pdf_read_back.h"

#include "rail/train.h"
#include "rail/train_calculator.h"
#include "sheet/excel/xlsx_workbook.h"
#include "sheet/excel/xlsx_writer.h"
#include "xlsx_read_back.h"

#include "office_program.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>

namespace veyl::docs {
namespace {

// A workbook whose wagon list holds one train, so that the formulas of every
// sheet have something to compute.
struct Train {
    const char* name;
    double length;       // J15, metres
    double weight;       // L15, tonnes
    double brakedP;      // M15
    double brakedG;      // N16, a second wagon in G
    double generalLocoWeight;  // H10 of the general brake sheet; < 0: none
    double generalLocoBraked;  // H11
};

std::unique_ptr<XlsxWorkbook> workbookFor(const Train& train)
{
    auto book = WaliLayout::emptyWorkbook();
    XlsxSheet& list = book->sheet(0);
    const struct { const char* cell; const char* text; } wagon[] = {
        {"B15", "31"}, {"C15", "80"}, {"D15", "6651"}, {"E15", "123"}, {"F15", "4"}, {"T15", "K"}};
    for (const auto& part : wagon)
        list.writeText(QString::fromLatin1(part.cell), QString::fromLatin1(part.text));
    list.writeNumber(QStringLiteral("H15"), 4);
    list.writeNumber(QStringLiteral("J15"), train.length);
    list.writeNumber(QStringLiteral("L15"), train.weight);
    list.writeNumber(QStringLiteral("M15"), train.brakedP);
    if (train.brakedG > 0)
        list.writeNumber(QStringLiteral("N16"), train.brakedG);
    if (train.generalLocoWeight >= 0) {
        XlsxSheet& general = book->sheet(3);
        general.writeNumber(QStringLiteral("H10"), train.generalLocoWeight);
        general.writeNumber(QStringLiteral("H11"), train.generalLocoBraked);
    }
    return book;
}

// The recalculated results: the office program converts each workbook into
// a new one, computing every formula on loading.
class LibreOffice : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_office.available())
            GTEST_SKIP() << veyl::testing::OfficeProgram::kMissing;
    }

    QString write(const QString& name, const XlsxWorkbook& book)
    {
        return XlsxWriter::save(book, m_folder.path(), name + QStringLiteral(".xlsx"));
    }

    // Converts all files in one start of the program (it is slow to start).
    void convert(const QStringList& files, const QString& format, const QString& folder)
    {
        ASSERT_TRUE(m_office.convert(files, format, folder)) << m_office.error().toStdString();
    }

    testing::ReadWorkbook converted(const QString& folder, const QString& name)
    {
        QFile file(folder + u'/' + name + QStringLiteral(".xlsx"));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("not converted: " + name.toStdString());
        return testing::readBack(file.readAll());
    }

    veyl::testing::OfficeProgram m_office;
    veyl::testing::TempFolder m_folder;
};

double number(const testing::ReadWorkbook& book, const char* sheet, const char* cell)
{
    const auto* found = book.sheet(QString::fromUtf8(sheet)).cell(QString::fromLatin1(cell));
    if (!found)
        return NAN;
    if (found->cachedNumber)
        return *found->cachedNumber;
    return found->kind == testing::ReadCell::Kind::number ? found->number : NAN;
}

QString text(const testing::ReadWorkbook& book, const char* sheet, const char* cell)
{
    const auto* found = book.sheet(QString::fromUtf8(sheet)).cell(QString::fromLatin1(cell));
    if (!found)
        return {};
    return found->cachedText.value_or(found->text);
}

constexpr const char* kList = "Wagenliste";
constexpr const char* kCustomer = "Bremszettel Lok-TARVEK";
constexpr const char* kGeneral = "Bremszettel allgemein";
constexpr const char* kProtocol = "WU Protokoll ";

TEST_F(LibreOffice, every_workbook_opens_and_gives_the_worked_results_when_recalculated)
{
    // The customer brake sheet: 700 t with 600 t braked in P, locomotive 1 of
    // 90 t with 100 t in P (the table's last, chosen at first), no second.
    // The general sheet: 1234 t braked over 1500 t with its locomotive cells.
    const Train trains[] = {
        {"tarvek_700t", 20, 700, 600, 0, 800, 634},
        {"heavy_900t", 20, 900, 600, 0, -1, 0},
        {"exactly_800t", 20, 800, 600, 0, -1, 0},
        {"above_800t", 20, 800.5, 600, 0, -1, 0},
        {"length_500m", 500, 700, 1000, 200, -1, 0},
        {"length_500_5m", 500.5, 700, 1000, 200, -1, 0},
        {"length_550m", 550, 700, 1000, 200, -1, 0},
        {"length_600m", 600, 700, 1000, 200, -1, 0},
        {"length_600_5m", 600.5, 700, 1000, 200, -1, 0},
    };
    QStringList files{write(QStringLiteral("leer"), *WaliLayout::emptyWorkbook())};
    for (const Train& train : trains) {
        auto book = workbookFor(train);
        if (QLatin1String(train.name) == QLatin1String("tarvek_700t")) {
            // A brake-test time counts in the other row only as a number.
            XlsxSheet& protocol = book->sheet(2);
            protocol.writeNumber(QStringLiteral("R17"), 0.5);
            protocol.writeText(QStringLiteral("R16"), QStringLiteral("10:00"));
        }
        files << write(QString::fromLatin1(train.name), *book);
    }
    {
        auto none = WaliLayout::emptyWorkbook();
        none->sheet(1).writeText(QStringLiteral("L7"), QStringLiteral("NEIN"));
        files << write(QStringLiteral("ohne_lok"), *none);
    }

    const QString pdfs = m_folder.file(QStringLiteral("pdf"));
    convert(files, QStringLiteral("pdf"), pdfs);
    for (const QString& file : files) {
        QFile pdf(pdfs + u'/' + QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << file.toStdString() << " was not converted";
        EXPECT_TRUE(pdf.read(5).startsWith("%PDF-")) << file.toStdString();
        // For looking at the pages: VEYL_SCREENS_DIR keeps a copy of each PDF.
        if (const QString screens = qEnvironmentVariable("VEYL_SCREENS_DIR"); !screens.isEmpty()) {
            QDir().mkpath(screens);
            const QString copy = screens + u'/' + QFileInfo(pdf.fileName()).fileName();
            QFile::remove(copy);
            QFile::copy(pdf.fileName(), copy);
        }
    }

    const QString results = m_folder.file(QStringLiteral("xlsx"));
    convert(files, QStringLiteral("xlsx:Calc MS Excel 2007 XML"), results);

    const auto empty = converted(results, QStringLiteral("leer"));
    EXPECT_EQ(text(empty, kGeneral, "L4"), QStringLiteral("0,00")) << "no weight: the division fails";
    EXPECT_EQ(number(empty, kGeneral, "F10"), 0);
    EXPECT_EQ(text(empty, kGeneral, "E2"), QString());
    EXPECT_EQ(number(empty, kCustomer, "H10"), 90) << "locomotive 1 starts as the table's last";
    EXPECT_EQ(number(empty, kList, "M69"), 0);
    EXPECT_EQ(text(empty, kProtocol, "P8"), QString()) << "an empty wagon list gives empty header fields";
    EXPECT_EQ(number(empty, kProtocol, "I68"), 0) << "the closing date refers to its source directly";
    EXPECT_EQ(number(empty, kProtocol, "AT16"), 0);

    const auto noLocomotive = converted(results, QStringLiteral("ohne_lok"));
    EXPECT_EQ(number(noLocomotive, kCustomer, "H10"), 0) << "\"NEIN\" as locomotive 1 counts nothing";
    EXPECT_EQ(number(noLocomotive, kCustomer, "H12"), 0);
    EXPECT_EQ(text(noLocomotive, kCustomer, "L4"), QStringLiteral("0,00"));

    const auto customer = converted(results, QStringLiteral("tarvek_700t"));
    EXPECT_EQ(number(customer, kCustomer, "I10"), 790);
    EXPECT_EQ(number(customer, kCustomer, "I11"), 700);
    EXPECT_NEAR(number(customer, kCustomer, "L4"), 88.6076, 1e-3);
    EXPECT_EQ(number(customer, kCustomer, "I14"), 88);
    EXPECT_EQ(text(customer, kCustomer, "F17"), QStringLiteral("31 80 6651 123-4"));
    EXPECT_NEAR(number(customer, kGeneral, "L4"), 82.2667, 1e-3);
    EXPECT_EQ(number(customer, kGeneral, "N4"), 82) << "cut off, never carried up";
    EXPECT_EQ(number(customer, kGeneral, "I14"), 82);
    EXPECT_EQ(number(customer, kGeneral, "F12"), 4);
    EXPECT_EQ(number(customer, kProtocol, "AT16"), 1) << "R17 holds a number";
    EXPECT_EQ(number(customer, kProtocol, "AT17"), 0) << "R16 holds a text";
    EXPECT_EQ(number(customer, kProtocol, "AI32"), 4);

    EXPECT_EQ(number(converted(results, QStringLiteral("heavy_900t")), kCustomer, "H11"), 52.5)
        << "above 800 t the locomotive counts with three quarters of its G braked weight";
    EXPECT_EQ(number(converted(results, QStringLiteral("exactly_800t")), kCustomer, "H11"), 100);
    EXPECT_EQ(number(converted(results, QStringLiteral("above_800t")), kCustomer, "H11"), 52.5);

    const struct { const char* name; double m69; double m70; } lengths[] = {
        {"length_500m", 0, 1000}, {"length_500_5m", -0.05, 950}, {"length_550m", -0.05, 950},
        {"length_600m", -0.05, 950}, {"length_600_5m", -0.1, 900},
    };
    for (const auto& row : lengths) {
        const auto book = converted(results, QString::fromLatin1(row.name));
        EXPECT_NEAR(number(book, kList, "M69"), row.m69, 1e-9) << row.name;
        EXPECT_NEAR(number(book, kList, "M70"), row.m70, 1e-9) << row.name;
        EXPECT_NEAR(number(book, kList, "N69"), -0.25, 1e-9) << row.name;
        EXPECT_NEAR(number(book, kList, "N70"), 150, 1e-9) << row.name;
        EXPECT_NEAR(number(book, kList, "R71"), row.m70 + 150, 1e-9) << row.name;
    }
}

rail::TrainPosition officeWagon(double length, double load)
{
    rail::TrainPosition p{rail::Wagon{*rail::WagonNumber::tryParseUnchecked(QStringLiteral("31806651123"))}};
    p.wagon.wagonClass = QStringLiteral("Sgns");
    p.wagon.axles = 4;
    p.wagon.lengthOverBuffers = length;
    p.wagon.tare = 20;
    p.wagon.brakeBlock = QStringLiteral("K");
    p.wagon.brakeData.automaticLoadBraking = true;
    p.wagon.brakeData.brakedWeightLoaded = 58;
    p.loadTonnes = load;
    return p;
}

TEST_F(LibreOffice, written_workbooks_recalculate_to_their_stored_results)
{
    // The customer workbook stores its key results; recalculated they must
    // come out the same, also above 700 m where the rulebook's factors apply.
    const struct {
        const char* name;
        int wagons;
        double length;
        rail::TimetableBrakePosition position;
    } trains[] = {{"kunde_550m", 10, 55, rail::TimetableBrakePosition::p},
                  {"kunde_750m", 15, 50, rail::TimetableBrakePosition::p},
                  {"kunde_750m_g", 15, 50, rail::TimetableBrakePosition::g}};
    QStringList files;
    std::map<QString, QByteArray> written;
    for (const auto& train : trains) {
        std::vector<rail::TrainPosition> positions(std::size_t(train.wagons), officeWagon(train.length, 40));
        const auto calculation = rail::TrainCalculator::ofPositions(positions, train.position);
        WaliHeader header;
        header.brakePosition = train.position == rail::TimetableBrakePosition::g ? QStringLiteral("G") : QStringLiteral("P");
        header.trainNumbers = {QStringLiteral("47110")};
        rail::Locomotive locomotive;
        locomotive.tare = 84;
        locomotive.brakedP = 120;
        locomotive.brakedG = 90;
        locomotive.axles = 4;
        const QByteArray bytes = WaliWorkbook::buildWagonList(calculation, header, locomotive, positions, false,
                                                              train.position)
                                     .bytes;
        written[QString::fromLatin1(train.name)] = bytes;
        files << saveDocumentFile(bytes, m_folder.path(), QString::fromLatin1(train.name) + QStringLiteral(".xlsx"));
    }
    {
        std::vector<rail::TrainPosition> positions(12, officeWagon(15, 30));
        const auto calculation = rail::TrainCalculator::ofPositions(positions, rail::TimetableBrakePosition::p);
        NxbHeader header;
        header.trainNumber = QStringLiteral("47110");
        files << saveDocumentFile(NxbWorkbook::build(calculation, header, positions, {}, false, false,
                                                     rail::TimetableBrakePosition::p)
                                      .bytes,
                                  m_folder.path(), QStringLiteral("nxb.xlsx"));
    }
    const QString pdfs = m_folder.file(QStringLiteral("pdf2"));
    convert(files, QStringLiteral("pdf"), pdfs);
    for (const QString& file : files) {
        QFile pdf(pdfs + u'/' + QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << file.toStdString();
        testing::renderScreens(pdf.readAll(), QStringLiteral("office_") + QFileInfo(file).completeBaseName());
    }
    const QString results = m_folder.file(QStringLiteral("xlsx2"));
    convert(files, QStringLiteral("xlsx:Calc MS Excel 2007 XML"), results);
    for (const auto& train : trains) {
        const QString name = QString::fromLatin1(train.name);
        const auto stored = testing::readBack(written[name]);
        const auto recalculated = converted(results, name);
        for (const auto& [sheet, cell] : {std::pair{kList, "M69"}, {kList, "N69"}, {kList, "M71"}, {kList, "R73"},
                                          {kGeneral, "I11"}, {kGeneral, "L4"}, {kGeneral, "I14"}, {kProtocol, "AI31"}})
            EXPECT_NEAR(number(recalculated, sheet, cell), number(stored, sheet, cell), 1e-6)
                << train.name << " " << sheet << "!" << cell;
        EXPECT_EQ(text(recalculated, kList, "R77"), text(stored, kList, "R77")) << train.name;
    }
}

} // namespace
} // namespace veyl::docs
