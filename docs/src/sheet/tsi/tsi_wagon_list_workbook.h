#pragma once

#include "tsi_brake_sheet_data.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace veyl::docs {

// The wagon list of the international brake sheet (fields 45 to 59) as a
// workbook of one sheet, every value written as text, for users who edit or
// filter the list in a spreadsheet program.
class TsiWagonListWorkbook {
public:
    TsiWagonListWorkbook() = delete;

    // Failures of the writer or the repair passes propagate; no partial bytes.
    static QByteArray build(const TsiBrakeSheetData& data, const TsiBrakeSheetTexts& texts);
    // The title with \ / * ? : [ ] blanked, trimmed, cut to 31 characters.
    static QString sheetNameFor(const TsiBrakeSheetTexts& texts);
    static QStringList labels(const TsiBrakeSheetData& data, const TsiBrakeSheetTexts& texts);
    static QStringList rowValues(const TsiVehicleRow& row);
    // The print-title rows as 'Name'!$5:$7, the form spreadsheet programs accept.
    static QByteArray printTitlesRepaired(const QByteArray& bytes, const QString& sheetName);
    // Column widths in character units, from the PDF widths and the minima.
    static double columnWidth(int column);
};

} // namespace veyl::docs
