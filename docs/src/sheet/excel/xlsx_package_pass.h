#pragma once

#include "xlsx_workbook.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace veyl::docs {

// What the pass over a saved package needs to know of the workbook that
// libxlsxwriter wrote: which format each cell was given, which named style
// each format belongs to, and the sheet settings that library cannot write.
struct XlsxPackagePlan {
    struct Sheet {
        std::map<std::pair<int, int>, int> cellFormat; // (row, column) -> format index
        std::vector<XlsxConditionalRule> rules;
        std::optional<double> marginHeader;
        std::optional<double> marginFooter;
        int printQuality = 0;
    };
    std::vector<QString> styleNames;
    std::vector<int> styleFormats; // each named style's own look, as a format index
    std::vector<int> formatXf;     // the xf that libxlsxwriter gave each format
    std::vector<int> formatStyle;  // the named style of each format; -1: none
    std::vector<Sheet> sheets;
};

// Reworks the package that libxlsxwriter saved: every format becomes a cell
// format of its own tied to its named style, the named styles enter the style
// collection, the conditional-format rules are written as one block each in
// the order added, formulas without a stored result lose the placeholder
// result, and the page set-up gets its header and footer margins and print
// quality. StateError when the package cannot be read or written.
QByteArray applyPackagePass(const QByteArray& package, const XlsxPackagePlan& plan);

} // namespace veyl::docs
