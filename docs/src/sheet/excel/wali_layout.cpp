#include "wali_layout.h"

#include "generated/wali_sheet_bremszettel_allg.h"
#include "generated/wali_sheet_bremszettel_tarvek.h"
#include "generated/wali_sheet_lok_daten.h"
#include "generated/wali_sheet_wagenliste.h"
#include "generated/wali_sheet_wu_protokoll.h"
#include "xlsx_workbook.h"

#include "asset/doc_assets.h"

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

QStringList WaliLayout::sheetNames()
{
    return {QStringLiteral("Wagenliste"), QStringLiteral("Bremszettel Lok-TARVEK"), QStringLiteral("WU Protokoll "),
            QStringLiteral("Bremszettel allgemein"), QStringLiteral("Lok-Daten")};
}

void WaliLayout::setWagonListPrintSetup(XlsxSheet& sheet)
{
    sheet.setPrintArea(QStringLiteral("A1:U80"));
    XlsxPageSetup setup;
    setup.landscape = false;
    setup.paperSize = 9;
    setup.marginLeft = setup.marginRight = 0.7 / 2.54;
    setup.marginTop = setup.marginBottom = 0;
    setup.marginHeader = setup.marginFooter = 0.8 / 2.54;
    setup.fitWidth = setup.fitHeight = 1;
    setup.printQuality = 300;
    setup.centerHorizontally = true;
    setup.centerVertically = true;
    sheet.setPageSetup(setup);
}

namespace {

void placePicture(XlsxSheet& sheet, const QByteArray& bytes, const QString& cell, int width, int height)
{
    const XlsxRange at = XlsxRange::parse(cell);
    sheet.addPicture({at.firstRow, at.firstColumn, bytes, width, height, QString()});
}

QByteArray image(const char* name)
{
    return DocAssets::read(QStringLiteral("images/") + QLatin1String(name));
}

// Above 700 m the template knows no deduction band of its own and would keep
// the 600 m rates, overstating the braked weight; there the rulebook's
// factors apply (a P train: 0.81 for wagons in P, 0.75 x 0.95 in G; a G
// train: 0.95 for wagons in G, none for wagons in P).
void applyLongTrainDeductions(XlsxSheet& sheet)
{
    sheet.writeFormula(QStringLiteral("AE14"),
                       QStringLiteral("=IF(J68>700,IF(R69=\"G\",0,0.19),IF(AE71=\"1\",0.1,IF(AE70=\"1\",0.05,IF(AE69=\"1\",0))))"));
    sheet.writeFormula(QStringLiteral("M69"),
                       QStringLiteral("=IF(J68>700,IF(R69=\"G\",0,-0.19),IF(AE71=\"1\",-0.1,IF(AE70=\"0\",0,IF(AE70=\"1\",-0.05))))"));
    sheet.writeFormula(QStringLiteral("AF74"),
                       QStringLiteral("=IF(J68>700,IF(R69=\"G\",0.05,IF(R69=\"P\",0.2875,0)),IF(R69=\"G\",0,IF(R69=\"P\",0.25,IF(R69=\"FALSCH\",0,))))"));
    sheet.writeFormula(QStringLiteral("N69"),
                       QStringLiteral("=IF(J68>700,IF(R69=\"G\",-0.05,IF(R69=\"P\",-0.2875,0)),IF(R69=\"G\",0,IF(R69=\"P\",-0.25,IF(R69=\"FALSCH\",0,))))"));
}

} // namespace

void WaliLayout::addLogo(XlsxWorkbook& workbook)
{
    const QByteArray logo = image("tarvek_logo.jpg");
    placePicture(workbook.sheet(0), logo, QStringLiteral("P1"), 160, 50);
    placePicture(workbook.sheet(1), logo, QStringLiteral("L2"), 160, 50);
    placePicture(workbook.sheet(2), logo, QStringLiteral("AJ1"), 160, 50);
}

void WaliLayout::addBrakeBlockIcons(XlsxWorkbook& workbook)
{
    struct Icon {
        int sheet;
        const char* cell;
        const char* file;
    };
    constexpr Icon icons[] = {
        {0, "Q73", "LL.png"}, {0, "Q74", "K.png"}, {0, "Q75", "D.png"},
        {1, "E21", "D.png"},  {3, "E21", "D.png"}, {1, "D22", "K.png"},
        {3, "D22", "K.png"},  {1, "E22", "L.png"}, {3, "E22", "L.png"},
    };
    for (const Icon& icon : icons) {
        const bool wide = QLatin1String(icon.file) == QLatin1String("LL.png");
        placePicture(workbook.sheet(icon.sheet), image(icon.file), QString::fromLatin1(icon.cell), wide ? 20 : 16, 14);
    }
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
    applyLongTrainDeductions(wagonList);
    setWagonListPrintSetup(wagonList);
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
