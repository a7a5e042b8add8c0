#pragma once

#include "layout/document_layout.h"
#include "reading/wagon_table_mapper.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <string>

namespace veyl::reading::testing {

// A table of plain cells, one per non-null text, counts as declared by the
// rows given.
inline layout::LayoutTable tableOf(std::initializer_list<std::initializer_list<const char16_t*>> rows)
{
    layout::LayoutTable table;
    int r = 0;
    for (const auto& row : rows) {
        int c = 0;
        for (const char16_t* text : row) {
            if (text) {
                layout::LayoutCell cell;
                cell.row = r;
                cell.column = c;
                cell.text = QString::fromUtf16(text);
                table.cells.append(cell);
            }
            ++c;
        }
        table.columnCount = std::max(table.columnCount, c);
        ++r;
    }
    table.rowCount = r;
    return table;
}

inline layout::LayoutCell cellAt(int row, int column, const char16_t* text, int rowSpan = 1, int columnSpan = 1)
{
    layout::LayoutCell cell;
    cell.row = row;
    cell.column = column;
    cell.rowSpan = rowSpan;
    cell.columnSpan = columnSpan;
    cell.text = QString::fromUtf16(text);
    return cell;
}

inline QString number(double value) { return QString::number(value, 'g', 12); }

// A row in one line: the digits, then every figure present, then the issues.
// "338066520077 type=Sgns load=22.5 ! IssueCheckDigitMissing()"
inline std::string describe(const WagonTableRow& row)
{
    QStringList parts{row.digits};
    const auto text = [&](const char* key, const std::optional<QString>& value) {
        if (value) parts.append(QLatin1String(key) + u'=' + *value);
    };
    const auto figure = [&](const char* key, const std::optional<double>& value) {
        if (value) parts.append(QLatin1String(key) + u'=' + number(*value));
    };
    text("type", row.wagonType);
    figure("tare", row.tareTonnes);
    figure("load", row.loadTonnes);
    figure("gross", row.grossTonnes);
    figure("braked", row.brakedWeightTonnes);
    figure("length", row.lengthOverBuffersMetres);
    if (row.axles) parts.append(QStringLiteral("axles=%1").arg(*row.axles));
    text("dest", row.destination);
    text("dg", row.dangerousGoodsSummary());
    text("kl", row.hazardClass);
    text("kemler", row.hazardNumber);
    if (!row.issues.empty()) {
        QStringList issues;
        for (const WagonRowIssue& issue : row.issues) issues.append(toString(issue));
        parts.append(QStringLiteral("! ") + issues.join(u','));
    }
    return parts.join(u' ').toStdString();
}

inline std::vector<std::string> describe(const std::vector<WagonTableRow>& rows)
{
    std::vector<std::string> out;
    for (const WagonTableRow& row : rows) out.push_back(describe(row));
    return out;
}

} // namespace veyl::reading::testing
