#pragma once

namespace veyl::docs {

class XlsxSheet;
class XlsxWorkbook;

// The fourth sheet of the wagon-list workbook, "Bremszettel allgemein": the
// general brake sheet form. Its wagon-train column and header read the sheet
// "Wagenliste" by formula; the workbook writer fills the locomotive cells
// H10, H11, H12, H24 and I13 later. A holder of static operations.
class WaliSheetBremszettelAllg {
public:
    WaliSheetBremszettelAllg() = delete;
    static void applyLayout(XlsxWorkbook& workbook, XlsxSheet& worksheet);

private:
    static void _applyStyles(XlsxWorkbook& workbook, XlsxSheet& worksheet);
    static void _applyConditionalFormats(XlsxSheet& worksheet);
};

} // namespace veyl::docs
