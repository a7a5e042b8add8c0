#include "layout/layout_grid.h"

#include "reading_fixtures.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <climits>

using namespace veyl::layout;
using veyl::reading::testing::cellAt;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

// The grid drawn with the first letter of each covering cell, "." for none.
std::vector<std::string> picture(const LayoutGrid& grid)
{
    std::vector<std::string> rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
        std::string line;
        for (int c = 0; c < grid.columnCount(); ++c) {
            const LayoutCell* cell = grid.cellAt(r, c);
            line += cell ? char(cell->text.at(0).toLatin1()) : '.';
        }
        rows.push_back(line);
    }
    return rows;
}

struct GridCase {
    const char* name;
    int rowCount;
    int columnCount;
    std::vector<LayoutCell> cells;
    std::vector<std::string> expected;
};

const GridCase kGridCases[] = {
    {"span_cut_at_the_last_column", 2, 4, {cellAt(0, 0, u"B"), cellAt(1, 2, u"A", 1, 3)}, {"B...", "..AA"}},
    {"span_cut_at_the_last_row", 2, 2, {cellAt(0, 1, u"B"), cellAt(1, 0, u"A", 5, 1)}, {".B", "A."}},
    {"first_listed_cell_keeps_an_overlap", 2, 2, {cellAt(0, 0, u"A", 2, 2), cellAt(1, 1, u"B")}, {"AA", "AA"}},
    {"overlap_only_takes_free_positions", 2, 3, {cellAt(0, 1, u"B"), cellAt(0, 0, u"A", 2, 3)}, {"ABA", "AAA"}},
    {"spans_below_one_count_as_one", 2, 2, {cellAt(0, 0, u"A", 0, -3), cellAt(1, 1, u"B")}, {"A.", ".B"}},
    {"declared_counts_too_small_lose_no_cell", 1, 1, {cellAt(0, 0, u"A"), cellAt(2, 3, u"B")},
     {"A...", "....", "...B"}},
    {"declared_counts_beyond_the_cells_add_nothing", INT_MAX, INT_MAX, {cellAt(0, 0, u"A")}, {"A"}},
    {"negative_declared_counts", -5, -5, {cellAt(0, 0, u"A", 3, 1)}, {"A"}},
    {"huge_spans_reach_the_declared_counts_only", 3, 2, {cellAt(0, 0, u"A", INT_MAX, INT_MAX)},
     {"AA", "AA", "AA"}},
    {"no_cells", 10, 10, {}, {}},
};

class LayoutGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(LayoutGridTest, places_cells_by_their_corner_and_spans)
{
    const auto& c = GetParam();
    LayoutTable table{c.rowCount, c.columnCount, QList<LayoutCell>(c.cells.begin(), c.cells.end())};
    const LayoutGrid grid = table.grid();
    EXPECT_EQ(picture(grid), c.expected);
    EXPECT_TRUE(grid.issues().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(cases, LayoutGridTest, ::testing::ValuesIn(kGridCases), veyl::testing::RowName());

TEST(LayoutGridTest, a_merged_cell_is_the_same_cell_at_every_position)
{
    LayoutTable table{3, 3, {cellAt(0, 0, u"A"), cellAt(1, 1, u"M", 2, 2)}};
    const LayoutGrid grid = table.grid();
    EXPECT_EQ(grid.cellIndexAt(1, 1), 1);
    EXPECT_EQ(grid.cellIndexAt(2, 2), 1);
    EXPECT_EQ(grid.cellAt(1, 2), grid.cellAt(2, 1));
    EXPECT_EQ(grid.cellIndexAt(-1, 0), -1);
    EXPECT_EQ(grid.cellIndexAt(0, 3), -1);
    EXPECT_EQ(grid.cellAt(3, 0), nullptr);
}

struct TrimCase {
    const char* name;
    std::vector<LayoutCell> cells;
    int expectedRows;
    int expectedColumns;
    std::vector<LayoutTableIssue> expectedIssues;
};

const TrimCase kTrimCases[] = {
    {"negative_position_is_left_out", {cellAt(-1, 0, u"X"), cellAt(0, -7, u"Y"), cellAt(0, 0, u"A")}, 1, 1,
     {{LayoutTableIssueKind::cellOutsideTable, 2}}},
    {"rows_beyond_the_limit", {cellAt(0, 0, u"A"), cellAt(6000, 0, u"B")}, LayoutGrid::maxRows, 1,
     {{LayoutTableIssueKind::tooManyRows, 1}}},
    {"columns_beyond_the_limit", {cellAt(0, 0, u"A"), cellAt(0, 300, u"B")}, 1, LayoutGrid::maxColumns,
     {{LayoutTableIssueKind::tooManyColumns, 1}}},
    {"a_span_beyond_the_limit_is_cut", {cellAt(0, 0, u"A", INT_MAX, 1)}, LayoutGrid::maxRows, 1,
     {{LayoutTableIssueKind::tooManyRows, 0}}},
};

class LayoutGridTrimTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(LayoutGridTrimTest, trims_a_table_beyond_the_limits_and_says_so)
{
    const auto& c = GetParam();
    LayoutTable table{INT_MAX, INT_MAX, QList<LayoutCell>(c.cells.begin(), c.cells.end())};
    const LayoutGrid grid = table.grid();
    EXPECT_EQ(grid.rowCount(), c.expectedRows);
    EXPECT_EQ(grid.columnCount(), c.expectedColumns);
    EXPECT_EQ(std::vector<LayoutTableIssue>(grid.issues().begin(), grid.issues().end()), c.expectedIssues);
    EXPECT_EQ(grid.cellAt(0, 0)->text, QStringLiteral("A"));
}

INSTANTIATE_TEST_SUITE_P(cases, LayoutGridTrimTest, ::testing::ValuesIn(kTrimCases), veyl::testing::RowName());

TEST(LayoutGridTrimTest, cells_beyond_the_cell_limit_are_left_out)
{
    LayoutTable table{1, 1, {}};
    for (int i = 0; i <= LayoutGrid::maxCells; ++i) table.cells.append(cellAt(0, 0, i == 0 ? u"A" : u"B"));
    const LayoutGrid grid = table.grid();
    EXPECT_EQ(picture(grid), std::vector<std::string>{"A"});
    ASSERT_EQ(grid.issues().size(), 1);
    EXPECT_EQ(grid.issues()[0], (LayoutTableIssue{LayoutTableIssueKind::tooManyCells, 1}));
}

// ---- the layout ------------------------------------------------------------

struct EmptyCase {
    const char* name;
    DocumentLayout layout;
    bool expected;
};

const EmptyCase kEmptyCases[] = {
    {"no_tables_no_lines", {}, true},
    {"only_blank_cells", {{LayoutTable{1, 2, {cellAt(0, 0, u"  "), cellAt(0, 1, u"")}}}, {}}, true},
    {"blank_cells_and_one_line", {{LayoutTable{1, 1, {cellAt(0, 0, u" ")}}}, {LayoutLine{QStringLiteral("x"), 1}}},
     false},
    {"one_cell_with_text", {{LayoutTable{1, 1, {cellAt(0, 0, u" a ")}}}, {}}, false},
};

class DocumentLayoutEmptyTest : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(DocumentLayoutEmptyTest, is_empty_without_lines_and_text)
{
    EXPECT_EQ(GetParam().layout.isEmpty(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(cases, DocumentLayoutEmptyTest, ::testing::ValuesIn(kEmptyCases), veyl::testing::RowName());

TEST(LayoutCellTest, text_form_and_equality_cover_every_field)
{
    LayoutCell a = cellAt(1, 2, u"Tara");
    EXPECT_EQ(a.toString(), QStringLiteral("LayoutCell(1,2: \"Tara\")"));
    LayoutCell b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.confidence = 0.5;
    EXPECT_NE(a, b);
    b = a;
    b.number = 3;
    EXPECT_NE(a, b);
}

} // namespace
