#include "excel_briefkopf.h"

#include "unternehmens_signatur.h"
#include "unternehmens_signatur_excel.h"

#include "sheet/excel/xlsx_workbook.h"

namespace veyl::compat {

namespace {

const QString kFett = QStringLiteral("Briefkopf fett");

void schreibe(docs::XlsxWorkbook& mappe, docs::XlsxSheet& blatt, int zeile, const QString& text, bool fett)
{
    const QString zelle = QStringLiteral("A%1").arg(zeile);
    blatt.writeText(zelle, text);
    if (fett) {
        if (mappe.styleIndex(kFett) < 0)
            mappe.addNamedStyle(kFett).bold = true;
        blatt.applyStyle(zelle, kFett);
    }
}

} // namespace

int excelBriefkopf(docs::XlsxWorkbook& mappe, docs::XlsxSheet& blatt, const UnternehmensSignatur& signatur,
                   const QString& titel, const QString& untertitel)
{
    int zeile = 1;
    if (excelLogoEinsetzen(blatt, signatur.logoFuerExcel(), 40, 220, 1)) {
        blatt.setRowHeight(1, 32);
        zeile = 2;
    }
    const auto zeileSchreiben = [&](const QString& text, bool fett) {
        if (text.trimmed().isEmpty())
            return;
        schreibe(mappe, blatt, zeile, text.trimmed(), fett);
        ++zeile;
    };
    zeileSchreiben(signatur.firmenname, true);
    zeileSchreiben(signatur.anschriftEinzeilig(), false);
    zeileSchreiben(signatur.kontaktZeile(), false);
    if (zeile > 1)
        ++zeile;
    zeileSchreiben(titel, true);
    if (untertitel.trimmed().isEmpty())
        return zeile + 1;
    schreibe(mappe, blatt, zeile, untertitel.trimmed(), false);
    return zeile + 2;
}

} // namespace veyl::compat
