#pragma once

#include "layout/document_layout.h"

#include <QByteArray>

namespace veyl::compat {

// Reads an XLSX workbook into the document layout the import's table mapper
// works on: one table per worksheet in sheet order, cells with their text,
// number and merged spans, source "device".
//
// Workbooks come from users, so the reader bounds what it takes in: the
// archive's entry count and each entry's unpacked size (counted while
// unpacking, not taken from the archive's own claims), the shared strings,
// 5000 rows per sheet (rows beyond are not read), columns and cells. XML with
// a document type declaration is refused, so no entity is ever expanded.
// Depends on QtCore and libzip only.
class XlsxLayoutReader {
public:
    static constexpr int kMaxRows = 5000;
    static constexpr int kMaxColumns = 16384;        // the format's own last column, XFD
    static constexpr int kMaxCells = 500000;         // per workbook
    static constexpr int kMaxSheets = 256;
    static constexpr int kMaxEntries = 10000;
    static constexpr qint64 kMaxEntryBytes = 64LL * 1024 * 1024;
    static constexpr qint64 kMaxTotalBytes = 256LL * 1024 * 1024;
    static constexpr int kMaxSharedStrings = 1000000;

    // VeylDocumentUnsupported "Keine lesbare xlsx-Mappe: " + the reason when
    // the bytes are no readable workbook or exceed a bound.
    static layout::DocumentLayout read(const QByteArray& bytes);

    // The German form of a cell number: whole numbers without decimals, others
    // with six decimals less the zeros at the end, with a decimal comma
    // (2.5 → "2,5", 7.0 → "7", 1.0000004 → "1,").
    static QString deutsch(double value);
};

} // namespace veyl::compat
