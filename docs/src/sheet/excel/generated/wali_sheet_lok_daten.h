#pragma once

namespace veyl::docs {

class XlsxSheet;
class XlsxWorkbook;

// The fifth sheet of the wagon-list workbook, "Lok-Daten": the fixed table of
// the customer's locomotives that the customer brake sheet looks up by
// address (row 2 "NEIN" with zeros, rows 3 to 15 one locomotive each). It has
// no conditional formats. A holder of static operations.
class WaliSheetLokDaten {
public:
    WaliSheetLokDaten() = delete;
    static void applyLayout(XlsxWorkbook& workbook, XlsxSheet& worksheet);

private:
    static void _applyStyles(XlsxWorkbook& workbook, XlsxSheet& worksheet);
};

} // namespace veyl::docs
