// libFuzzer entry: arbitrary bytes as a workbook. The reader may refuse them
// (VeylDocumentUnsupported) but must not crash, hang, throw anything else or
// give a table whose cells lie outside its counts or bounds.
#include "layout/document_reader_errors.h"
#include "legacy/compat/xlsx_layout_reader.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void broken(const char* rule)
{
    std::fprintf(stderr, "xlsx_layout_reader: %s\n", rule);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    using veyl::compat::XlsxLayoutReader;
    veyl::layout::DocumentLayout layout;
    try {
        layout = XlsxLayoutReader::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const veyl::VeylDocumentUnsupported& e) {
        if (!e.message().startsWith(QStringLiteral("Keine lesbare xlsx-Mappe: ")))
            broken("refusal without its message");
        return 0;
    }
    if (layout.source != veyl::layout::DocumentLayoutSource::device)
        broken("source is not the device");
    if (layout.tables.size() > XlsxLayoutReader::kMaxSheets)
        broken("more tables than sheets allowed");
    for (const auto& table : layout.tables) {
        if (table.rowCount < 0 || table.rowCount > XlsxLayoutReader::kMaxRows)
            broken("row count outside 0..5000");
        for (const auto& cell : table.cells) {
            if (cell.row < 0 || cell.row >= table.rowCount)
                broken("cell row outside the row count");
            if (cell.column < 0 || cell.column >= XlsxLayoutReader::kMaxColumns)
                broken("cell column outside the bounds");
            if (cell.rowSpan < 1 || cell.columnSpan < 1)
                broken("span below 1");
            if (cell.column + cell.columnSpan > table.columnCount)
                broken("cell beyond the column count");
            if (cell.text.trimmed().isEmpty() && !cell.number)
                broken("empty cell added");
        }
    }
    return 0;
}
