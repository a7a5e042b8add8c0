#pragma once

#include <QString>

#include <span>

namespace veyl::docs {

class XlsxSheet;
class XlsxWorkbook;

// The data of a sheet form as the generated sheet builders hold it, and the
// steps that lay it into a worksheet. Each builder keeps its tables in its
// own source file; these steps are the same for all of them.

// One named style: its number n (the name is the builder's prefix, "_" and
// n), font, size, emphasis ("B" bold, "I" italic, "U" underline, "W" wrap,
// "R" rotated by 90 degrees), alignment "h/v" (c, l, r, t or "-"), font and
// fill colours, number format, the four edges left, right, top and bottom
// ("-" none, "t" thin, "m" medium, "d" double; upper case: with the colour
// "#000000") and its cells, blank-separated A1 references.
struct SheetStyle {
    int n;
    const char* font;
    double size;
    const char* emphasis;
    const char* align;
    const char* fontColor;
    const char* fill;
    const char* numberFormat;
    const char* edges;
    const char* cells;
};

struct SheetEntry {
    const char* cell;
    const char* text; // a text, or a formula with its leading "="
};

struct SheetNumber {
    const char* cell;
    double value;
};

struct SheetRule {
    const char* range;
    const char* formula; // without "="
    const char* fill;
    const char* fontColor; // nullptr: none
};

struct SheetWidth {
    int firstColumn; // 1-based
    int lastColumn;
    double width;
};

struct SheetHeight {
    int row; // 1-based
    double height;
};

void setWidths(XlsxSheet& sheet, std::span<const SheetWidth> widths);
void setHeights(XlsxSheet& sheet, std::span<const SheetHeight> heights);
void mergeAll(XlsxSheet& sheet, std::span<const char* const> ranges);
void writeTexts(XlsxSheet& sheet, std::span<const SheetEntry> texts);
void writeNumbers(XlsxSheet& sheet, std::span<const SheetNumber> numbers);
void writeFormulas(XlsxSheet& sheet, std::span<const SheetEntry> formulas);
// Creates each style in table order and assigns it to its cells right after.
void applyStyles(XlsxWorkbook& workbook, XlsxSheet& sheet, const QString& prefix, std::span<const SheetStyle> styles);
// Adds each rule on its own range, in table order.
void addRules(XlsxSheet& sheet, std::span<const SheetRule> rules);

} // namespace veyl::docs
