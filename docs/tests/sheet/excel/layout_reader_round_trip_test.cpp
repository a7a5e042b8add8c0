// Workbooks the kit writes read back through the workbook layout reader that
// imports users' workbooks: values as the import sees them, merges as spans.

#include "sheet/excel/wali_layout.h"
#include "sheet/excel/xlsx_workbook.h"
#include "sheet/excel/xlsx_writer.h"

#include "legacy/compat/xlsx_layout_reader.h"
#include "layout/document_layout.h"

#include <gtest/gtest.h>

namespace veyl::docs {
namespace {

const layout::LayoutCell* cellAt(const layout::LayoutTable& table, int row, int column)
{
    for (const layout::LayoutCell& cell : table.cells)
        if (cell.row == row && cell.column == column)
            return &cell;
    return nullptr;
}

TEST(LayoutReaderRoundTrip, values_and_merges_of_a_written_workbook_read_back)
{
    XlsxWorkbook book;
    XlsxSheet& sheet = book.addSheet(QStringLiteral("Wagenliste"));
    book.addSheet(QStringLiteral("Leer"));
    sheet.merge(QStringLiteral("B2:D3"));
    sheet.writeText(QStringLiteral("B2"), QStringLiteral("Bremszettel"));
    sheet.writeText(QStringLiteral("A4"), QStringLiteral("0042"));
    sheet.writeNumber(QStringLiteral("B4"), 12.5);
    sheet.writeNumber(QStringLiteral("C4"), 88);

    const layout::DocumentLayout read = compat::XlsxLayoutReader::read(XlsxWriter::toBytes(book));
    ASSERT_EQ(read.tables.size(), 2);
    const layout::LayoutTable& first = read.tables.at(0);
    const layout::LayoutCell* title = cellAt(first, 1, 1);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, QStringLiteral("Bremszettel"));
    EXPECT_EQ(title->rowSpan, 2);
    EXPECT_EQ(title->columnSpan, 3);
    ASSERT_TRUE(cellAt(first, 3, 0));
    EXPECT_EQ(cellAt(first, 3, 0)->text, QStringLiteral("0042"));
    EXPECT_FALSE(cellAt(first, 3, 0)->number) << "a digit text stays text";
    ASSERT_TRUE(cellAt(first, 3, 1));
    EXPECT_EQ(cellAt(first, 3, 1)->text, QStringLiteral("12,5"));
    EXPECT_EQ(cellAt(first, 3, 1)->number, 12.5);
    EXPECT_EQ(cellAt(first, 3, 2)->text, QStringLiteral("88"));
    EXPECT_TRUE(read.tables.at(1).cells.isEmpty());
}

TEST(LayoutReaderRoundTrip, the_wagon_list_workbook_reads_back_with_its_five_sheets)
{
    const QByteArray bytes = XlsxWriter::toBytes(*WaliLayout::emptyWorkbook());
    const layout::DocumentLayout read = compat::XlsxLayoutReader::read(bytes);
    ASSERT_EQ(read.tables.size(), 5);
    for (const layout::LayoutTable& table : read.tables)
        EXPECT_FALSE(table.cells.isEmpty());
}

} // namespace
} // namespace veyl::docs
