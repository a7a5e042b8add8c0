#pragma once

namespace veyl::docs {

class XlsxSheet;
class XlsxWorkbook;

// The first sheet of the wagon-list workbook, "Wagenliste": the freight-train
// wagon list form for up to 53 wagons with the train's sums and braked-weight
// computation as formulas. The other sheets read its summary cells by
// address (R70 to R77, AA68, AB69, I2, A6, O6, I75). A holder of static
// operations.
class WaliSheetWagenliste {
public:
    WaliSheetWagenliste() = delete;
    static void applyLayout(XlsxWorkbook& workbook, XlsxSheet& worksheet);

private:
    static void _applyStyles(XlsxWorkbook& workbook, XlsxSheet& worksheet);
    static void _applyConditionalFormats(XlsxSheet& worksheet);
};

} // namespace veyl::docs
