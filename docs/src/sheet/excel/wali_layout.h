#pragma once

#include <QString>

#include <memory>

namespace veyl::docs {

class XlsxSheet;
class XlsxWorkbook;

// The empty wagon-list workbook: its five sheets in order, laid out by their
// generated builders, with their tab colours and the print set-up of the
// brake sheets and the inspection protocol. The writers of the document
// sheets fill it afterwards.
class WaliLayout {
public:
    WaliLayout() = delete;

    // A failure of a builder or of the workbook kit propagates.
    static std::unique_ptr<XlsxWorkbook> emptyWorkbook();

    // The print set-up of one sheet: print area `range` (the sheet's own
    // print-area name), portrait A4, 0.4 cm margins, no header or footer
    // margin, one page wide and tall, 300 dpi, centred horizontally.
    static void setPrintSetup(XlsxSheet& sheet, const QString& range);
};

} // namespace veyl::docs
