#pragma once

namespace veyl::docs {

class XlsxSheet;
class XlsxWorkbook;

// The second sheet of the wagon-list workbook, "Bremszettel Lok-TARVEK": the
// customer's brake sheet with a choice of up to two locomotives (L7, N7) from
// the sheet "Lok-Daten". No filler writes into it: its figures are formulas
// over "Wagenliste" and "Lok-Daten". A holder of static operations.
class WaliSheetBremszettelTarvek {
public:
    WaliSheetBremszettelTarvek() = delete;
    static void applyLayout(XlsxWorkbook& workbook, XlsxSheet& worksheet);

private:
    static void _applyStyles(XlsxWorkbook& workbook, XlsxSheet& worksheet);
    static void _applyConditionalFormats(XlsxSheet& worksheet);
};

} // namespace veyl::docs
