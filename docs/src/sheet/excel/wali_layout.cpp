#include "wali_layout.h"

#include "generated/wali_sheet_bremszettel_allg.h"
#include "generated/wali_sheet_bremszettel_tarvek.h"
#include "generated/wali_sheet_lok_daten.h"
#include "generated/wali_sheet_wagenliste.h"
#include "generated/wali_sheet_wu_protokoll.h"
#include "xlsx_workbook.h"

namespace veyl::docs {

void WaliLayout::setPrintSetup(XlsxSheet& sheet, const QString& range)
{
    sheet.setPrintArea(range);
    XlsxPageSetup setup;
    setup.landscape = false;
    setup.paperSize = 9;
    setup.marginLeft = setup.marginRight = setup.marginTop = setup.marginBottom = 0.4 / 2.54;
    setup.marginHeader = setup.marginFooter = 0;
    setup.fitWidth = setup.fitHeight = 1;
    setup.printQuality = 300;
    setup.centerHorizontally = true;
    setup.centerVertically = false;
    sheet.setPageSetup(setup);
}

std::unique_ptr<XlsxWorkbook> WaliLayout::emptyWorkbook()
{
    auto workbook = std::make_unique<XlsxWorkbook>();
    XlsxSheet& wagonList = workbook->addSheet(QStringLiteral("Wagenliste"));
    XlsxSheet& customerBrakes = workbook->addSheet(QStringLiteral("Bremszettel Lok-TARVEK"));
    XlsxSheet& protocol = workbook->addSheet(QStringLiteral("WU Protokoll "));
    XlsxSheet& generalBrakes = workbook->addSheet(QStringLiteral("Bremszettel allgemein"));
    XlsxSheet& locomotives = workbook->addSheet(QStringLiteral("Lok-Daten"));
    wagonList.setTabColor(QStringLiteral("#FF99CC"));
    customerBrakes.setTabColor(QStringLiteral("#339966"));
    protocol.setTabColor(QStringLiteral("#E36C0A"));
    generalBrakes.setTabColor(QStringLiteral("#77933C"));

    WaliSheetWagenliste::applyLayout(*workbook, wagonList);
    // COUNTA also counts the wagon numbers that the filling writes as texts.
    wagonList.writeFormula(QStringLiteral("AD15"), QStringLiteral("=COUNTA(B15:B67)"));
    WaliSheetBremszettelTarvek::applyLayout(*workbook, customerBrakes);
    setPrintSetup(customerBrakes, QStringLiteral("A1:I43"));
    WaliSheetWuProtokoll::applyLayout(*workbook, protocol);
    setPrintSetup(protocol, QStringLiteral("A1:AR73"));
    WaliSheetBremszettelAllg::applyLayout(*workbook, generalBrakes);
    setPrintSetup(generalBrakes, QStringLiteral("A1:I43"));
    WaliSheetLokDaten::applyLayout(*workbook, locomotives);
    return workbook;
}

} // namespace veyl::docs
