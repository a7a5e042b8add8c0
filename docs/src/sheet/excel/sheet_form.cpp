#include "sheet_form.h"

#include "xlsx_workbook.h"

namespace veyl::docs {

namespace {

XlsxLine lineOf(char code)
{
    switch (code) {
    case 't': case 'T': return XlsxLine::thin;
    case 'm': case 'M': return XlsxLine::medium;
    case 'd': case 'D': return XlsxLine::doubleLine;
    default: return XlsxLine::none;
    }
}

XlsxHAlign horizontalOf(char code)
{
    switch (code) {
    case 'l': return XlsxHAlign::left;
    case 'c': return XlsxHAlign::center;
    case 'r': return XlsxHAlign::right;
    default: return XlsxHAlign::general;
    }
}

XlsxVAlign verticalOf(char code)
{
    switch (code) {
    case 't': return XlsxVAlign::top;
    case 'c': return XlsxVAlign::center;
    default: return XlsxVAlign::bottom;
    }
}

} // namespace

void setWidths(XlsxSheet& sheet, std::span<const SheetWidth> widths)
{
    for (const SheetWidth& run : widths)
        sheet.setColumnWidths(run.firstColumn, run.lastColumn, run.width);
}

void setHeights(XlsxSheet& sheet, std::span<const SheetHeight> heights)
{
    for (const SheetHeight& row : heights)
        sheet.setRowHeight(row.row, row.height);
}

void mergeAll(XlsxSheet& sheet, std::span<const char* const> ranges)
{
    for (const char* range : ranges)
        sheet.merge(QString::fromLatin1(range));
}

void writeTexts(XlsxSheet& sheet, std::span<const SheetEntry> texts)
{
    for (const SheetEntry& entry : texts)
        sheet.writeText(QString::fromLatin1(entry.cell), QString::fromUtf8(entry.text));
}

void writeNumbers(XlsxSheet& sheet, std::span<const SheetNumber> numbers)
{
    for (const SheetNumber& entry : numbers)
        sheet.writeNumber(QString::fromLatin1(entry.cell), entry.value);
}

void writeFormulas(XlsxSheet& sheet, std::span<const SheetEntry> formulas)
{
    for (const SheetEntry& entry : formulas)
        sheet.writeFormula(QString::fromLatin1(entry.cell), QString::fromUtf8(entry.text));
}

void applyStyles(XlsxWorkbook& workbook, XlsxSheet& sheet, const QString& prefix, std::span<const SheetStyle> styles)
{
    for (const SheetStyle& row : styles) {
        const QString name = prefix + u'_' + QString::number(row.n);
        XlsxFormat& format = workbook.addNamedStyle(name);
        format.fontName = QString::fromLatin1(row.font);
        format.fontSize = row.size;
        const QLatin1StringView emphasis(row.emphasis);
        format.bold = emphasis.contains(u'B');
        format.italic = emphasis.contains(u'I');
        format.underline = emphasis.contains(u'U');
        format.wrap = emphasis.contains(u'W');
        format.rotation = emphasis.contains(u'R') ? 90 : 0;
        format.horizontal = horizontalOf(row.align[0]);
        format.vertical = verticalOf(row.align[2]);
        if (row.fontColor)
            format.fontColor = QString::fromLatin1(row.fontColor);
        if (row.fill)
            format.fillColor = QString::fromLatin1(row.fill);
        if (row.numberFormat)
            format.numberFormat = QString::fromUtf8(row.numberFormat);
        const XlsxSide sides[] = {XlsxSide::left, XlsxSide::right, XlsxSide::top, XlsxSide::bottom};
        for (int i = 0; i < 4; ++i) {
            const char code = row.edges[i];
            if (lineOf(code) == XlsxLine::none)
                continue;
            const bool colored = code >= 'A' && code <= 'Z';
            format.edge(sides[i]) = {lineOf(code), colored ? QStringLiteral("#000000") : QString()};
        }
        for (const QString& cells : QString::fromLatin1(row.cells).split(u' ', Qt::SkipEmptyParts))
            sheet.applyStyle(cells, name);
    }
}

void addRules(XlsxSheet& sheet, std::span<const SheetRule> rules)
{
    for (const SheetRule& rule : rules) {
        sheet.addConditionalRule({QString::fromLatin1(rule.range), QString::fromUtf8(rule.formula),
                                  QString::fromLatin1(rule.fill),
                                  rule.fontColor ? QString::fromLatin1(rule.fontColor) : QString()});
    }
}

} // namespace veyl::docs
