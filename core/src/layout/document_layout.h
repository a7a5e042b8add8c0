#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace veyl::layout {

class LayoutGrid;

// Where a layout was read: on the device (a workbook) or by the
// document-reading service (photos and PDF files).
enum class DocumentLayoutSource { device, service };

QString toString(DocumentLayoutSource source);

// One cell of a read table, placed by its top-left corner. Producers are
// outside input: positions, spans and numbers are taken as they come and
// made safe only where the grid is built.
struct LayoutCell {
    int row = 0;         // 0-based row of the top-left corner
    int column = 0;      // 0-based column of the top-left corner
    int rowSpan = 1;     // rows covered, at least 1 by contract
    int columnSpan = 1;  // columns covered, at least 1 by contract
    QString text;        // empty when the cell holds only a number
    bool header = false; // the producer marked it as a header cell
    std::optional<double> confidence;  // 0 to 1, from the recogniser
    std::optional<double> number;      // the stored numeric value (spreadsheets)

    // "LayoutCell(<row>,<column>: "<text>")", for logs.
    QString toString() const;
    bool operator==(const LayoutCell&) const = default;
};

size_t qHash(const LayoutCell& cell, size_t seed = 0) noexcept;

// A table as its producer declared it: row and column counts and the cells
// that exist. `grid()` turns it into positions.
struct LayoutTable {
    int rowCount = 0;
    int columnCount = 0;
    QList<LayoutCell> cells;

    // The positions of the table with the cell covering each of them; see
    // LayoutGrid for how outside input is bounded.
    LayoutGrid grid() const;

    QString toString() const;
    bool operator==(const LayoutTable&) const = default;
};

// One line of loose text of a read document.
struct LayoutLine {
    QString text;
    std::optional<int> page;

    QString toString() const;
    bool operator==(const LayoutLine&) const = default;
};

// The neutral form of a read document: its tables in document order and
// its loose text lines. The wagon-table mapper and the fuel-receipt reading
// work on it, whichever producer filled it.
struct DocumentLayout {
    QList<LayoutTable> tables;
    QList<LayoutLine> lines;
    DocumentLayoutSource source = DocumentLayoutSource::service;

    // No lines, and no cell of any table holds text other than blanks.
    bool isEmpty() const;

    QString toString() const;
    bool operator==(const DocumentLayout&) const = default;
};

} // namespace veyl::layout
