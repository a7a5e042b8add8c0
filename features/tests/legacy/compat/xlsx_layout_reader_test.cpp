#include "layout/document_reader_errors.h"
#include "legacy/compat/xlsx_layout_reader.h"

#include "xlsx_fixture.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;
using veyl::layout::DocumentLayoutSource;
using veyl::layout::LayoutCell;
using veyl::layout::LayoutTable;
using veyl::testing::XlsxFixture;

namespace {

const LayoutCell* cellAt(const LayoutTable& table, int row, int column)
{
    for (const LayoutCell& cell : table.cells) {
        if (cell.row == row && cell.column == column)
            return &cell;
    }
    return nullptr;
}

QString refusal(const QByteArray& bytes)
{
    try {
        XlsxLayoutReader::read(bytes);
    } catch (const VeylDocumentUnsupported& e) {
        return e.message();
    }
    return QStringLiteral("(gelesen)");
}

TEST(XlsxLayoutReader, two_sheets_in_order_with_values_and_spans)
{
    XlsxFixture book;
    book.sharedStrings = {QStringLiteral("Wagen"), QStringLiteral("erste Zeile\nzweite Zeile"), QStringLiteral("   ")};
    book.addSheet(QStringLiteral(
                      "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"D1\"><v>12.50</v></c></row>"
                      "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"B2\"><v>42</v></c>"
                      "<c r=\"C2\" t=\"s\"><v>2</v></c><c r=\"E2\" t=\"b\"><v>1</v></c></row>"
                      "<row r=\"4\"><c r=\"A4\"><f>SUM(D1:D3)</f><v>12.5</v></c>"
                      "<c r=\"B4\" t=\"inlineStr\"><is><t>inline</t></is></c><c r=\"C4\" s=\"1\"><v>45352</v></c></row>"),
                  {QStringLiteral("A1:C2"), QStringLiteral("kaputt")});
    book.addSheet(QString());

    const auto layout = XlsxLayoutReader::read(book.bytes());
    EXPECT_EQ(layout.source, DocumentLayoutSource::device);
    ASSERT_EQ(layout.tables.size(), 2);
    const LayoutTable& first = layout.tables.at(0);
    EXPECT_EQ(first.rowCount, 4);
    EXPECT_EQ(first.columnCount, 5);

    const LayoutCell* merged = cellAt(first, 0, 0);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->text, QStringLiteral("Wagen"));
    EXPECT_EQ(merged->rowSpan, 2);
    EXPECT_EQ(merged->columnSpan, 3);
    EXPECT_FALSE(merged->header);

    const LayoutCell* decimal = cellAt(first, 0, 3);
    ASSERT_TRUE(decimal);
    EXPECT_EQ(decimal->text, QStringLiteral("12,5"));
    EXPECT_EQ(decimal->number, 12.5);
    EXPECT_EQ(cellAt(first, 1, 1)->text, QStringLiteral("42"));
    EXPECT_EQ(cellAt(first, 1, 1)->number, 42.0);
    EXPECT_EQ(cellAt(first, 1, 0)->text, QStringLiteral("erste Zeile zweite Zeile"));
    EXPECT_FALSE(cellAt(first, 1, 2)) << "a cell of blanks is not added";
    EXPECT_EQ(cellAt(first, 1, 4)->text, QStringLiteral("true"));
    EXPECT_EQ(cellAt(first, 3, 0)->text, QStringLiteral("SUM(D1:D3)"));
    EXPECT_FALSE(cellAt(first, 3, 0)->number);
    EXPECT_EQ(cellAt(first, 3, 1)->text, QStringLiteral("inline"));
    EXPECT_EQ(cellAt(first, 3, 2)->text, QStringLiteral("2024-03-01 00:00:00.000"));
    EXPECT_FALSE(cellAt(first, 3, 2)->number);

    EXPECT_EQ(layout.tables.at(1).rowCount, 0);
    EXPECT_EQ(layout.tables.at(1).columnCount, 0);
    EXPECT_TRUE(layout.tables.at(1).cells.isEmpty());
}

TEST(XlsxLayoutReader, rows_beyond_5000_are_not_read)
{
    QString rows;
    rows.reserve(6000 * 40);
    for (int r = 1; r <= 6000; ++r)
        rows += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><v>%1</v></c></row>").arg(r);
    XlsxFixture book;
    book.addSheet(rows);
    const LayoutTable table = XlsxLayoutReader::read(book.bytes()).tables.at(0);
    EXPECT_EQ(table.rowCount, 5000);
    EXPECT_EQ(table.cells.size(), 5000);
    EXPECT_EQ(table.cells.last().text, QStringLiteral("5000"));
}

TEST(XlsxLayoutReader, refuses_what_is_no_workbook)
{
    EXPECT_TRUE(refusal(QByteArray("%PDF-1.7\n1 0 obj\n<<>>\nendobj\n%%EOF")).startsWith(QStringLiteral("Keine lesbare xlsx-Mappe: ")));
    EXPECT_TRUE(refusal(QByteArray()).startsWith(QStringLiteral("Keine lesbare xlsx-Mappe: ")));
    // A ZIP archive without a workbook.
    EXPECT_TRUE(refusal(XlsxFixture::pack({{QStringLiteral("a.txt"), QByteArray("x")}})).contains(QStringLiteral("workbook.xml")));
}

TEST(XlsxLayoutReader, refuses_document_type_declarations)
{
    XlsxFixture book;
    book.addSheet(QStringLiteral("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&x;</t></is></c></row>"), {},
                  QStringLiteral("<!DOCTYPE worksheet [<!ENTITY x \"boom\">]>"));
    EXPECT_TRUE(refusal(book.bytes()).contains(QStringLiteral("Dokumenttypdeklaration")));
}

TEST(XlsxLayoutReader, refuses_an_entry_that_unpacks_beyond_the_bound)
{
    // Highly compressible: a few hundred kilobytes packed, more than the bound unpacked.
    XlsxFixture book;
    book.addSheet(QString());
    book.addEntry(QStringLiteral("xl/sharedStrings.xml"), QByteArray(XlsxLayoutReader::kMaxEntryBytes + 1, ' '));
    EXPECT_TRUE(refusal(book.bytes()).contains(QStringLiteral("zu gross")));
}

TEST(XlsxLayoutReader, merged_ranges_that_do_not_parse_only_lose_spans)
{
    XlsxFixture book;
    book.addSheet(QStringLiteral("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row>"),
                  {QStringLiteral("A1"), QStringLiteral("A1:B1:C1"), QStringLiteral("B1:ZZZZ9")});
    const LayoutTable table = XlsxLayoutReader::read(book.bytes()).tables.at(0);
    ASSERT_EQ(table.cells.size(), 2);
    EXPECT_EQ(table.cells.at(0).columnSpan, 1);
    EXPECT_EQ(table.cells.at(1).columnSpan, 1);
}

TEST(XlsxLayoutReader, german_number_form)
{
    EXPECT_EQ(XlsxLayoutReader::deutsch(2.5), QStringLiteral("2,5"));
    EXPECT_EQ(XlsxLayoutReader::deutsch(0.125), QStringLiteral("0,125"));
    EXPECT_EQ(XlsxLayoutReader::deutsch(7.0), QStringLiteral("7"));
    EXPECT_EQ(XlsxLayoutReader::deutsch(1.0000004), QStringLiteral("1,"));
    EXPECT_EQ(XlsxLayoutReader::deutsch(-3.25), QStringLiteral("-3,25"));
}

} // namespace

#include <QDir>
#include <QFile>

namespace {

// Every workbook of the fuzzing corpus (seeds and inputs a fuzzer found) reads
// or is refused cleanly, and gives tables within their bounds.
TEST(XlsxLayoutReader, the_fuzzing_corpus_reads_within_bounds)
{
    const QDir corpus(QStringLiteral(VEYL_XLSX_CORPUS_DIR));
    const QStringList names = corpus.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    int read = 0;
    for (const QString& name : names) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        try {
            const auto layout = XlsxLayoutReader::read(file.readAll());
            ++read;
            for (const auto& table : layout.tables) {
                for (const auto& cell : table.cells) {
                    EXPECT_LT(cell.row, table.rowCount) << name.toStdString();
                    EXPECT_LE(cell.column + cell.columnSpan, table.columnCount) << name.toStdString();
                }
            }
        } catch (const VeylDocumentUnsupported&) {
        }
    }
    EXPECT_GE(read, 3) << "the seeds are readable workbooks";
}

} // namespace
