#pragma once

#include "layout/document_layout.h"

#include <QList>

#include <vector>

namespace veyl::layout {

// Why part of a table was left out of its grid.
enum class LayoutTableIssueKind {
    cellOutsideTable,  // a cell with a negative row or column
    tooManyRows,       // the table reaches beyond LayoutGrid::maxRows
    tooManyColumns,    // the table reaches beyond LayoutGrid::maxColumns
    tooManyCells,      // the table lists more than LayoutGrid::maxCells cells
};

QString toString(LayoutTableIssueKind kind);

// A part of a table that the grid left out, with the number of cells lost
// (0 when only the reach of spanning cells was cut).
struct LayoutTableIssue {
    LayoutTableIssueKind kind = LayoutTableIssueKind::cellOutsideTable;
    qsizetype droppedCells = 0;

    QString toString() const;
    bool operator==(const LayoutTableIssue&) const = default;
};

// The positions of a table, each with the cell that covers it or none.
// A spanning cell covers every position from its corner through its spans;
// where cells overlap, the cell listed first keeps the position. Positions
// covered by one cell answer the same cell index, which is how merged cells
// are recognised.
//
// The producer's declared counts are not trusted: the grid reaches as far
// as its cells do (every cell's corner lies inside; spans reach on up to the
// declared count), spans below 1 count as 1, and a table beyond the fixed
// limits below is trimmed, each trim reported in `issues`. Building a grid
// costs time in proportion to its positions plus the rows its cells span.
class LayoutGrid {
public:
    // The most rows, columns and cells of one table (a workbook sheet is
    // read with at most 5000 rows).
    static constexpr int maxRows = 5000;
    static constexpr int maxColumns = 256;
    static constexpr int maxCells = 100000;

    explicit LayoutGrid(const LayoutTable& table);

    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }

    // The index (into the table's cells) of the cell covering the position,
    // or -1 where none does or the position lies outside the grid.
    int cellIndexAt(int row, int column) const;
    // The cell covering the position, or null.
    const LayoutCell* cellAt(int row, int column) const;
    // The cell at an index answered by cellIndexAt.
    const LayoutCell& cell(int index) const { return m_cells[index]; }
    // The number of cells the table lists (every index is below it).
    int cellCount() const { return int(m_cells.size()); }

    const QList<LayoutTableIssue>& issues() const { return m_issues; }

private:
    QList<LayoutCell> m_cells;
    int m_rows = 0;
    int m_columns = 0;
    std::vector<int> m_index;  // row-major, -1 for none
    QList<LayoutTableIssue> m_issues;
};

} // namespace veyl::layout
