// Generated from the tables of the customer's form by a script kept outside
// the project; do not edit the tables by hand.
#include "wali_sheet_lok_daten.h"

#include "sheet/excel/sheet_form.h"
#include "sheet/excel/wali_locomotives.h"
#include "sheet/excel/xlsx_workbook.h"

namespace veyl::docs {

// The form's tables, in a namespace of their own (sources are compiled in
// batches).
namespace wali_sheet_lok_daten_form {

constexpr SheetWidth kWidths[] = {
    {1, 8, 20.71},
    {9, 9, 15.71},
};

constexpr SheetEntry kHeadings[] = {
    {"A1", "Loknummer:"},
    {"B1", "LüP (m):"},
    {"C1", "Anzahl Achsen:"},
    {"D1", "Eigengewicht (t):"},
    {"E1", "Bremsgewicht P (t):"},
    {"F1", "Bremsgewicht G (t):"},
    {"A2", "NEIN"},
};

// n, font, size, emphasis, align, font colour, fill, number format, edges, cells
constexpr SheetStyle kStyles[] = {
    {52, "Arial", 10, "BI", "-/-", nullptr, nullptr, nullptr, "----", "A1:I1 G2:I2"},
    {53, "Arial", 10, "", "l/-", nullptr, nullptr, "0%", "----", "G3:I3 G4:I4"},
    {130, "Arial", 10, "", "l/-", nullptr, nullptr, "0.00", "----", "B3 B4"},
    {131, "Arial", 10, "", "l/-", nullptr, nullptr, nullptr, "----", "C3 E3 C4 E4 C5:C15"},
    {132, "Arial", 10, "", "-/-", nullptr, nullptr, nullptr, "----", "A2 A5:A15"},
    {133, "Arial", 10, "", "l/-", nullptr, nullptr, "0.00", "----", "B5:B15"},
    {134, "Arial", 10, "", "l/-", nullptr, nullptr, nullptr, "----",
     "B2:F2 D3 F3 D4 F4 D5:F5 D6:F6 D7:F7 D8:F8 D9:F9 D10:F10 D11:F11 D12:F12 D13:F13 D14:F14 D15:F15"},
};

} // namespace wali_sheet_lok_daten_form

void WaliSheetLokDaten::applyLayout(XlsxWorkbook& workbook, XlsxSheet& worksheet)
{
    using namespace wali_sheet_lok_daten_form;
    setWidths(worksheet, kWidths);
    writeTexts(worksheet, kHeadings);
    const auto locomotives = waliLocomotives();
    for (std::size_t i = 0; i < locomotives.size(); ++i)
        worksheet.writeText(QStringLiteral("A%1").arg(i + 3), QString::fromUtf8(locomotives[i].number));
    for (const char* column : {"B", "C", "D", "E", "F"})
        worksheet.writeNumber(QString::fromLatin1(column) + u'2', 0);
    for (std::size_t i = 0; i < locomotives.size(); ++i) {
        const WaliLocomotive& row = locomotives[i];
        const double values[] = {row.lengthMetres, double(row.axles), row.tareTonnes, row.brakedPTonnes,
                                 row.brakedGTonnes};
        for (int c = 0; c < 5; ++c)
            worksheet.writeNumber(xlsxColumnLetters(1 + c) + QString::number(i + 3), values[c]);
    }
    _applyStyles(workbook, worksheet);
}

void WaliSheetLokDaten::_applyStyles(XlsxWorkbook& workbook, XlsxSheet& worksheet)
{
    using namespace wali_sheet_lok_daten_form;
    applyStyles(workbook, worksheet, QStringLiteral("WaliSheetLokDaten"), kStyles);
}

} // namespace veyl::docs
