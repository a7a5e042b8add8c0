#include "veyl_doc_table.h"

#include "errors/errors.h"

namespace veyl::docs::docTable {

namespace {

PdfAlign textAlign(VeylDocAlign align)
{
    switch (align) {
    case VeylDocAlign::number: return PdfAlign::right;
    case VeylDocAlign::center: return PdfAlign::center;
    case VeylDocAlign::start: break;
    }
    return PdfAlign::left;
}

PdfTableStyle gridStyle(const VeylDocMetrics& metrics)
{
    return {docColors::rule, metrics.ruleWidth};
}

} // namespace

PdfTableCell zelle(VeylDocAlign align, const QFont& font, const VeylDocMetrics& metrics, bool lastColumn,
                   const QString& text, double width, bool unten)
{
    QFont sized = font;
    sized.setPointSizeF(metrics.cellSize);
    PdfTableCell cell;
    cell.runs = {{text, sized, Qt::black}};
    cell.align = textAlign(align);
    cell.valign = PdfVAlign::center;
    cell.width = width;
    cell.lines = PdfSides::only(true, true, lastColumn, unten);
    cell.inset = QMarginsF(4, 2, 4, 2);
    return cell;
}

PdfTableRow headRow(const std::vector<QString>& heads, const std::vector<double>& widths, const VeylDocFontSet& fonts,
                    const VeylDocMetrics& metrics)
{
    PdfTableRow row;
    const QFont font = fonts.displayBold->at(metrics.cellSize);
    for (std::size_t i = 0; i < heads.size(); ++i) {
        PdfTableCell cell = zelle(VeylDocAlign::center, font, metrics, i + 1 == heads.size(), heads[i], widths[i]);
        cell.background = docColors::headFill;
        row.push_back(std::move(cell));
    }
    return row;
}

std::vector<double> spannenbreiten(const std::vector<double>& columnWidths, const VeylDocSummaryRow& row)
{
    std::vector<double> widths;
    std::size_t index = 0;
    for (const VeylDocSummaryCell& cell : row) {
        const std::size_t end = index + std::size_t(std::max(1, cell.span));
        if (end > columnWidths.size())
            throw ArgumentError(QStringLiteral("Summenzeile reicht über die letzte Spalte hinaus"),
                                QStringLiteral("span"), cell.span);
        double width = 0;
        for (std::size_t i = index; i < end; ++i)
            width += columnWidths[i];
        widths.push_back(width);
        index = end;
    }
    return widths;
}

PdfBlockPtr groupHeader(const std::vector<QString>& groups, const std::vector<double>& widths,
                        const VeylDocFontSet& fonts, const VeylDocMetrics& metrics)
{
    std::vector<QString> labels;
    std::vector<double> cellWidths;
    QString previous;
    bool hasPrevious = false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const QString& group = groups[i];
        if (!group.isEmpty() && hasPrevious && group == previous) {
            cellWidths.back() += widths[i];
        } else {
            labels.push_back(group);
            cellWidths.push_back(widths[i]);
        }
        previous = group;
        hasPrevious = !group.isEmpty();
    }
    PdfTableRow row = headRow(labels, cellWidths, fonts, metrics);
    // Never alone at the foot of a page: it goes with the table below it.
    return std::make_shared<PdfKeepWithNext>(
        std::make_shared<PdfTable>(std::vector<PdfTableRow>{std::move(row)}, 0, gridStyle(metrics)));
}

PdfBlockPtr summary(const std::vector<double>& widths, const VeylDocFontSet& fonts, const VeylDocMetrics& metrics,
                    const std::vector<VeylDocSummaryRow>& rows)
{
    std::vector<PdfBlockPtr> tables;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const VeylDocSummaryRow& summaryRow = rows[r];
        const std::vector<double> cellWidths = spannenbreiten(widths, summaryRow);
        PdfTableRow row;
        for (std::size_t i = 0; i < summaryRow.size(); ++i) {
            const VeylDocSummaryCell& cell = summaryRow[i];
            VeylDocFontRef face;
            if (cell.align == VeylDocAlign::number)
                face = cell.bold ? fonts.numericBold : fonts.numeric;
            else
                face = cell.bold ? fonts.displayBold : fonts.body;
            row.push_back(zelle(cell.align, face->at(metrics.cellSize), metrics, i + 1 == summaryRow.size(),
                                cell.text, cellWidths[i], r + 1 == rows.size()));
        }
        tables.push_back(std::make_shared<PdfTable>(std::vector<PdfTableRow>{std::move(row)}, 0, gridStyle(metrics)));
    }
    return std::make_shared<PdfColumn>(std::move(tables));
}

} // namespace veyl::docs::docTable
