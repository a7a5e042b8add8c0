#pragma once

#include <QByteArray>
#include <QString>

namespace veyl::docs {

class XlsxWorkbook;

// Writes an XlsxWorkbook as an Office Open XML spreadsheet. The cells, widths,
// heights, merges, pictures, validations and page set-up go through
// libxlsxwriter; a pass over the saved package then adds what that library
// cannot write: the named cell styles of the style collection (each cell
// format tied to its style), conditional-format rules as one block per rule
// in the order added, formulas saved without a result unless one was stored,
// header and footer margins and the print quality. A failure of either step
// raises StateError; nothing half written is left behind.
class XlsxWriter {
public:
    static QByteArray toBytes(const XlsxWorkbook& workbook);

    // Writes the workbook into `folder` under `fileName` through a temporary
    // file that is renamed when complete, and returns the path. The name is
    // outside input: ArgumentError when it is not one safe file name (no
    // separators, "..", control characters or device names).
    static QString save(const XlsxWorkbook& workbook, const QString& folder, const QString& fileName);
};

} // namespace veyl::docs
