#include "asset/doc_assets.h"
#include "sheet/excel/braked_weight_deviation.h"
#include "sheet/excel/wali_cached_values.h"
#include "sheet/excel/wali_fillers.h"
#include "sheet/excel/wali_layout.h"
#include "sheet/excel/wali_repair.h"
#include "sheet/excel/wali_workbook.h"
#include "sheet/excel/xlsx_workbook.h"
#include "sheet/excel/xlsx_writer.h"
#include "sheet/excel/zip_parts.h"
#include "xlsx_read_back.h"

#include "errors/errors.h"
#include "rail/train.h"
#include "rail/train_calculator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veyl::docs {
namespace {

using rail::TrainPosition;

struct WagonSpec {
    const char* number = "31806651123";
    double length = 15;
    double tare = 20;
    double load = 0;
    double highestBraked = 60; // automatic load braking up to this
    std::optional<int> axles = 4;
    const char* block = "K";
    std::optional<rail::VehicleBrakePosition> position;
    bool cutOff = false;
};

TrainPosition positionOf(const WagonSpec& spec)
{
    TrainPosition position{rail::Wagon{*rail::WagonNumber::tryParseUnchecked(QString::fromLatin1(spec.number))}};
    position.wagon.lengthOverBuffers = spec.length;
    position.wagon.tare = spec.tare;
    position.wagon.axles = spec.axles;
    position.wagon.wagonClass = QStringLiteral("Sgns");
    position.wagon.brakeBlock = QString::fromLatin1(spec.block);
    position.wagon.brakeData.automaticLoadBraking = true;
    position.wagon.brakeData.brakedWeightLoaded = spec.highestBraked;
    position.loadTonnes = spec.load;
    position.brakePosition = spec.position;
    position.isBrakeCutOff = spec.cutOff;
    return position;
}

std::vector<TrainPosition> train(int wagons, WagonSpec spec = {})
{
    std::vector<TrainPosition> positions;
    for (int i = 0; i < wagons; ++i)
        positions.push_back(positionOf(spec));
    return positions;
}

WaliHeader header()
{
    WaliHeader h;
    h.date = QStringLiteral("17.12.2026");
    h.trainNumbers = {QStringLiteral("4711"), QStringLiteral("4712"), QStringLiteral("4713"), QStringLiteral("4714"),
                      QStringLiteral("4715")};
    h.trainDrivers = {QStringLiteral("Anna Berg")};
    h.departurePoints = {QStringLiteral("AH")};
    h.preparedBy = QStringLiteral("Jan Kaste");
    h.brakePosition = QStringLiteral("P");
    h.defaultFrom = QStringLiteral("AH");
    h.defaultTo = QStringLiteral("MA");
    return h;
}

WaliWorkbookResult build(const std::vector<TrainPosition>& positions, const WaliWorkbookOptions& options = {},
                         rail::Locomotive locomotive = {})
{
    const auto calculation = rail::TrainCalculator::ofPositions(positions, rail::TimetableBrakePosition::p);
    return WaliWorkbook::buildWagonList(calculation, header(), locomotive, positions, false,
                                        rail::TimetableBrakePosition::p, options);
}

QString textOf(const testing::ReadSheet& sheet, const char* cell)
{
    const testing::ReadCell* c = sheet.cell(QString::fromLatin1(cell));
    return c ? c->text : QString();
}

// --- The frame -------------------------------------------------------------------

TEST(WaliWorkbook, the_saved_frame_has_its_five_sheets_print_areas_and_pictures)
{
    const WaliWorkbookResult result = build(train(3));
    const testing::ReadWorkbook book = testing::readBack(result.bytes);
    ASSERT_EQ(book.sheets.size(), 5u);
    const QStringList names = WaliLayout::sheetNames();
    const char* tabs[] = {"#FF99CC", "#339966", "#E36C0A", "#77933C", ""};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(book.sheets[i].name, names[i]);
        EXPECT_EQ(book.sheets[i].tabColor, QString::fromLatin1(tabs[i])) << i;
    }
    EXPECT_EQ(names[2], QStringLiteral("WU Protokoll "));
    // The writer quotes a sheet name only where it must; both forms name the same block.
    EXPECT_EQ(book.definedNames.at(QStringLiteral("_xlnm.Print_Area@Wagenliste")),
              QStringLiteral("Wagenliste!$A$1:$U$80"));
    EXPECT_EQ(book.definedNames.at(QStringLiteral("_xlnm.Print_Area@WU Protokoll ")),
              QStringLiteral("'WU Protokoll '!$A$1:$AR$73"));
    EXPECT_EQ(book.definedNames.at(QStringLiteral("_xlnm.Print_Area@Bremszettel Lok-TARVEK")),
              QStringLiteral("'Bremszettel Lok-TARVEK'!$A$1:$I$43"));
    EXPECT_EQ(book.definedNames.at(QStringLiteral("_xlnm.Print_Area@Bremszettel allgemein")),
              QStringLiteral("'Bremszettel allgemein'!$A$1:$I$43"));
    EXPECT_EQ(book.definedNames.count(QStringLiteral("_xlnm.Print_Area@Lok-Daten")), 0u);
    EXPECT_EQ(book.sheet(QStringLiteral("Wagenliste")).cell(QStringLiteral("AD15"))->formula,
              QStringLiteral("COUNTA(B15:B67)"));
    // Logo and icons; the brake sheets also carry the two strike-through lines.
    const int pictures[] = {4, 6, 1, 5, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(book.sheets[i].pictures, pictures[i]) << i;
    EXPECT_TRUE(book.calcPr.contains(QStringLiteral("fullCalcOnLoad=1"))) << book.calcPr.toStdString();
    EXPECT_TRUE(book.sheets[0].pageSetup.contains(QStringLiteral("fitToHeight=\"1\"")) ||
                !book.sheets[0].pageSetup.isEmpty());
}

TEST(WaliWorkbook, wagons_beyond_the_53_rows_are_counted_not_written)
{
    const struct {
        int wagons;
        int notEntered;
    } cases[] = {{53, 0}, {54, 1}, {60, 7}, {0, 0}};
    for (const auto& c : cases) {
        std::vector<TrainPosition> positions = train(c.wagons);
        if (c.wagons == 54)
            positions.back().wagon.number = *rail::WagonNumber::tryParseUnchecked(QStringLiteral("33809999888"));
        const WaliWorkbookResult result = build(positions);
        EXPECT_EQ(result.wagonsNotEntered, c.notEntered) << c.wagons;
        if (c.wagons == 54) {
            const testing::ReadWorkbook book = testing::readBack(result.bytes);
            const testing::ReadSheet& list = book.sheet(QStringLiteral("Wagenliste"));
            for (const auto& [at, cell] : list.cells)
                EXPECT_NE(cell.text, QStringLiteral("9999")) << at.first << "/" << at.second;
        }
    }
}

TEST(WaliWorkbook, required_arguments_only_give_an_empty_protocol_and_both_strike_lines)
{
    const WaliWorkbookResult result = build(train(2));
    EXPECT_EQ(result.damagedWagonsNotEntered, 0);
    const std::vector<ZipPart> parts = readZipParts(result.bytes);
    int drawingsWithBoth = 0;
    for (const ZipPart& part : parts) {
        if (part.name.startsWith(QLatin1String("xl/drawings/drawing")) &&
            part.bytes.contains("Streichung Reisezugangaben") && part.bytes.contains("Streichung Gefahrgut ja"))
            ++drawingsWithBoth;
    }
    EXPECT_EQ(drawingsWithBoth, 2);
    const testing::ReadWorkbook book = testing::readBack(result.bytes);
    const testing::ReadSheet& protocol = book.sheet(QStringLiteral("WU Protokoll "));
    EXPECT_EQ(textOf(protocol, "B16"), QString());
    EXPECT_EQ(textOf(protocol, "AJ69"), QString());
}

TEST(WaliWorkbook, a_missing_picture_fails_the_call)
{
    struct Restore {
        ~Restore() { DocAssets::setReader({}); }
    } restore;
    DocAssets::setReader([](const QString& key) -> QByteArray {
        throw StateError(QStringLiteral("Datei der Anwendung fehlt: ") + key);
    });
    EXPECT_THROW(build(train(1)), StateError);
}

// --- Wagon list filling --------------------------------------------------------------

class WaliWagonListFill : public ::testing::Test {
protected:
    std::unique_ptr<XlsxWorkbook> book = WaliLayout::emptyWorkbook();
    XlsxSheet& list() { return book->sheet(0); }
    QString text(const char* cell) const
    {
        const XlsxCell* c = book->sheet(0).cell(QString::fromLatin1(cell));
        return c && c->kind == XlsxCell::Kind::text ? c->text : QString();
    }
    std::optional<double> number(const char* cell) const
    {
        const XlsxCell* c = book->sheet(0).cell(QString::fromLatin1(cell));
        return c && c->kind == XlsxCell::Kind::number ? std::optional<double>(c->number) : std::nullopt;
    }
    WaliFillResult fill(const std::vector<TrainPosition>& positions, bool roundLoad = false, bool roundTotal = false,
                        bool shortClass = false)
    {
        const auto calculation = rail::TrainCalculator::ofPositions(positions, rail::TimetableBrakePosition::p);
        return WaliWagonList::fill(list(), calculation, header(), positions, roundLoad, roundTotal, shortClass);
    }
};

TEST_F(WaliWagonListFill, header_block_takes_four_entries_of_each_list)
{
    fill({});
    EXPECT_EQ(text("I2"), QStringLiteral("17.12.2026"));
    EXPECT_EQ(text("A9"), QStringLiteral("4714"));
    EXPECT_EQ(text("A10"), QString()); // the fifth train number is not written
    EXPECT_EQ(text("M6"), QStringLiteral("Anna Berg"));
    EXPECT_EQ(text("O6"), QStringLiteral("AH"));
    EXPECT_EQ(text("R69"), QStringLiteral("P"));
    EXPECT_EQ(text("I75"), QStringLiteral("Jan Kaste"));
    EXPECT_TRUE(list().cell(QStringLiteral("R77"))->formula.startsWith(QStringLiteral("=IF(COUNTA($B$15:$B$67)=0")));
}

TEST_F(WaliWagonListFill, rows_carry_number_parts_axles_weights_and_stations)
{
    WagonSpec loaded;
    loaded.load = 40;
    WagonSpec empty;
    WagonSpec inG;
    inG.position = rail::VehicleBrakePosition::g;
    WagonSpec cutOff;
    cutOff.cutOff = true;
    std::vector<TrainPosition> positions{positionOf(loaded), positionOf(empty), positionOf(inG), positionOf(cutOff)};
    positions[1].departureCode = QStringLiteral("HH");
    positions[1].destinationCode = QStringLiteral("  ");
    fill(positions);
    EXPECT_EQ(number("A15"), 1);
    EXPECT_EQ(text("B15"), QStringLiteral("31"));
    EXPECT_EQ(text("E15"), QStringLiteral("123"));
    EXPECT_FALSE(text("F15").isEmpty()); // the check digit, as text
    EXPECT_EQ(number("F15"), std::nullopt);
    EXPECT_EQ(number("H15"), 4);         // loaded: axles under "beladen"
    EXPECT_EQ(number("K15"), 40);
    EXPECT_EQ(number("L15"), 60);
    EXPECT_EQ(number("M15"), 60);
    EXPECT_EQ(number("I16"), 4);         // empty: axles under "leer", no load
    EXPECT_EQ(number("K16"), std::nullopt);
    EXPECT_EQ(number("N17"), 20);        // braked in G
    EXPECT_EQ(number("M17"), std::nullopt);
    EXPECT_EQ(number("M18"), std::nullopt); // brake cut off
    EXPECT_EQ(number("N18"), std::nullopt);
    EXPECT_EQ(text("O15"), QStringLiteral("AH")); // the header's default
    EXPECT_EQ(text("O16"), QStringLiteral("HH"));
    EXPECT_EQ(text("P16"), QString());             // blank own code: no fallback
    EXPECT_EQ(text("G15"), QStringLiteral("Sgns"));
    EXPECT_EQ(text("T15"), QStringLiteral("K"));
}

TEST_F(WaliWagonListFill, short_class_and_whole_tonne_formats)
{
    fill(train(1), true, true, true);
    EXPECT_EQ(text("G15"), QStringLiteral("S"));
    EXPECT_EQ(list().cell(QStringLiteral("R70"))->format.numberFormat, QStringLiteral("0;[Red]0"));
    EXPECT_EQ(list().cell(QStringLiteral("L68"))->format.numberFormat, QStringLiteral("0;[Red]0"));
    EXPECT_EQ(list().cell(QStringLiteral("K15"))->format.numberFormat, QStringLiteral("0;[Red]0"));
    auto other = WaliLayout::emptyWorkbook();
    EXPECT_EQ(list().cell(QStringLiteral("M70"))->format.numberFormat,
              other->sheet(0).cell(QStringLiteral("M70"))->format.numberFormat);
}

// --- Protocol and brake sheet ------------------------------------------------------------

TEST(WaliWuProtocolFill, the_empty_protocol_writes_nothing)
{
    auto book = WaliLayout::emptyWorkbook();
    const QByteArray before = XlsxWriter::toBytes(*book);
    EXPECT_EQ(WaliWuProtocolSheet::fill(book->sheet(2), {}), 0);
    const auto cells = book->sheet(2).cells();
    EXPECT_EQ(testing::dumpSheet(testing::readBack(XlsxWriter::toBytes(*book)), QStringLiteral("WU Protokoll ")),
              testing::dumpSheet(testing::readBack(before), QStringLiteral("WU Protokoll ")));
    EXPECT_TRUE(WaliWuProtocol{}.isEmpty());
}

TEST(WaliWuProtocolFill, entries_go_to_their_boxes)
{
    auto book = WaliLayout::emptyWorkbook();
    XlsxSheet& sheet = book->sheet(2);
    WaliWuProtocol protocol;
    protocol.timeFrom = QStringLiteral(" 06:00 ");
    protocol.checks[WaliProtocolCheck::tailSignal] = false;
    protocol.checks[WaliProtocolCheck::brakeSheetPrepared] = true;
    protocol.additionalWork = QStringLiteral("eins\nzwei\ndrei");
    protocol.brakeTestTime = QStringLiteral("07:10");
    protocol.activityLevel = WaliActivityLevel::wp3;
    protocol.fullBrakeTestDone = true;
    for (int i = 0; i < 7; ++i) {
        WaliDamagedWagon wagon;
        wagon.number = QStringLiteral("Wagen %1").arg(i + 1);
        wagon.labels = {WaliDamageLabel::red};
        wagon.labelsPresent = i == 0;
        protocol.damagedWagons.push_back(wagon);
    }
    EXPECT_EQ(WaliWuProtocolSheet::fill(sheet, protocol), 2);
    auto text = [&](const char* cell) {
        const XlsxCell* c = sheet.cell(QString::fromLatin1(cell));
        return c && c->kind == XlsxCell::Kind::text ? c->text : QString();
    };
    EXPECT_EQ(text("P10"), QStringLiteral("06:00"));
    EXPECT_EQ(text("Q21"), QStringLiteral("X"));
    EXPECT_EQ(text("N21"), QString());
    EXPECT_EQ(text("AI14"), QStringLiteral("X"));
    EXPECT_EQ(text("N14"), QString()); // unanswered
    EXPECT_EQ(text("Q14"), QString());
    EXPECT_EQ(text("B35"), QStringLiteral("eins"));
    EXPECT_EQ(text("B36"), QStringLiteral("zwei drei"));
    EXPECT_EQ(text("R16"), QString()); // a time without a brake test is not written
    EXPECT_EQ(text("R17"), QString());
    EXPECT_EQ(text("AL68"), QStringLiteral("X"));
    EXPECT_EQ(text("AJ69"), QStringLiteral("X"));
    EXPECT_EQ(text("B45"), QStringLiteral("Wagen 5"));
    EXPECT_EQ(text("AH41"), QStringLiteral("X")); // present red label
    EXPECT_EQ(text("Z41"), QString());
    EXPECT_EQ(text("Z42"), QStringLiteral("X")); // applied red label
}

TEST(WaliBrakeSheetFill, locomotive_cells_and_the_braked_weight_rule)
{
    auto book = WaliLayout::emptyWorkbook();
    EXPECT_TRUE(WaliBrakeSheet::fill(*book, {}, rail::TimetableBrakePosition::p, 300, 500).isEmpty());
    rail::Locomotive onlyP;
    onlyP.tare = 84;
    onlyP.brakedP = 120;
    onlyP.axles = 4;
    // Above 800 t the G value counts, and this locomotive has none.
    EXPECT_EQ(WaliBrakeSheet::fill(*book, onlyP, rail::TimetableBrakePosition::p, 300, 900).cellsWritten, 2);
    const XlsxSheet& sheet = book->sheet(3);
    EXPECT_EQ(sheet.cell(QStringLiteral("H10"))->number, 84);
    EXPECT_EQ(sheet.cell(QStringLiteral("H12"))->number, 4);
    const XlsxCell* h11 = sheet.cell(QStringLiteral("H11"));
    EXPECT_TRUE(!h11 || h11->kind != XlsxCell::Kind::number);
    auto other = WaliLayout::emptyWorkbook();
    other->sheet(3).writeFormula(QStringLiteral("H10"), QStringLiteral("=1+1"));
    EXPECT_EQ(WaliBrakeSheet::fill(*other, onlyP, rail::TimetableBrakePosition::p, 550, 500).cellsWritten, 2);
    EXPECT_EQ(other->sheet(3).cell(QStringLiteral("H10"))->formula, QStringLiteral("=1+1"));
    EXPECT_EQ(other->sheet(3).cell(QStringLiteral("H11"))->number, 114); // 120 x 0.95, whole tonnes down
}

// --- Cached results --------------------------------------------------------------------------

struct ListRow {
    double length, weight, brakedP, brakedG;
    const char* block;
    double axlesLoaded, axlesEmpty;
};

WaliCachedValues cachedFor(const std::vector<ListRow>& rows, const char* position, double locoWeight = -1,
                           double locoBraked = 0)
{
    auto book = WaliLayout::emptyWorkbook();
    XlsxSheet& list = book->sheet(0);
    list.writeText(QStringLiteral("R69"), QString::fromLatin1(position));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = 15 + int(i);
        const auto cell = [r](const char* column) { return QLatin1String(column) + QString::number(r); };
        list.writeText(cell("B"), QStringLiteral("31"));
        list.writeText(cell("C"), QStringLiteral("80"));
        list.writeText(cell("D"), QStringLiteral("6651"));
        list.writeText(cell("E"), QStringLiteral("12%1").arg(i));
        list.writeText(cell("F"), QStringLiteral("4"));
        list.writeNumber(cell("J"), rows[i].length);
        list.writeNumber(cell("L"), rows[i].weight);
        if (rows[i].brakedP > 0)
            list.writeNumber(cell("M"), rows[i].brakedP);
        if (rows[i].brakedG > 0)
            list.writeNumber(cell("N"), rows[i].brakedG);
        if (rows[i].axlesLoaded > 0)
            list.writeNumber(cell("H"), rows[i].axlesLoaded);
        if (rows[i].axlesEmpty > 0)
            list.writeNumber(cell("I"), rows[i].axlesEmpty);
        list.writeText(cell("T"), QString::fromLatin1(rows[i].block));
    }
    if (locoWeight >= 0) {
        book->sheet(3).writeNumber(QStringLiteral("H10"), locoWeight);
        book->sheet(3).writeNumber(QStringLiteral("H11"), locoBraked);
    }
    return WaliCachedValues::fromSheets(book->sheet(3), list);
}

double cached(const WaliCachedValues& values, int sheet, const char* cell)
{
    const auto* cells = values.sheet(sheet);
    const auto found = cells->find(QString::fromLatin1(cell));
    if (found == cells->end())
        return NAN;
    return std::get<double>(found->second.value);
}

TEST(WaliCachedValuesTest, the_550_m_train_in_p_loses_5_and_25_percent)
{
    const auto values = cachedFor({{300, 600, 1000, 0, "K", 4, 0}, {250, 400, 0, 200, "ll", 0, 4}}, "P");
    EXPECT_DOUBLE_EQ(cached(values, 1, "M69"), -0.05);
    EXPECT_DOUBLE_EQ(cached(values, 1, "N69"), -0.25);
    EXPECT_DOUBLE_EQ(cached(values, 1, "M70"), 950);
    EXPECT_DOUBLE_EQ(cached(values, 1, "N70"), 150);
    EXPECT_DOUBLE_EQ(cached(values, 1, "M71"), 1100);
    EXPECT_DOUBLE_EQ(cached(values, 1, "R74"), 2); // "ll" counts as a composite block
    EXPECT_DOUBLE_EQ(cached(values, 4, "F11"), 1100);
    EXPECT_EQ(std::get<QString>(values.sheet(1)->at(QStringLiteral("R77")).value), QStringLiteral("31 80 6651 121-4"));
}

TEST(WaliCachedValuesTest, length_bands_and_the_rulebook_above_700_m)
{
    const struct {
        const char* name;
        double length;
        const char* position;
        double m69, n69;
    } cases[] = {
        {"exactly_500_m_no_deduction", 500, "P", 0, -0.25},
        {"500_5_m_five_percent", 500.5, "P", -0.05, -0.25},
        {"650_m_ten_percent", 650, "P", -0.1, -0.25},
        {"exactly_700_m_still_the_form_band", 700, "P", -0.1, -0.25},
        // Above 700 m the rulebook's factors: P train 0.81 (P) and 0.75 x 0.95 (G).
        {"750_m_p_train_rulebook", 750, "P", -(1 - 0.81), -(1 - 0.7124999999999999)},
        {"750_m_g_train_rulebook", 750, "G", 0, -(1 - 0.95)},
    };
    for (const auto& c : cases) {
        const auto values = cachedFor({{c.length, 1000, 500, 300, "D", 4, 0}}, c.position);
        EXPECT_NEAR(cached(values, 1, "M69"), c.m69, 1e-12) << c.name;
        EXPECT_NEAR(cached(values, 1, "N69"), c.n69, 1e-12) << c.name;
        EXPECT_NEAR(cached(values, 1, "M71"), 500 * (1 + c.m69) + 300 * (1 + c.n69), 1e-9) << c.name;
    }
}

TEST(WaliCachedValuesTest, brake_counts_unbraked_axles_and_blocks)
{
    const auto values = cachedFor({{15, 60, 30, 20, " D ", 4, 0}, {15, 20, 0, 0, "F", 0, 2}}, "P");
    EXPECT_DOUBLE_EQ(cached(values, 1, "AA68"), 2);
    EXPECT_DOUBLE_EQ(cached(values, 1, "AB69"), 4); // 6 axles, 2 of them unbraked
    EXPECT_DOUBLE_EQ(cached(values, 1, "R75"), 1);
    EXPECT_DOUBLE_EQ(cached(values, 1, "R74"), 0);
    EXPECT_DOUBLE_EQ(cached(values, 3, "AI31"), 2);
}

TEST(WaliCachedValuesTest, an_empty_list_stores_zeros_and_no_numbers_or_percentages)
{
    const auto values = cachedFor({}, "");
    EXPECT_DOUBLE_EQ(cached(values, 1, "H68"), 0);
    EXPECT_DOUBLE_EQ(cached(values, 1, "M71"), 0);
    for (const char* cell : {"R76", "R77"})
        EXPECT_EQ(values.sheet(1)->count(QString::fromLatin1(cell)), 0u) << cell;
    for (const char* cell : {"F17", "F18", "L4", "N4", "I14"})
        EXPECT_EQ(values.sheet(4)->count(QString::fromLatin1(cell)), 0u) << cell;
    EXPECT_EQ(values.sheet(3)->count(QStringLiteral("P31")), 0u);
    EXPECT_EQ(values.sheet(5), nullptr);
}

TEST(WaliCachedValuesTest, the_brake_percentage_of_1000_t_braked_in_1200_t)
{
    // Wagons 1000 t braking 900 t in G (no deduction in a G train up to
    // 700 m), locomotive 200 t braking 100 t.
    const auto values = cachedFor({{300, 1000, 0, 900, "K", 4, 0}}, "G", 200, 100);
    EXPECT_EQ(values.sheet(4)->at(QStringLiteral("L4")).xmlValue(), QStringLiteral("83.3333333333"));
    EXPECT_DOUBLE_EQ(cached(values, 4, "N4"), 83);
    EXPECT_DOUBLE_EQ(cached(values, 4, "I14"), 83);
}

TEST(WaliCachedValuesTest, xml_values_drop_needless_decimals)
{
    EXPECT_EQ(WaliCachedValue::number(7.0).xmlValue(), QStringLiteral("7"));
    EXPECT_EQ(WaliCachedValue::number(-3).xmlValue(), QStringLiteral("-3"));
    EXPECT_EQ(WaliCachedValue::number(2.5).xmlValue(), QStringLiteral("2.5"));
    EXPECT_EQ(WaliCachedValue::number(1e15).xmlValue(), QStringLiteral("1000000000000000"));
    EXPECT_EQ(WaliCachedValue::text(QStringLiteral("a&b")).xmlValue(), QStringLiteral("a&b"));
}

// --- Repair pass -----------------------------------------------------------------------------------

QByteArray packageOf(std::vector<ZipPart> parts)
{
    return writeZipParts(parts);
}

QString partText(const QByteArray& package, const QString& name)
{
    for (const ZipPart& part : readZipParts(package)) {
        if (part.name == name)
            return QString::fromUtf8(part.bytes);
    }
    return {};
}

TEST(WaliRepairPass, steps_on_one_sheet_part)
{
    const QString sheet = QStringLiteral(
        "<worksheet><sheetPr>\n<pageSetUpPr fitToPage=\"1\"/><tabColor rgb=\"FF339966\"/></sheetPr>"
        "<sheetData><row r=\"10\"><c r=\"F10\" s=\"3\"><f>\"Lok-Daten\"!D3+\"Wagenliste\"!R70</f></c>"
        "<c r=\"F11\" s=\"3\" t=\"str\"><f>A1</f></c><c r=\"F12\"><f>A2</f><v>1</v></c>"
        "<c r=\"F17\"><f>Wagenliste!R76</f></c></row></sheetData></worksheet>");
    QString repaired = WaliRepair::sheetReferencesRepaired(WaliRepair::sheetPrSorted(sheet), WaliLayout::sheetNames());
    EXPECT_TRUE(repaired.contains(QStringLiteral("<sheetPr><tabColor rgb=\"FF339966\"/>\n<pageSetUpPr")));
    EXPECT_TRUE(repaired.contains(QStringLiteral("'Lok-Daten'!D3+\"Wagenliste\"!R70")));
    WaliCachedValues::Cells cells{{QStringLiteral("F10"), WaliCachedValue::number(2.5)},
                                  {QStringLiteral("F11"), WaliCachedValue::number(1)},
                                  {QStringLiteral("F12"), WaliCachedValue::number(1)},
                                  {QStringLiteral("F17"), WaliCachedValue::text(QStringLiteral("A & B"))}};
    repaired = WaliRepair::withCachedValues(repaired, cells);
    EXPECT_TRUE(repaired.contains(QStringLiteral("<c r=\"F10\" s=\"3\"><f>'Lok-Daten'!D3+\"Wagenliste\"!R70</f><v>2.5</v></c>")));
    EXPECT_TRUE(repaired.contains(QStringLiteral("<c r=\"F11\" s=\"3\" t=\"str\"><f>A1</f></c>")));
    EXPECT_TRUE(repaired.contains(QStringLiteral("<c r=\"F12\"><f>A2</f><v>1</v></c>")));
    EXPECT_TRUE(repaired.contains(QStringLiteral("<c r=\"F17\" t=\"str\"><f>Wagenliste!R76</f><v>A &amp; B</v></c>")));
    EXPECT_EQ(WaliRepair::sheetPrSorted(QStringLiteral("<sheetPr><tabColor rgb=\"1\"/><x/></sheetPr>")),
              QStringLiteral("<sheetPr><tabColor rgb=\"1\"/><x/></sheetPr>"));
}

TEST(WaliRepairPass, grey_rules_test_their_own_cells)
{
    const QString sheet = QStringLiteral(
        "<conditionalFormatting sqref=\"AI9:AI10\"><cfRule type=\"expression\" dxfId=\"0\" priority=\"1\">"
        "<formula>$G$5=\"\"</formula></cfRule></conditionalFormatting>"
        "<conditionalFormatting sqref=\"P31:P32\"><cfRule type=\"expression\" dxfId=\"1\" priority=\"2\">"
        "<formula>$F$17=\"\"</formula></cfRule></conditionalFormatting>");
    const QString repaired = WaliRepair::greyRulesRepaired(sheet);
    EXPECT_TRUE(repaired.contains(QStringLiteral("<formula>$AI9=\"\"</formula>")));
    EXPECT_TRUE(repaired.contains(QStringLiteral("<formula>$P31=\"\"</formula>")));
}

TEST(WaliRepairPass, strike_lines_by_the_dangerous_goods_flag)
{
    const std::vector<ZipPart> parts{
        {QStringLiteral("xl/workbook.xml"), "<workbook><sheets/></workbook>"},
        {QStringLiteral("xl/worksheets/_rels/sheet2.xml.rels"),
         "<Relationships><Relationship Id=\"rId1\" Type=\"http://x/relationships/drawing\" "
         "Target=\"../drawings/drawing1.xml\"/></Relationships>"},
        {QStringLiteral("xl/worksheets/_rels/sheet4.xml.rels"),
         "<Relationships><Relationship Id=\"rId1\" Type=\"http://x/relationships/drawing\" "
         "Target=\"/xl/drawings/drawing2.xml\"/></Relationships>"},
        {QStringLiteral("xl/drawings/drawing1.xml"), "<xdr:wsDr></xdr:wsDr>"},
        {QStringLiteral("xl/drawings/drawing2.xml"), "<xdr:wsDr></xdr:wsDr>"},
    };
    const QByteArray package = packageOf(parts);
    const struct {
        std::optional<bool> flag;
        int passenger, dangerous;
    } cases[] = {{false, 1, 1}, {true, 1, 0}, {std::nullopt, 0, 0}};
    for (const auto& c : cases) {
        const QByteArray repaired = WaliRepair::apply(package, WaliLayout::sheetNames(), nullptr, c.flag);
        for (const char* drawing : {"xl/drawings/drawing1.xml", "xl/drawings/drawing2.xml"}) {
            const QString text = partText(repaired, QString::fromLatin1(drawing));
            EXPECT_EQ(text.count(QStringLiteral("Streichung Reisezugangaben")), c.passenger) << drawing;
            EXPECT_EQ(text.count(QStringLiteral("Streichung Gefahrgut ja")), c.dangerous) << drawing;
        }
        EXPECT_TRUE(partText(repaired, QStringLiteral("xl/workbook.xml"))
                        .endsWith(QStringLiteral("<calcPr calcId=\"191029\" fullCalcOnLoad=\"1\"/></workbook>")));
    }
}

TEST(WaliRepairPass, a_second_pass_changes_nothing_and_a_package_without_work_comes_back_as_it_was)
{
    const WaliWorkbookResult result = build(train(5));
    EXPECT_EQ(WaliRepair::apply(result.bytes, WaliLayout::sheetNames(), nullptr, false), result.bytes);
    const QByteArray untouched = packageOf({{QStringLiteral("xl/workbook.xml"),
                                             "<workbook><calcPr calcId=\"1\"/></workbook>"},
                                            {QStringLiteral("docProps/app.xml"), "<x/>"}});
    EXPECT_EQ(WaliRepair::apply(untouched, WaliLayout::sheetNames(), nullptr, false), untouched);
}

TEST(WaliRepairPass, unreadable_packages_and_parts_fail)
{
    EXPECT_THROW(WaliRepair::apply("no zip", WaliLayout::sheetNames()), StateError);
    const QByteArray broken = packageOf({{QStringLiteral("xl/workbook.xml"), QByteArray("<workbook>\xff\xfe</workbook>")}});
    EXPECT_THROW(WaliRepair::apply(broken, WaliLayout::sheetNames()), StateError);
}

TEST(WaliWorkbook, stored_results_reach_the_saved_sheets)
{
    WagonSpec spec;
    spec.length = 275;
    spec.load = 40;
    const WaliWorkbookResult result = build(train(2, spec));
    const testing::ReadWorkbook book = testing::readBack(result.bytes);
    const testing::ReadCell* m71 = book.sheet(QStringLiteral("Wagenliste")).cell(QStringLiteral("M71"));
    ASSERT_TRUE(m71 && m71->cachedNumber);
    EXPECT_DOUBLE_EQ(*m71->cachedNumber, 114); // 2 x 60 t less 5 % above 500 m
    const testing::ReadCell* r77 = book.sheet(QStringLiteral("Wagenliste")).cell(QStringLiteral("R77"));
    ASSERT_TRUE(r77 && r77->cachedText);
    EXPECT_TRUE(r77->cachedText->startsWith(QStringLiteral("31 80 6651 123-")));
    const testing::ReadCell* f11 = book.sheet(QStringLiteral("Bremszettel allgemein")).cell(QStringLiteral("F11"));
    ASSERT_TRUE(f11 && f11->cachedNumber);
    EXPECT_DOUBLE_EQ(*f11->cachedNumber, 114);
    EXPECT_FALSE(result.deviation); // the calculation deducts the same 5 %
}

TEST(WaliWorkbook, a_long_g_train_with_wagons_in_p_reports_the_forms_deviation)
{
    // The form deducts 10 % from wagons in P above 600 m whatever the
    // train's position; the rulebook deducts nothing from them in a G train.
    WagonSpec spec;
    spec.length = 325;
    spec.load = 40;
    spec.position = rail::VehicleBrakePosition::p;
    std::vector<TrainPosition> positions = train(2, spec);
    const auto calculation = rail::TrainCalculator::ofPositions(positions, rail::TimetableBrakePosition::g);
    WaliHeader h = header();
    h.brakePosition = QStringLiteral("G");
    const WaliWorkbookResult result = WaliWorkbook::buildWagonList(calculation, h, {}, positions, false,
                                                                   rail::TimetableBrakePosition::g);
    ASSERT_TRUE(result.deviation);
    EXPECT_DOUBLE_EQ(result.deviation->workbookTonnes, 108);
    EXPECT_DOUBLE_EQ(result.deviation->rulebookTonnes, 120);
}

TEST(BrakedWeightRounding, round2_and_the_deviation_threshold)
{
    EXPECT_DOUBLE_EQ(round2(2.675), 2.68);
    EXPECT_DOUBLE_EQ(round2(1.005), 1.0);
    EXPECT_DOUBLE_EQ(round2(0.125), 0.13);
    EXPECT_DOUBLE_EQ(round2(-0.125), -0.13);
    EXPECT_THROW(round2(INFINITY), ArgumentError);
    EXPECT_FALSE(brakedWeightDeviation(100.30, 100.20));
    EXPECT_TRUE(brakedWeightDeviation(100.40, 100.30));
    EXPECT_TRUE(brakedWeightDeviation(100.00, 100.25));
    EXPECT_FALSE(brakedWeightDeviation(100.004, 100.001));
}

} // namespace
} // namespace veyl::docs
