#pragma once

namespace veyl::docs {

class XlsxSheet;
class XlsxWorkbook;

// The third sheet of the wagon-list workbook, "WU Protokoll ": the protocol of
// the technical wagon inspection, a one-page form in A1:AR72. Its header
// fields copy cells of "Wagenliste" by formula; the answers are written later
// by the workbook writer. Every cell of A1:AP71 carries exactly one named
// style. A holder of static operations.
class WaliSheetWuProtokoll {
public:
    WaliSheetWuProtokoll() = delete;
    static void applyLayout(XlsxWorkbook& workbook, XlsxSheet& worksheet);

private:
    static void _applyStyles(XlsxWorkbook& workbook, XlsxSheet& worksheet);
    static void _applyConditionalFormats(XlsxSheet& worksheet);
};

} // namespace veyl::docs
