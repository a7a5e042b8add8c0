#include "layout/layout_grid.h"

#include <algorithm>

namespace veyl::layout {

QString toString(LayoutTableIssueKind kind)
{
    switch (kind) {
    case LayoutTableIssueKind::cellOutsideTable: return QStringLiteral("cellOutsideTable");
    case LayoutTableIssueKind::tooManyRows: return QStringLiteral("tooManyRows");
    case LayoutTableIssueKind::tooManyColumns: return QStringLiteral("tooManyColumns");
    case LayoutTableIssueKind::tooManyCells: return QStringLiteral("tooManyCells");
    }
    return {};
}

QString LayoutTableIssue::toString() const
{
    return QStringLiteral("LayoutTableIssue(%1, %2 cells)").arg(layout::toString(kind)).arg(droppedCells);
}

namespace {

// The extent along one axis: every corner inside; spans reach on up to the
// declared count, never beyond the cells themselves.
qint64 extent(qint64 cornerEnd, qint64 spanEnd, int declared)
{
    return std::max(cornerEnd, std::min<qint64>(declared, spanEnd));
}

} // namespace

LayoutGrid::LayoutGrid(const LayoutTable& table) : m_cells(table.cells)
{
    // Read through a const view: the list is shared with the table.
    const QList<LayoutCell>& cells = m_cells;
    // The cells that take part: corners not negative, at most maxCells.
    std::vector<int> kept;
    qsizetype outside = 0;
    qsizetype beyondCellLimit = 0;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const LayoutCell& c = cells[i];
        if (c.row < 0 || c.column < 0) {
            ++outside;
        } else if (int(kept.size()) >= maxCells) {
            ++beyondCellLimit;
        } else {
            kept.push_back(int(i));
        }
    }
    if (outside > 0) m_issues.append({LayoutTableIssueKind::cellOutsideTable, outside});
    if (beyondCellLimit > 0) m_issues.append({LayoutTableIssueKind::tooManyCells, beyondCellLimit});
    if (kept.empty()) return;

    qint64 cornerRows = 0, cornerColumns = 0, spanRows = 0, spanColumns = 0;
    for (int i : kept) {
        const LayoutCell& c = cells[i];
        cornerRows = std::max<qint64>(cornerRows, qint64(c.row) + 1);
        cornerColumns = std::max<qint64>(cornerColumns, qint64(c.column) + 1);
        spanRows = std::max<qint64>(spanRows, qint64(c.row) + std::max(1, c.rowSpan));
        spanColumns = std::max<qint64>(spanColumns, qint64(c.column) + std::max(1, c.columnSpan));
    }
    qint64 rows = extent(cornerRows, spanRows, table.rowCount);
    qint64 columns = extent(cornerColumns, spanColumns, table.columnCount);

    if (rows > maxRows) {
        const auto beyond = std::count_if(kept.begin(), kept.end(), [&](int i) { return cells[i].row >= maxRows; });
        m_issues.append({LayoutTableIssueKind::tooManyRows, qsizetype(beyond)});
        kept.erase(std::remove_if(kept.begin(), kept.end(), [&](int i) { return cells[i].row >= maxRows; }),
                   kept.end());
        rows = maxRows;
    }
    if (columns > maxColumns) {
        const auto beyond =
            std::count_if(kept.begin(), kept.end(), [&](int i) { return cells[i].column >= maxColumns; });
        m_issues.append({LayoutTableIssueKind::tooManyColumns, qsizetype(beyond)});
        kept.erase(
            std::remove_if(kept.begin(), kept.end(), [&](int i) { return cells[i].column >= maxColumns; }),
            kept.end());
        columns = maxColumns;
    }
    m_rows = int(rows);
    m_columns = int(columns);
    m_index.assign(size_t(m_rows) * size_t(m_columns), -1);

    // Per row, the next free column at or after a column (a union-find over
    // the columns, with one sentinel past the end), so that cells overlapping
    // earlier ones cost no more than the rows they span.
    const size_t stride = size_t(m_columns) + 1;
    std::vector<int> nextFree(size_t(m_rows) * stride);
    for (size_t r = 0; r < size_t(m_rows); ++r) {
        for (size_t c = 0; c < stride; ++c) nextFree[r * stride + c] = int(c);
    }
    const auto findFree = [&](size_t r, int c) {
        int* row = nextFree.data() + r * stride;
        while (row[c] != c) {
            row[c] = row[row[c]];
            c = row[c];
        }
        return c;
    };

    for (int i : kept) {
        const LayoutCell& cell = cells[i];
        const int lastRow = int(std::min<qint64>(m_rows, qint64(cell.row) + std::max(1, cell.rowSpan))) - 1;
        const int lastColumn =
            int(std::min<qint64>(m_columns, qint64(cell.column) + std::max(1, cell.columnSpan))) - 1;
        for (int r = cell.row; r <= lastRow; ++r) {
            for (int c = findFree(size_t(r), cell.column); c <= lastColumn; c = findFree(size_t(r), c + 1)) {
                m_index[size_t(r) * size_t(m_columns) + size_t(c)] = i;
                nextFree[size_t(r) * stride + size_t(c)] = c + 1;
            }
        }
    }
}

int LayoutGrid::cellIndexAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns) return -1;
    return m_index[size_t(row) * size_t(m_columns) + size_t(column)];
}

const LayoutCell* LayoutGrid::cellAt(int row, int column) const
{
    const int index = cellIndexAt(row, column);
    return index < 0 ? nullptr : &m_cells[index];
}

} // namespace veyl::layout
