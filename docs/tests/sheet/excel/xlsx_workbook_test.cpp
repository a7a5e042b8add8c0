#include "sheet/excel/xlsx_workbook.h"
#include "sheet/excel/xlsx_writer.h"
#include "xlsx_read_back.h"

#include "errors/errors.h"
#include "temp_folder.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>

#include <gtest/gtest.h>

namespace veyl::docs {
namespace {

using testing::readBack;

// A small workbook that uses every part of the kit the sheets rely on.
void fillSample(XlsxWorkbook& book)
{
    XlsxSheet& first = book.addSheet(QStringLiteral("Wagenliste"));
    XlsxSheet& second = book.addSheet(QStringLiteral("WU Protokoll "));
    first.setTabColor(QStringLiteral("#FF99CC"));
    first.setColumnWidths(1, 3, 20.71);
    first.setColumnWidth(20, 11.43);
    first.setRowHeight(2, 38.25);
    first.merge(QStringLiteral("B2:D2"));
    first.writeText(QStringLiteral("B2"), QStringLiteral("Bremszettel          Datum"));
    first.writeText(QStringLiteral("A3"), QStringLiteral("Zeile 1\n   verständigen "));
    first.writeText(QStringLiteral("A4"), QStringLiteral("0042"));
    first.writeNumber(QStringLiteral("A5"), 12.5);
    first.writeFormula(QStringLiteral("B5"), QStringLiteral("=A5*2"));
    first.writeFormula(QStringLiteral("C5"), QStringLiteral("=IF(A4=\"\",\"\",A4)"));
    first.setCachedResult(QStringLiteral("C5"), QStringLiteral("0042"));
    first.writeFormula(QStringLiteral("D5"), QStringLiteral("=A5+1"));
    first.setCachedResult(QStringLiteral("D5"), 13.5);

    XlsxFormat& boxed = book.addNamedStyle(QStringLiteral("Probe_1"));
    boxed.fontName = QStringLiteral("Arial");
    boxed.fontSize = 9;
    boxed.bold = true;
    boxed.horizontal = XlsxHAlign::center;
    boxed.vertical = XlsxVAlign::center;
    boxed.numberFormat = QStringLiteral("00\\ 00\\ 0000\\ 000\\-0");
    boxed.left = {XlsxLine::medium, {}};
    boxed.bottom = {XlsxLine::thin, QStringLiteral("#000000")};
    boxed.fillColor = QStringLiteral("#FFFFFF");
    XlsxFormat& twin = book.addNamedStyle(QStringLiteral("Probe_2"));
    twin = boxed; // equal properties, still a style of its own
    XlsxFormat& turned = book.addNamedStyle(QStringLiteral("Probe_3"));
    turned.fontName = QStringLiteral("Arial");
    turned.fontSize = 10;
    turned.rotation = 90;
    turned.wrap = true;
    turned.fillColor = QStringLiteral("#BFBFBF");
    first.applyStyle(QStringLiteral("F19:G19"), QStringLiteral("Probe_1"));
    first.applyStyle(QStringLiteral("H19"), QStringLiteral("Probe_2"));
    first.applyStyle(QStringLiteral("B2:D2"), QStringLiteral("Probe_3"));
    first.setBorder(QStringLiteral("F19:H19"), XlsxSide::top, {XlsxLine::medium, QStringLiteral("#2E3192")});
    first.setFontColor(QStringLiteral("X1:X2"), QStringLiteral("#FFFFFF"));

    second.addConditionalRule({QStringLiteral("B16"), QStringLiteral("$B$16=\"\""), QStringLiteral("#BFBFBF"), {}});
    second.addConditionalRule({QStringLiteral("B16"), QStringLiteral("$B$17=\"X\""), QStringLiteral("#FFFFFF"), {}});
    second.addConditionalRule({QStringLiteral("AI9:AI10"), QStringLiteral("$AI9=\"\""), QStringLiteral("#BFBFBF"), {}});
    second.addConditionalRule({QStringLiteral("R69"), QStringLiteral("\"\""), QStringLiteral("#FFFF00"), QStringLiteral("#FFFF00")});
    second.addListValidation({XlsxRange::parse(QStringLiteral("L7")), {QStringLiteral("NEIN"), QStringLiteral("185 101-3")},
                              QStringLiteral("Ungültige Auswahl"), QStringLiteral("Bitte wählen."), {},
                              QStringLiteral("Lokomotive auswählen")});
    second.setGridlinesShown(false);
    XlsxPageSetup setup;
    setup.marginLeft = setup.marginRight = setup.marginTop = setup.marginBottom = 0.4 / 2.54;
    setup.marginHeader = setup.marginFooter = 0;
    setup.fitWidth = setup.fitHeight = 1;
    setup.printQuality = 300;
    setup.centerHorizontally = true;
    second.setPageSetup(setup);
    second.setPrintArea(QStringLiteral("A1:AR73"));
}

TEST(XlsxWorkbook, round_trip_keeps_values_formulas_merges_styles_rules_and_names)
{
    XlsxWorkbook book;
    fillSample(book);
    const auto read = readBack(XlsxWriter::toBytes(book));

    const auto& first = read.sheet(QStringLiteral("Wagenliste"));
    EXPECT_EQ(first.tabColor, QStringLiteral("#FF99CC"));
    EXPECT_EQ(read.sheet(QStringLiteral("WU Protokoll ")).tabColor, QString());
    EXPECT_DOUBLE_EQ(first.widths.at(1), 20.71);
    EXPECT_DOUBLE_EQ(first.widths.at(3), 20.71);
    EXPECT_DOUBLE_EQ(first.widths.at(20), 11.43);
    EXPECT_FALSE(first.widths.contains(4));
    EXPECT_DOUBLE_EQ(first.heights.at(2), 38.25);
    EXPECT_EQ(first.merges, QStringList{QStringLiteral("B2:D2")});

    EXPECT_EQ(first.cell(QStringLiteral("B2"))->text, QStringLiteral("Bremszettel          Datum"));
    EXPECT_EQ(first.cell(QStringLiteral("A3"))->text, QStringLiteral("Zeile 1\n   verständigen "));
    EXPECT_EQ(first.cell(QStringLiteral("A4"))->kind, testing::ReadCell::Kind::text) << "a digit text stays text";
    EXPECT_DOUBLE_EQ(first.cell(QStringLiteral("A5"))->number, 12.5);
    const auto* plain = first.cell(QStringLiteral("B5"));
    EXPECT_EQ(plain->formula, QStringLiteral("A5*2"));
    EXPECT_FALSE(plain->cachedNumber) << "a formula is saved without a result unless one is stored";
    EXPECT_EQ(first.cell(QStringLiteral("C5"))->formula, QStringLiteral("IF(A4=\"\",\"\",A4)"));
    EXPECT_EQ(first.cell(QStringLiteral("C5"))->cachedText, QStringLiteral("0042"));
    EXPECT_EQ(first.cell(QStringLiteral("D5"))->cachedNumber, 13.5);

    EXPECT_EQ(read.styleNames, (QStringList{QStringLiteral("Probe_1"), QStringLiteral("Probe_2"), QStringLiteral("Probe_3")}));
    for (const char* cell : {"F19", "G19"}) {
        const auto& look = read.formatOf(QStringLiteral("Wagenliste"), QString::fromLatin1(cell));
        EXPECT_EQ(look.styleName, QStringLiteral("Probe_1")) << cell;
        EXPECT_EQ(look.fontName, QStringLiteral("Arial"));
        EXPECT_DOUBLE_EQ(look.fontSize, 9);
        EXPECT_TRUE(look.bold);
        EXPECT_EQ(look.horizontal, QStringLiteral("center"));
        EXPECT_EQ(look.numberFormat, QStringLiteral("00\\ 00\\ 0000\\ 000\\-0"));
        EXPECT_EQ(look.left.line, QStringLiteral("medium"));
        EXPECT_EQ(look.bottom.line, QStringLiteral("thin"));
        EXPECT_EQ(look.fill, QString()) << "white is written as no fill";
        EXPECT_EQ(look.top.line, QStringLiteral("medium")) << "a later border change overrides the style";
        EXPECT_EQ(look.top.color, QStringLiteral("#2E3192"));
    }
    EXPECT_EQ(read.styles.at(QStringLiteral("Probe_1")).top.line, QString()) << "the style itself keeps its edges";
    EXPECT_EQ(read.formatOf(QStringLiteral("Wagenliste"), QStringLiteral("H19")).styleName, QStringLiteral("Probe_2"));
    const auto& turned = read.formatOf(QStringLiteral("Wagenliste"), QStringLiteral("C2"));
    EXPECT_EQ(turned.styleName, QStringLiteral("Probe_3"));
    EXPECT_EQ(turned.rotation, 90);
    EXPECT_TRUE(turned.wrap);
    EXPECT_EQ(turned.fill, QStringLiteral("#BFBFBF"));
    EXPECT_EQ(turned.vertical, QString()) << "an unset property keeps the default (bottom)";
    EXPECT_EQ(turned.numberFormat, QString()) << "an unset number format stays General";
    EXPECT_EQ(read.formatOf(QStringLiteral("Wagenliste"), QStringLiteral("X2")).fontColor, QStringLiteral("#FFFFFF"));

    const auto& second = read.sheet(QStringLiteral("WU Protokoll "));
    EXPECT_FALSE(second.gridlines);
    ASSERT_EQ(second.rules.size(), 4u);
    const struct { const char* range; int priority; const char* formula; const char* fill; const char* font; } rules[] = {
        {"B16", 1, "$B$16=\"\"", "#BFBFBF", ""},
        {"B16", 2, "$B$17=\"X\"", "", ""},
        {"AI9:AI10", 3, "$AI9=\"\"", "#BFBFBF", ""},
        {"R69", 4, "\"\"", "#FFFF00", "#FFFF00"},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(second.rules[i].range, QString::fromLatin1(rules[i].range)) << i;
        EXPECT_EQ(second.rules[i].priority, rules[i].priority) << i;
        EXPECT_EQ(second.rules[i].type, QStringLiteral("expression"));
        EXPECT_EQ(second.rules[i].formula, QString::fromLatin1(rules[i].formula)) << i;
        EXPECT_EQ(second.rules[i].fill, QString::fromLatin1(rules[i].fill)) << i;
        EXPECT_EQ(second.rules[i].fontColor, QString::fromLatin1(rules[i].font)) << i;
    }
    EXPECT_TRUE(second.rules[1].emptyFormat) << "a white rule is saved with an empty format";
    ASSERT_EQ(second.validations.size(), 1u);
    EXPECT_EQ(second.validations[0].range, QStringLiteral("L7"));
    EXPECT_EQ(second.validations[0].list, QStringLiteral("\"NEIN,185 101-3\""));
    EXPECT_EQ(second.validations[0].prompt, QStringLiteral("Lokomotive auswählen"));
    EXPECT_EQ(second.validations[0].errorTitle, QStringLiteral("Ungültige Auswahl"));
    EXPECT_EQ(read.definedNames.at(QStringLiteral("_xlnm.Print_Area@WU Protokoll ")),
              QStringLiteral("'WU Protokoll '!$A$1:$AR$73"));
    EXPECT_TRUE(second.pageSetup.contains(QStringLiteral("horizontalDpi=300"))) << second.pageSetup.toStdString();
    EXPECT_TRUE(second.pageSetup.contains(QStringLiteral("paperSize=9")));
    EXPECT_TRUE(second.pageSetup.contains(QStringLiteral("horizontalCentered=1")));
    EXPECT_TRUE(second.pageMargins.contains(QStringLiteral("header=0 ")));
    EXPECT_TRUE(second.pageMargins.contains(QStringLiteral("left=0.15748")));
}

TEST(XlsxWorkbook, pictures_filters_frozen_panes_and_print_titles_are_written)
{
    XlsxWorkbook book;
    book.addSheet(QStringLiteral("Leer"));
    XlsxSheet& sheet = book.addSheet(QStringLiteral("Liste"));
    QImage image(32, 28, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    sheet.addPicture({72, 16, png, 16, 14, QStringLiteral("LL")});
    sheet.addPicture({73, 16, png, 20, 14, {}});
    sheet.setAutoFilter(QStringLiteral("A1:T1"));
    sheet.freezePanes(2, 1);
    sheet.setPrintTitleRows(1, 2);
    EXPECT_THROW(sheet.addPicture({0, 0, QByteArray(), 1, 1, {}}), ArgumentError);

    const auto read = readBack(XlsxWriter::toBytes(book));
    const auto& written = read.sheet(QStringLiteral("Liste"));
    EXPECT_EQ(written.pictures, 2);
    EXPECT_EQ(read.sheet(QStringLiteral("Leer")).pictures, 0);
    EXPECT_EQ(written.autoFilter, QStringLiteral("A1:T1"));
    EXPECT_EQ(written.frozenAt, QStringLiteral("A2"));
    EXPECT_EQ(read.definedNames.at(QStringLiteral("_xlnm.Print_Titles@Liste")), QStringLiteral("Liste!$1:$2"));

    XlsxSheet& broken = book.addSheet(QStringLiteral("Kaputt"));
    broken.addPicture({0, 0, QByteArray("kein Bild"), 1, 1, {}});
    EXPECT_THROW(XlsxWriter::toBytes(book), ArgumentError) << "an unreadable picture fails the whole write";
}

TEST(XlsxWorkbook, a_duplicate_or_empty_style_name_is_refused_and_the_first_stays)
{
    XlsxWorkbook book;
    XlsxSheet& sheet = book.addSheet(QStringLiteral("Lok-Daten"));
    book.addNamedStyle(QStringLiteral("WaliSheetLokDaten_52")).bold = true;
    sheet.applyStyle(QStringLiteral("A1"), QStringLiteral("WaliSheetLokDaten_52"));
    EXPECT_THROW(book.addNamedStyle(QStringLiteral("WaliSheetLokDaten_52")), ArgumentError);
    EXPECT_THROW(book.addNamedStyle(QString()), ArgumentError);
    ASSERT_EQ(book.namedStyles().size(), 1u);
    EXPECT_TRUE(book.namedStyles().front().format.bold);
    EXPECT_EQ(sheet.styleNameOf(QStringLiteral("A1")), QStringLiteral("WaliSheetLokDaten_52"));
}

TEST(XlsxWorkbook, bad_references_sheet_names_and_overlapping_merges_are_refused)
{
    XlsxWorkbook book;
    XlsxSheet& sheet = book.addSheet(QStringLiteral("Blatt"));
    for (const char* reference : {"", "A0", "1A", "A1:", "B2:A1", "XFE1", "A1:B2:C3", "a1"})
        EXPECT_THROW(sheet.writeText(QString::fromLatin1(reference), QStringLiteral("x")), ArgumentError) << reference;
    EXPECT_THROW(sheet.applyStyle(QStringLiteral("A1"), QStringLiteral("unbekannt")), ArgumentError);
    EXPECT_THROW(sheet.writeFormula(QStringLiteral("A1"), QStringLiteral("SUM(A2)")), ArgumentError);
    EXPECT_THROW(sheet.setCachedResult(QStringLiteral("A1"), 1.0), ArgumentError);
    sheet.merge(QStringLiteral("B2:C3"));
    EXPECT_THROW(sheet.merge(QStringLiteral("C3:D4")), ArgumentError);
    for (const char* name : {"", "Blatt", "a/b", "'Quote", "0123456789012345678901234567890123"})
        EXPECT_THROW(book.addSheet(QString::fromUtf8(name)), ArgumentError) << name;
}

TEST(XlsxWorkbook, save_cleans_the_file_name_and_replaces_a_file_whole)
{
    veyl::testing::TempFolder folder;
    XlsxWorkbook book;
    fillSample(book);
    for (const char* name : {"../mappe.xlsx", "a/b.xlsx", "CON.xlsx", "", "..", "zug\n1.xlsx"})
        EXPECT_THROW(XlsxWriter::save(book, folder.path(), QString::fromUtf8(name)), ArgumentError) << name;
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "a refused name writes nothing";
    EXPECT_THROW(XlsxWriter::save(book, folder.file(QStringLiteral("fehlt")), QStringLiteral("mappe.xlsx")), StateError);

    const QString path = XlsxWriter::save(book, folder.path(), QStringLiteral(" Wagenliste 4711.xlsx "));
    EXPECT_EQ(path, folder.file(QStringLiteral("Wagenliste 4711.xlsx")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(readBack(file.readAll()).sheets.size(), 2u);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file stays behind";
    file.close();

    // A workbook that cannot be written leaves the saved file as it was.
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    book.sheet(0).addPicture({0, 0, QByteArray("kein Bild"), 1, 1, {}});
    EXPECT_THROW(XlsxWriter::save(book, folder.path(), QStringLiteral("Wagenliste 4711.xlsx")), ArgumentError);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace
} // namespace veyl::docs
