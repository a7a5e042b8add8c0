#include "reader_fuzz_harness.h"

#include "reading/wagon_table_mapper.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <string>

using namespace veyl::reading;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

using Harness = QString (*)(QByteArrayView);

// An input that once broke a reader, or that would make a careless one slow:
// prefix, then `repeated` `times` over, then suffix.
struct ReaderInputCase {
    const char* name;
    Harness reader;
    const char* prefix;
    const char* repeated;
    int times;
    const char* suffix;
};

const ReaderInputCase kReaderInputCases[] = {
    // Long inputs that backtracking patterns or quadratic loops would choke on.
    {"scanner_many_digit_groups", fuzz::uicNumberScanner, "", "12 ", 20000, "-"},
    {"scanner_many_exchange_and_country_lines", fuzz::uicNumberScanner, "6652 007-7\n", "33\n80 D-\n", 20000, ""},
    {"scanner_long_digit_run", fuzz::uicNumberScanner, "", "3", 100000, ""},
    {"scanner_many_hyphens", fuzz::uicNumberScanner, "33", "-", 100000, "80"},
    {"keeper_many_markings_of_no_country", fuzz::keeperMarkingScanner, "", "XX-AB ", 20000, "D-DB"},
    {"mapper_unclosed_brackets_in_a_header", fuzz::wagonTableMapper, "R|Wagen|", "(", 100000, "\nR|1\n"},
    {"mapper_one_merged_cell_over_the_whole_grid", fuzz::wagonTableMapper,
     "T|5000|256\nC|0|0|5000|256||||Wagennummer 1234", "5", 20000, "\n"},
    {"mapper_merged_header_cell_over_the_data_rows", fuzz::wagonTableMapper,
     "T|5000|2\nC|0|0|1|1||||Wagen\nC|1|0|4999|2|h|||Wagennummer ", "5", 20000, "\n"},
    {"mapper_many_overlapping_spanning_cells", fuzz::wagonTableMapper, "T|2147483647|2147483647\n",
     "C|0|0|5000|256||||x\n", 2000, ""},
    {"mapper_many_duplicates_with_other_goods", fuzz::wagonTableMapper, "R|Wagen|UN|Ladung\n",
     "R|338066520077|1202|1\nR|338066520077|1203|1\n", 5000, ""},
    {"mapper_many_thousands_groups", fuzz::wagonTableMapper, "R|Wagen|Ladung\nR|338066520077|1", ".000", 30000,
     ",5\n"},
    {"mapper_non_finite_cell_numbers", fuzz::wagonTableMapper,
     "R|Wagen|Ladung|Achsen\nC|1|0|1|1||nan|inf|\nC|1|1|1|1||-inf|nan|\nC|1|2|1|1|||1e308|", "", 0, "\n"},
    {"mapper_extreme_positions_and_spans", fuzz::wagonTableMapper,
     "T|-1|-1\nC|-2147483648|0|-5|-5||||x\nC|2147483647|2147483647|2147483647|2147483647||||y\n"
     "C|0|0|2147483647|1||||Wagen\nC|1|0|||||338066520077|\n",
     "", 0, ""},
    {"fuel_long_amount_runs", fuzz::fuelReceiptParser, "Summe ", "1.234", 30000, ",56"},
    {"fuel_many_date_like_runs", fuzz::fuelReceiptParser, "", "1.2.", 30000, "34"},
    {"fuel_many_short_lines", fuzz::fuelReceiptParser, "", "Bar 1,00\nRueckgeld 0,50\n", 20000, ""},
};

class ReaderInputTest : public ::testing::TestWithParam<ReaderInputCase> {};

TEST_P(ReaderInputTest, reader_answers_within_its_rules)
{
    const auto& c = GetParam();
    std::string input = c.prefix;
    for (int i = 0; i < c.times; ++i) input += c.repeated;
    input += c.suffix;
    EXPECT_EQ(c.reader(QByteArrayView(input.data(), qsizetype(input.size()))).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(cases, ReaderInputTest, ::testing::ValuesIn(kReaderInputCases), veyl::testing::RowName());

TEST(ReaderFuzzLayoutTest, reads_the_fuzzers_text_form)
{
    const auto layout = fuzz::layoutFromText(
        u"R|Wagen||Ladung\nR|338066520077|x|10\nT|7|3\nC|1|2|2|1|h|0.5|12|a|b\nL|Zeile\nunknown");
    ASSERT_EQ(layout.tables.size(), 2);
    EXPECT_EQ(layout.tables[0].rowCount, 2);
    EXPECT_EQ(layout.tables[0].columnCount, 3);
    EXPECT_EQ(layout.tables[0].cells.size(), 5);
    EXPECT_EQ(layout.tables[1].rowCount, 7);
    ASSERT_EQ(layout.tables[1].cells.size(), 1);
    const auto& cell = layout.tables[1].cells[0];
    EXPECT_EQ(cell.row, 1);
    EXPECT_EQ(cell.column, 2);
    EXPECT_EQ(cell.rowSpan, 2);
    EXPECT_TRUE(cell.header);
    EXPECT_EQ(cell.confidence, 0.5);
    EXPECT_EQ(cell.number, 12);
    EXPECT_EQ(cell.text, QStringLiteral("a|b"));
    ASSERT_EQ(layout.lines.size(), 1);
    EXPECT_EQ(layout.lines[0].text, QStringLiteral("Zeile"));
}

} // namespace
