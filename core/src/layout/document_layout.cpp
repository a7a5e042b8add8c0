#include "layout/document_layout.h"

#include "layout/layout_grid.h"

#include <QHash>

namespace veyl::layout {

QString toString(DocumentLayoutSource source)
{
    switch (source) {
    case DocumentLayoutSource::device: return QStringLiteral("device");
    case DocumentLayoutSource::service: return QStringLiteral("service");
    }
    return {};
}

QString LayoutCell::toString() const
{
    return QStringLiteral("LayoutCell(%1,%2: \"%3\")").arg(row).arg(column).arg(text);
}

size_t qHash(const LayoutCell& cell, size_t seed) noexcept
{
    return qHashMulti(seed, cell.row, cell.column, cell.rowSpan, cell.columnSpan, cell.text, cell.header,
                      cell.confidence.has_value(), cell.confidence.value_or(0.0), cell.number.has_value(),
                      cell.number.value_or(0.0));
}

LayoutGrid LayoutTable::grid() const { return LayoutGrid(*this); }

QString LayoutTable::toString() const
{
    return QStringLiteral("LayoutTable(%1x%2, %3 cells)").arg(rowCount).arg(columnCount).arg(cells.size());
}

QString LayoutLine::toString() const
{
    return QStringLiteral("LayoutLine(\"%1\", page %2)")
        .arg(text, page ? QString::number(*page) : QStringLiteral("null"));
}

bool DocumentLayout::isEmpty() const
{
    if (!lines.isEmpty()) return false;
    for (const LayoutTable& table : tables) {
        for (const LayoutCell& cell : table.cells) {
            if (!cell.text.trimmed().isEmpty()) return false;
        }
    }
    return true;
}

QString DocumentLayout::toString() const
{
    return QStringLiteral("DocumentLayout(%1, %2 tables, %3 lines)")
        .arg(layout::toString(source))
        .arg(tables.size())
        .arg(lines.size());
}

} // namespace veyl::layout
