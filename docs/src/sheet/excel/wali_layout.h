#pragma once

#include <QString>
#include <QStringList>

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

    // "Wagenliste", "Bremszettel Lok-TARVEK", "WU Protokoll " (with its
    // blank), "Bremszettel allgemein", "Lok-Daten": the template's formulas
    // refer to the sheets by these names.
    static QStringList sheetNames();

    // A failure of a builder or of the workbook kit propagates.
    static std::unique_ptr<XlsxWorkbook> emptyWorkbook();

    // The logo on sheets 0, 1 and 2 (160 x 50 px); the bytes are read once.
    // StateError when the picture cannot be read.
    static void addLogo(XlsxWorkbook& workbook);
    // The brake-block icons beside the counts of the wagon list and of both
    // brake sheets. StateError when a picture cannot be read.
    static void addBrakeBlockIcons(XlsxWorkbook& workbook);

    // The wagon list's print set-up: print area A1:U80, portrait A4, 0.7 cm
    // left and right, no top or bottom margin, 0.8 cm header and footer
    // margins, one page, 300 dpi, centred both ways.
    static void setWagonListPrintSetup(XlsxSheet& sheet);

    // The print set-up of one sheet: print area `range` (the sheet's own
    // print-area name), portrait A4, 0.4 cm margins, no header or footer
    // margin, one page wide and tall, 300 dpi, centred horizontally.
    static void setPrintSetup(XlsxSheet& sheet, const QString& range);
};

} // namespace veyl::docs
