#pragma once

#include "font/veyl_doc_fonts.h"
#include "page/pdf_layout.h"
#include "page/veyl_page_document.h"

#include <QString>

#include <functional>
#include <vector>

namespace veyl::docs {

enum class VeylDocAlign { start, number, center };

// One column of a ruled data table over items of type T.
template <typename T>
struct VeylDocColumn {
    QString header;
    std::function<QString(const T&)> value;
    VeylDocAlign align = VeylDocAlign::start;
    QString gruppe; // group label above the head; empty: none
    double width = 0;
};

struct VeylDocSummaryCell {
    QString text;
    int span = 1;
    VeylDocAlign align = VeylDocAlign::start;
    bool bold = false;
};

using VeylDocSummaryRow = std::vector<VeylDocSummaryCell>;

// The non-generic part of the table: cells, widths and the three blocks.
namespace docTable {
// One cell: 8 pt text, insets 4/2, top and left lines, right on the last
// column, bottom only when `unten`.
PdfTableCell zelle(VeylDocAlign align, const QFont& font, const VeylDocMetrics& metrics, bool lastColumn,
                   const QString& text, double width, bool unten = false);
// Widths of summary cells by their spans; ArgumentError (a range error) when
// the spans run past the last column.
std::vector<double> spannenbreiten(const std::vector<double>& columnWidths, const VeylDocSummaryRow& row);
PdfBlockPtr groupHeader(const std::vector<QString>& groups, const std::vector<double>& widths,
                        const VeylDocFontSet& fonts, const VeylDocMetrics& metrics);
PdfBlockPtr summary(const std::vector<double>& widths, const VeylDocFontSet& fonts, const VeylDocMetrics& metrics,
                    const std::vector<VeylDocSummaryRow>& rows);
PdfTableRow headRow(const std::vector<QString>& heads, const std::vector<double>& widths, const VeylDocFontSet& fonts,
                    const VeylDocMetrics& metrics);
} // namespace docTable

// A ruled data table for a PDF section: group labels, the head (repeated on
// every page the table runs over), one row per item (rows never split), and
// summary rows whose cells may span columns. The three parts are separate
// blocks placed one under the other.
class VeylDocTable {
public:
    VeylDocTable() = delete;

    template <typename T>
    static std::vector<double> _breiten(const std::vector<VeylDocColumn<T>>& columns)
    {
        std::vector<double> widths;
        for (const auto& column : columns)
            widths.push_back(column.width);
        return widths;
    }

    template <typename T>
    static PdfBlockPtr build(const std::vector<VeylDocColumn<T>>& columns, const VeylDocFontSet& fonts,
                             const VeylDocMetrics& metrics, const std::vector<T>& items)
    {
        const std::vector<double> widths = _breiten(columns);
        std::vector<QString> heads;
        for (const auto& column : columns)
            heads.push_back(column.header);
        std::vector<PdfTableRow> rows{docTable::headRow(heads, widths, fonts, metrics)};
        const QFont font = fonts.bodyBold->at(metrics.cellSize);
        for (const T& item : items) {
            PdfTableRow row;
            for (std::size_t i = 0; i < columns.size(); ++i)
                row.push_back(docTable::zelle(columns[i].align, font, metrics, i + 1 == columns.size(),
                                              columns[i].value(item), widths[i]));
            rows.push_back(std::move(row));
        }
        PdfTableStyle style{docColors::rule, metrics.ruleWidth};
        return std::make_shared<PdfTable>(std::move(rows), 1, style);
    }

    template <typename T>
    static PdfBlockPtr groupHeader(const std::vector<VeylDocColumn<T>>& columns, const VeylDocFontSet& fonts,
                                   const VeylDocMetrics& metrics)
    {
        std::vector<QString> groups;
        for (const auto& column : columns)
            groups.push_back(column.gruppe);
        return docTable::groupHeader(groups, _breiten(columns), fonts, metrics);
    }

    template <typename T>
    static PdfBlockPtr summary(const std::vector<VeylDocColumn<T>>& columns, const VeylDocFontSet& fonts,
                               const VeylDocMetrics& metrics, const std::vector<VeylDocSummaryRow>& rows)
    {
        return docTable::summary(_breiten(columns), fonts, metrics, rows);
    }
};

} // namespace veyl::docs
