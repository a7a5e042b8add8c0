#pragma once

#include "reading/wagon_columns.h"
#include "reading/wagon_row_issue.h"

#include "layout/document_layout.h"
#include "layout/layout_grid.h"
#include "rail/wagon_number.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace veyl::reading {

// One wagon read from a document. Masses in tonnes, length in metres.
struct WagonTableRow {
    QString text;    // the number cell as read (trimmed), or the matched text of loose text
    QString digits;  // the digits of the number
    std::optional<rail::WagonNumber> number;  // when 11 or 12 digits give one
    std::vector<WagonRowIssue> issues;
    int tableIndex = 0;  // where the row came from (0 and 0 for loose text)
    int rowIndex = 0;

    std::optional<QString> wagonType;
    std::optional<QString> destination;
    std::optional<QString> unNumber;  // four digits
    std::optional<QString> hazardClass;
    std::optional<QString> hazardNumber;
    std::optional<QString> dangerousGoodsText;

    std::optional<double> tareTonnes;
    std::optional<double> loadTonnes;
    std::optional<double> grossTonnes;
    std::optional<double> brakedWeightTonnes;
    std::optional<double> lengthOverBuffersMetres;
    std::optional<int> axles;

    // "UN <number> Kl. <class>", "UN <number>" without class, otherwise the
    // dangerous-goods text (which may be absent).
    std::optional<QString> dangerousGoodsSummary() const;

    // "WagonTableRow(<digits>, table <t>, row <r>)", for logs.
    QString toString() const;
    bool operator==(const WagonTableRow&) const = default;
};

// A part of a table that was too large or malformed to be read whole.
struct WagonTableLayoutIssue {
    int tableIndex = 0;
    layout::LayoutTableIssue issue;

    bool operator==(const WagonTableLayoutIssue&) const = default;
};

struct WagonTableResult {
    std::vector<WagonTableRow> rows;
    // Tables trimmed to the grid's limits, so the import can say that part
    // of the document was not read.
    std::vector<WagonTableLayoutIssue> layoutIssues;
};

// Turns the tables of a read load list or wagon list into wagon rows: finds
// each table's header row, decides which column holds which figure, reads
// and converts the figures, flags doubtful values, and joins continuation
// rows and repeated wagons. Personal columns (names, phones, signatures) are
// recognised and never read as figures. When the tables give no rows, wagon
// numbers are collected from the loose text.
//
// The work grows in proportion to the layout: grids are bounded (see
// LayoutGrid), and what is read from a cell is read once per cell, however
// many positions a merged cell covers.
class WagonTableMapper {
public:
    struct Settings {
        bool textFallback = true;      // collect numbers from loose text when the tables give no rows
        double minConfidence = 0.8;    // the least cell confidence that raises no low-confidence issue
        int headerSearchRows = 15;     // how many leading rows may hold the header
    };

    WagonTableMapper() = default;
    explicit WagonTableMapper(Settings settings) : m_settings(settings) {}

    const Settings& settings() const { return m_settings; }

    WagonTableResult map(const layout::DocumentLayout& layout) const;

    // Wagon numbers written in loose text (lines mentioning a phone number
    // are passed over): a valid number in any grouping, or an invalid one
    // only when written in the display form "33 80 6652 007-7".
    static std::vector<WagonTableRow> numbersFromTexts(const QStringList& texts);

    // A number as written in German lists: "1.234,5", "22.500" (thousands),
    // "12,5", "12.5", with an optional unit (t, to, kg, m, mm, stk).
    static std::optional<double> parseGermanNumber(QStringView text);

    // The column a header names, unless it names personal data at least as well.
    static std::optional<WagonColumn> columnOf(QStringView header);
    static bool isPersonalHeader(QStringView header);
    // The unit a header names ("kg", "mm", "t"/"to", "m" standing alone).
    static HeaderUnit headerUnitOf(QStringView header);

private:
    Settings m_settings;
};

} // namespace veyl::reading
