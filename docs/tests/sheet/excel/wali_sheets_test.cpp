#include "sheet/excel/generated/wali_sheet_lok_daten.h"
#include "sheet/excel/wali_layout.h"
#include "sheet/excel/wali_locomotives.h"
#include "sheet/excel/xlsx_workbook.h"
#include "sheet/excel/xlsx_writer.h"
#include "xlsx_read_back.h"

#include "errors/errors.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace veyl::docs {
namespace {

using testing::ReadWorkbook;

const QString kWagenliste = QStringLiteral("Wagenliste");
const QString kTarvek = QStringLiteral("Bremszettel Lok-TARVEK");
const QString kProtocol = QStringLiteral("WU Protokoll ");
const QString kGeneral = QStringLiteral("Bremszettel allgemein");
const QString kLocomotives = QStringLiteral("Lok-Daten");

// One empty wagon-list workbook, written and read back once for the suite.
class WaliSheets : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_book = WaliLayout::emptyWorkbook().release();
        s_read = new ReadWorkbook(testing::readBack(XlsxWriter::toBytes(*s_book)));
    }
    static void TearDownTestSuite()
    {
        delete s_book;
        delete s_read;
    }
    static const XlsxWorkbook& book() { return *s_book; }
    static const ReadWorkbook& read() { return *s_read; }

private:
    static inline XlsxWorkbook* s_book = nullptr;
    static inline ReadWorkbook* s_read = nullptr;
};

TEST_F(WaliSheets, five_sheets_in_order_with_tab_colours_and_all_named_styles_side_by_side)
{
    const struct { const QString& name; const char* tab; const char* prefix; int styles; } sheets[] = {
        {kWagenliste, "#FF99CC", "WaliSheetWagenliste_", 241},
        {kTarvek, "#339966", "WaliSheetBremszettelTarvek_", 167},
        {kProtocol, "#E36C0A", "WaliSheetWuProtokoll_", 142},
        {kGeneral, "#77933C", "WaliSheetBremszettelAllg_", 153},
        {kLocomotives, "", "WaliSheetLokDaten_", 7},
    };
    ASSERT_EQ(read().sheets.size(), 5u);
    qsizetype at = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(read().sheets[i].name, sheets[i].name);
        EXPECT_EQ(read().sheets[i].tabColor, QString::fromLatin1(sheets[i].tab)) << i;
        // The styles of each sheet follow those of the sheets before it, in
        // ascending order of their numbers.
        int previous = -1;
        for (int n = 0; n < sheets[i].styles; ++n, ++at) {
            ASSERT_LT(at, read().styleNames.size());
            const QString& name = read().styleNames[at];
            ASSERT_TRUE(name.startsWith(QLatin1String(sheets[i].prefix))) << name.toStdString();
            const int number = name.mid(qsizetype(strlen(sheets[i].prefix))).toInt();
            EXPECT_GT(number, previous) << name.toStdString();
            previous = number;
        }
    }
    EXPECT_EQ(at, read().styleNames.size());
    EXPECT_EQ(read().styleNames.front(), QStringLiteral("WaliSheetWagenliste_1"));
    EXPECT_TRUE(read().styleNames.contains(QStringLiteral("WaliSheetWagenliste_398")));
    EXPECT_FALSE(read().styleNames.contains(QStringLiteral("WaliSheetWagenliste_8")));
}

TEST_F(WaliSheets, each_sheet_has_its_merges_and_rules_in_order)
{
    const struct { const QString& sheet; int merges; int rules; bool gridlines; } counts[] = {
        {kWagenliste, 83, 7, false}, {kTarvek, 93, 6, true}, {kProtocol, 233, 76, false},
        {kGeneral, 85, 10, true}, {kLocomotives, 0, 0, true},
    };
    for (const auto& expected : counts) {
        const auto& sheet = read().sheet(expected.sheet);
        EXPECT_EQ(sheet.merges.size(), expected.merges) << expected.sheet.toStdString();
        ASSERT_EQ(int(sheet.rules.size()), expected.rules) << expected.sheet.toStdString();
        EXPECT_EQ(sheet.gridlines, expected.gridlines) << expected.sheet.toStdString();
        for (std::size_t i = 0; i < sheet.rules.size(); ++i) {
            EXPECT_EQ(sheet.rules[i].priority, int(i) + 1) << "rules are numbered in the order added";
            EXPECT_EQ(sheet.rules[i].type, QStringLiteral("expression"));
            // Grey shows; a white rule carries no fill at all.
            EXPECT_TRUE(sheet.rules[i].fill == u"#BFBFBF" || sheet.rules[i].emptyFormat
                        || sheet.rules[i].fill == u"#FFFF00")
                << expected.sheet.toStdString() << " " << i;
        }
    }
    const auto& wagonRules = read().sheet(kWagenliste).rules;
    EXPECT_EQ(wagonRules[4].range, QStringLiteral("R69"));
    EXPECT_EQ(wagonRules[4].formula, QStringLiteral("\"\""));
    EXPECT_EQ(wagonRules[4].fontColor, QStringLiteral("#FFFF00"));
    EXPECT_EQ(wagonRules[5].range, QStringLiteral("R69:T69"));
    const auto& generalRules = read().sheet(kGeneral).rules;
    EXPECT_EQ(generalRules.front().range, QStringLiteral("B5:F5"));
    EXPECT_EQ(generalRules.back().formula, QStringLiteral("$I$13=\"\""));
}

TEST_F(WaliSheets, the_two_protocol_rules_that_a_later_pass_rewrites_are_right_from_the_start)
{
    // The repair pass sets the first rule of the blocks "P31:P32" and
    // "AI9:AI10" to these formulas; written so at creation, it changes nothing.
    const auto& rules = read().sheet(kProtocol).rules;
    const struct { const char* range; const char* formula; int priority; } repaired[] = {
        {"P31:P32", "$P31=\"\"", 20},
        {"AI9:AI10", "$AI9=\"\"", 49},
    };
    for (const auto& expected : repaired) {
        int blocks = 0;
        for (const auto& rule : rules) {
            if (rule.range != QLatin1String(expected.range))
                continue;
            ++blocks;
            EXPECT_EQ(rule.formula, QString::fromLatin1(expected.formula));
            EXPECT_EQ(rule.priority, expected.priority);
            EXPECT_EQ(rule.fill, QStringLiteral("#BFBFBF"));
        }
        EXPECT_EQ(blocks, 1) << expected.range;
    }
    const auto& whiteFirst = rules[1];
    EXPECT_EQ(whiteFirst.range, QStringLiteral("B16"));
    EXPECT_EQ(whiteFirst.formula, QStringLiteral("$B$17=\"X\""));
    EXPECT_TRUE(whiteFirst.emptyFormat) << "a white rule is kept as a block of its own with an empty format";
}

struct StyledCell {
    const char* sheet;
    const char* cell;
    const char* style; // "" for none
};

constexpr StyledCell kStyledCells[] = {
    {"Wagenliste", "A1", "WaliSheetWagenliste_326"},
    {"Wagenliste", "Q1", "WaliSheetWagenliste_327"},
    {"Wagenliste", "I2", "WaliSheetWagenliste_334"},
    {"Wagenliste", "B15", "WaliSheetWagenliste_62"},
    {"Wagenliste", "B16", "WaliSheetWagenliste_233"},
    {"Wagenliste", "B24", "WaliSheetWagenliste_223"},
    {"Wagenliste", "B54", "WaliSheetWagenliste_243"},
    {"Wagenliste", "R22", "WaliSheetWagenliste_241"}, // differs from its column
    {"Wagenliste", "R44", "WaliSheetWagenliste_242"},
    {"Wagenliste", "H48", "WaliSheetWagenliste_233"},
    {"Wagenliste", "I48", "WaliSheetWagenliste_234"},
    {"Wagenliste", "O49", "WaliSheetWagenliste_240"},
    {"Wagenliste", "O50", "WaliSheetWagenliste_233"},
    {"Wagenliste", "T50", "WaliSheetWagenliste_251"},
    {"Wagenliste", "A37", "WaliSheetWagenliste_171"},
    {"Wagenliste", "V18", "WaliSheetWagenliste_5"},
    {"Wagenliste", "AL18", "WaliSheetWagenliste_219"},
    {"Wagenliste", "U5", ""},
    {"Bremszettel Lok-TARVEK", "E2", "WaliSheetBremszettelTarvek_38"},
    {"Bremszettel Lok-TARVEK", "F18", "WaliSheetBremszettelTarvek_448"},
    {"Bremszettel Lok-TARVEK", "M6", "WaliSheetBremszettelTarvek_466"},
    {"Bremszettel Lok-TARVEK", "A5", ""},
    {"Bremszettel allgemein", "F19", "WaliSheetBremszettelAllg_444"},
    {"Bremszettel allgemein", "G19", "WaliSheetBremszettelAllg_444"}, // inside the listed range F19:G23
    {"Bremszettel allgemein", "I14", "WaliSheetBremszettelAllg_461"},
    {"Bremszettel allgemein", "A10", ""},
    {"Lok-Daten", "I1", "WaliSheetLokDaten_52"},
    {"Lok-Daten", "B4", "WaliSheetLokDaten_130"},
    {"Lok-Daten", "E15", "WaliSheetLokDaten_134"},
    {"Lok-Daten", "A3", ""},
    {"Lok-Daten", "A4", ""},
    {"WU Protokoll ", "B16", "WaliSheetWuProtokoll_"},
    {"WU Protokoll ", "AT17", "WaliSheetWuProtokoll_"},
    {"WU Protokoll ", "B72", ""},
};

TEST_F(WaliSheets, cells_carry_the_named_style_of_their_list)
{
    for (const StyledCell& expected : kStyledCells) {
        const QString sheet = QString::fromLatin1(expected.sheet);
        const QString style = read().formatOf(sheet, QString::fromLatin1(expected.cell)).styleName;
        if (QLatin1String(expected.style).endsWith(u'_'))
            EXPECT_TRUE(style.startsWith(QLatin1String(expected.style))) << expected.cell;
        else
            EXPECT_EQ(style, QString::fromLatin1(expected.style)) << expected.sheet << " " << expected.cell;
    }
    // A style's own look: what it does not set keeps the writer's default.
    const auto& plain = read().styles.at(QStringLiteral("WaliSheetLokDaten_132"));
    EXPECT_EQ(plain.fontName, QStringLiteral("Arial"));
    EXPECT_EQ(plain.vertical, QString());
    EXPECT_EQ(plain.numberFormat, QString());
    const auto& wagonCell = read().styles.at(QStringLiteral("WaliSheetWagenliste_62"));
    EXPECT_DOUBLE_EQ(wagonCell.fontSize, 9);
    EXPECT_EQ(wagonCell.left.line, QStringLiteral("medium"));
    EXPECT_EQ(wagonCell.top.line, QStringLiteral("medium"));
    EXPECT_EQ(wagonCell.bottom.line, QString());
    EXPECT_EQ(read().styles.at(QStringLiteral("WaliSheetWagenliste_385")).fontName, QStringLiteral("Brush Script MT"));
    EXPECT_EQ(read().styles.at(QStringLiteral("WaliSheetBremszettelTarvek_461")).numberFormat,
              QStringLiteral("0_ ;\\-0\\ "));
}

TEST_F(WaliSheets, every_form_cell_carries_exactly_one_style_and_no_cell_two)
{
    const struct { const QString& sheet; const char* area; } forms[] = {
        {kWagenliste, "A1:T81"}, {kProtocol, "A1:AP71"},
    };
    for (const auto& form : forms) {
        const XlsxSheet& sheet = *book().sheetNamed(form.sheet);
        const XlsxRange area = XlsxRange::parse(QString::fromLatin1(form.area));
        for (int row = area.firstRow; row <= area.lastRow; ++row) {
            for (int column = area.firstColumn; column <= area.lastColumn; ++column) {
                const XlsxCell* cell = sheet.cellAt(row, column);
                ASSERT_TRUE(cell && cell->style >= 0) << form.sheet.toStdString() << " " << row << "/" << column;
            }
        }
    }
    // Named styles give disjoint cell sets: counting the cells of each style
    // in its own sheet gives the sheet's number of styled cells.
    const struct { const QString& sheet; int cells; } styled[] = {{kWagenliste, 2960}, {kTarvek, 1173}, {kGeneral, 536}};
    for (const auto& expected : styled) {
        int count = 0;
        for (const auto& [at, cell] : book().sheetNamed(expected.sheet)->cells())
            count += cell.style >= 0 ? 1 : 0;
        EXPECT_EQ(count, expected.cells) << expected.sheet.toStdString();
    }
}

TEST_F(WaliSheets, the_frame_and_the_white_font_come_after_the_styles)
{
    const auto& corner = read().formatOf(kProtocol, QStringLiteral("A1"));
    EXPECT_EQ(corner.top.line, QStringLiteral("medium"));
    EXPECT_EQ(corner.top.color, QStringLiteral("#2E3192"));
    EXPECT_EQ(read().styles.at(corner.styleName).top.line, QString()) << "the frame belongs to the cells, not the style";
    EXPECT_EQ(read().formatOf(kProtocol, QStringLiteral("AR40")).right.color, QStringLiteral("#2E3192"));
    EXPECT_EQ(read().formatOf(kProtocol, QStringLiteral("C72")).bottom.color, QStringLiteral("#2E3192"));

    const auto& title = read().formatOf(kWagenliste, QStringLiteral("A1"));
    EXPECT_EQ(title.left.color, QStringLiteral("#2E3192"));
    EXPECT_EQ(read().styles.at(QStringLiteral("WaliSheetWagenliste_326")).left.color, QString())
        << "style 326 keeps its black edge";
    const auto& hidden = read().formatOf(kWagenliste, QStringLiteral("X15"));
    EXPECT_EQ(hidden.fontColor, QStringLiteral("#FFFFFF"));
    EXPECT_EQ(read().styles.at(hidden.styleName).fontColor, QString());
    EXPECT_EQ(read().formatOf(kWagenliste, QStringLiteral("U5")).fill, QString()) << "white is saved as no fill";
}

TEST_F(WaliSheets, the_customer_brake_sheet_looks_up_the_locomotives_in_the_given_order)
{
    const auto& sheet = read().sheet(kTarvek);
    static const QRegularExpression cellOfTable(QStringLiteral("'Lok-Daten'!([A-F])(\\d+)"));
    const auto rowsOf = [](const QString& formula, QChar column) {
        std::vector<int> rows;
        for (auto it = cellOfTable.globalMatch(formula); it.hasNext();) {
            const auto match = it.next();
            EXPECT_EQ(match.captured(1), QString(column)) << formula.toStdString();
            rows.push_back(match.captured(2).toInt());
        }
        return rows;
    };
    const std::vector<int> order{3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    std::vector<int> withNone{2};
    withNone.insert(withNone.end(), order.begin(), order.end());
    const struct { const char* cell; QChar column; bool second; const char* begins; } lookups[] = {
        {"H10", u'D', false, "IF(L7=\""},
        {"H12", u'C', false, "IF(L7=\""},
        {"H24", u'B', false, "IF(L7=\""},
        {"P10", u'E', false, "IF(M10=\"P\",IF(L7=\""},
        {"O13", u'F', false, "IF(M13=\"G-25%\",IF(L7=\""},
        {"M23", u'D', true, "IF(N7=\"NEIN\",'Lok-Daten'!D2,IF(N7=\""},
        {"O19", u'F', true, "IF(M19=\"G-25%\",IF(N7=\"NEIN\",'Lok-Daten'!F2,"},
    };
    for (const auto& lookup : lookups) {
        const auto* cell = sheet.cell(QString::fromLatin1(lookup.cell));
        ASSERT_TRUE(cell) << lookup.cell;
        EXPECT_EQ(rowsOf(cell->formula, lookup.column), lookup.second ? withNone : order) << lookup.cell;
        EXPECT_TRUE(cell->formula.startsWith(QLatin1String(lookup.begins))) << cell->formula.toStdString();
    }
    EXPECT_TRUE(sheet.cell(QStringLiteral("H12"))->formula.endsWith(QLatin1String(")+M25")));
    // Each test compares with the number of the row it gives.
    const QString h10 = sheet.cell(QStringLiteral("H10"))->formula;
    const auto locomotives = waliLocomotives();
    EXPECT_TRUE(h10.contains(QStringLiteral("IF(L7=\"%1\",'Lok-Daten'!D5,").arg(QString::fromUtf8(locomotives[2].number))));

    EXPECT_EQ(sheet.cell(QStringLiteral("L7"))->text, QString::fromUtf8(locomotives.back().number));
    EXPECT_EQ(sheet.cell(QStringLiteral("N7"))->text, QStringLiteral("NEIN"));
    ASSERT_EQ(sheet.validations.size(), 2u);
    QStringList choices{QStringLiteral("NEIN")};
    for (const auto& locomotive : locomotives)
        choices << QString::fromUtf8(locomotive.number);
    for (const auto& validation : sheet.validations) {
        EXPECT_EQ(validation.list, u'"' + choices.join(u',') + u'"');
        EXPECT_EQ(validation.errorTitle, QStringLiteral("Ungültige Auswahl"));
        EXPECT_EQ(validation.error, QStringLiteral("Bitte eine Lokomotive aus der Liste wählen."));
        EXPECT_EQ(validation.prompt, QStringLiteral("Lokomotive auswählen"));
        EXPECT_EQ(validation.promptTitle, QString());
    }
    EXPECT_EQ(sheet.validations[0].range, QStringLiteral("L7"));
    EXPECT_EQ(sheet.validations[1].range, QStringLiteral("N7"));

    // The table the look-ups read: "NEIN" with zeros in row 2, texts in A.
    const auto& table = read().sheet(kLocomotives);
    EXPECT_EQ(table.cell(QStringLiteral("A2"))->text, QStringLiteral("NEIN"));
    for (const char* cell : {"B2", "C2", "D2", "E2", "F2"})
        EXPECT_EQ(table.cell(QString::fromLatin1(cell))->number, 0) << cell;
    EXPECT_EQ(table.cell(QStringLiteral("A15"))->kind, testing::ReadCell::Kind::text);
    EXPECT_DOUBLE_EQ(table.widths.at(8), 20.71);
    EXPECT_DOUBLE_EQ(table.widths.at(9), 15.71);
}

TEST_F(WaliSheets, the_print_set_up_names_the_sheet_in_quotes)
{
    EXPECT_EQ(read().definedNames.at(QStringLiteral("_xlnm.Print_Area@WU Protokoll ")),
              QStringLiteral("'WU Protokoll '!$A$1:$AR$73"));
    EXPECT_EQ(read().definedNames.at(QStringLiteral("_xlnm.Print_Area@Bremszettel allgemein")),
              QStringLiteral("'Bremszettel allgemein'!$A$1:$I$43"));
    EXPECT_EQ(read().definedNames.at(QStringLiteral("_xlnm.Print_Area@Bremszettel Lok-TARVEK")),
              QStringLiteral("'Bremszettel Lok-TARVEK'!$A$1:$I$43"));
    EXPECT_FALSE(read().definedNames.contains(QStringLiteral("_xlnm.Print_Area@Lok-Daten")));
    const auto& protocol = read().sheet(kProtocol);
    // One page wide and tall: the fitting flag with the default of one page each.
    for (const char* part : {"paperSize=9", "orientation=portrait", "fitToPage=1", "horizontalDpi=300",
                             "verticalDpi=300", "horizontalCentered=1"})
        EXPECT_TRUE(protocol.pageSetup.contains(QLatin1String(part))) << part << " in " << protocol.pageSetup.toStdString();
    EXPECT_TRUE(protocol.pageMargins.contains(QStringLiteral("footer=0 header=0 left=0.15748")))
        << protocol.pageMargins.toStdString();
}

TEST(WaliSheetBuilder, a_later_format_on_one_cell_leaves_its_style_and_the_other_cells_alone)
{
    const auto book = WaliLayout::emptyWorkbook();
    book->sheet(0).setNumberFormat(QStringLiteral("K16"), QStringLiteral("0;[Red]0"));
    const auto read = testing::readBack(XlsxWriter::toBytes(*book));
    EXPECT_EQ(read.formatOf(kWagenliste, QStringLiteral("K16")).numberFormat, QStringLiteral("0;[Red]0"));
    EXPECT_EQ(read.formatOf(kWagenliste, QStringLiteral("K16")).styleName, QStringLiteral("WaliSheetWagenliste_237"));
    for (const char* cell : {"J16", "L16"})
        EXPECT_EQ(read.formatOf(kWagenliste, QString::fromLatin1(cell)).numberFormat, QStringLiteral("0.00;[Red]0.00")) << cell;
    EXPECT_EQ(read.styles.at(QStringLiteral("WaliSheetWagenliste_237")).numberFormat, QStringLiteral("0.00;[Red]0.00"));
}

TEST(WaliSheetBuilder, running_a_builder_twice_fails_at_its_first_style_and_keeps_the_first_run)
{
    XlsxWorkbook book;
    XlsxSheet& sheet = book.addSheet(QStringLiteral("Lok-Daten"));
    WaliSheetLokDaten::applyLayout(book, sheet);
    EXPECT_THROW(WaliSheetLokDaten::applyLayout(book, sheet), ArgumentError);
    EXPECT_EQ(book.namedStyles().size(), 7u);
    EXPECT_EQ(sheet.cell(QStringLiteral("A1"))->text, QStringLiteral("Loknummer:"));
    EXPECT_EQ(sheet.styleNameOf(QStringLiteral("B3")), QStringLiteral("WaliSheetLokDaten_130"));
}

// Golden dumps of the five sheets as written: on a difference the dump is
// written beside the expected one as .actual.json.
class WaliSheetDump : public WaliSheets, public ::testing::WithParamInterface<const char*> {};

TEST_P(WaliSheetDump, matches_its_golden_dump)
{
    const QString name = QString::fromLatin1(GetParam());
    const QString file = name.trimmed().toLower().replace(u' ', u'_').replace(u'-', u'_').replace(QStringLiteral("__"), QStringLiteral("_"));
    const QString base = QStringLiteral(VEYL_TEST_DATA_DIR "/workbook/") + file;
    const std::string actual = testing::dumpSheet(read(), name).dump(1) + "\n";
    QFile expectedFile(base + QStringLiteral(".expected.json"));
    const std::string expected = expectedFile.open(QIODevice::ReadOnly) ? expectedFile.readAll().toStdString() : std::string();
    QFile actualFile(base + QStringLiteral(".actual.json"));
    if (actual == expected) {
        actualFile.remove();
        return;
    }
    ASSERT_TRUE(actualFile.open(QIODevice::WriteOnly));
    actualFile.write(QByteArray::fromStdString(actual));
    // The first differing line, to read without opening the files.
    const QStringList a = QString::fromStdString(actual).split(u'\n');
    const QStringList e = QString::fromStdString(expected).split(u'\n');
    qsizetype line = 0;
    while (line < a.size() && line < e.size() && a[line] == e[line])
        ++line;
    FAIL() << "dump differs from " << (base + QStringLiteral(".expected.json")).toStdString() << " at line " << line + 1
           << ":\n- " << (line < e.size() ? e[line].toStdString() : "(end)") << "\n+ "
           << (line < a.size() ? a[line].toStdString() : "(end)") << "\nwritten: " << actualFile.fileName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sheets, WaliSheetDump,
                         ::testing::Values("Wagenliste", "Bremszettel Lok-TARVEK", "WU Protokoll ",
                                           "Bremszettel allgemein", "Lok-Daten"),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param).trimmed();
                             return name.replace(u' ', u'_').replace(u'-', u'_').toStdString();
                         });

} // namespace
} // namespace veyl::docs
