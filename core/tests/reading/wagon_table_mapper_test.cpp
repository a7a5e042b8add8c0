#include "reading/wagon_table_mapper.h"

#include "reading_fixtures.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl::reading;
using namespace veyl::reading::testing;
using veyl::layout::DocumentLayout;
using veyl::layout::LayoutCell;
using veyl::layout::LayoutLine;
using veyl::layout::LayoutTable;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

// ---- headers ---------------------------------------------------------------

struct NormalizeCase {
    const char* name;
    const char16_t* header;
    const char16_t* expected;
};

const NormalizeCase kNormalizeCases[] = {
    {"length_over_buffers_with_unit_in_brackets", u"Länge ü. Puffer (m)", u"laengeuepuffer"},
    {"unit_after_in", u"Gewicht in t", u"gewicht"},
    {"unit_after_a_blank", u"Ladung kg", u"ladung"},
    {"unit_with_point", u"Tara to.", u"tara"},
    {"square_brackets", u"Brutto [t]", u"brutto"},
    {"sharp_s_and_umlauts", u"Größe Äü", u"groesseaeue"},
    {"a_unit_alone_stays", u"kg", u"kg"},
    {"unit_glued_to_a_word_stays", u"Gewichtt", u"gewichtt"},
    {"unclosed_bracket_stays", u"Tara (t", u"tarat"},
    {"empty", u"  ", u""},
};

class HeaderNormalizeTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(HeaderNormalizeTest, reduces_a_header_to_its_word)
{
    const auto& c = GetParam();
    EXPECT_EQ(WagonColumnSynonyms::normalize(QString::fromUtf16(c.header)), QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(cases, HeaderNormalizeTest, ::testing::ValuesIn(kNormalizeCases), veyl::testing::RowName());

struct ColumnCase {
    const char* name;
    const char16_t* header;
    std::optional<WagonColumn> column;
    bool personal;
};

const ColumnCase kColumnCases[] = {
    {"wagennummer", u"Wagennummer", WagonColumn::wagonNumber, false},
    {"gattung", u"Gattung", WagonColumn::wagonType, false},
    {"eigengewicht_in_tonnes", u"Eigengewicht (t)", WagonColumn::tare, false},
    {"ladung_kg", u"Ladung kg", WagonColumn::load, false},
    {"luep", u"LüP", WagonColumn::lengthOverBuffers, false},
    {"gewicht_is_the_load", u"Gewicht", WagonColumn::load, false},
    {"key_term_inside_a_longer_header", u"Ladegewicht netto", WagonColumn::load, false},
    {"gesamtgewicht_is_gross", u"Gesamtgewicht", WagonColumn::gross, false},
    {"un_nummer", u"UN-Nr.", WagonColumn::unNumber, false},
    {"name_tf_is_personal", u"Name Tf", std::nullopt, true},
    {"unterschrift_is_personal", u"Unterschrift", std::nullopt, true},
    {"telefon_is_personal", u"Telefon Disponent", std::nullopt, true},
    {"unknown_header", u"Bemerkung", std::nullopt, false},
    {"empty_header", u"", std::nullopt, false},
};

class ColumnOfTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnOfTest, names_the_column_or_personal_data)
{
    const auto& c = GetParam();
    const QString header = QString::fromUtf16(c.header);
    EXPECT_EQ(WagonTableMapper::columnOf(header), c.column);
    EXPECT_EQ(WagonTableMapper::isPersonalHeader(header), c.personal);
}

INSTANTIATE_TEST_SUITE_P(cases, ColumnOfTest, ::testing::ValuesIn(kColumnCases), veyl::testing::RowName());

TEST(WagonColumnSynonymsTest, scores_exact_words_above_key_terms)
{
    const WagonColumnSynonyms& load = WagonColumnSynonyms::all()[size_t(WagonColumn::load)];
    EXPECT_EQ(load.column, WagonColumn::load);
    EXPECT_DOUBLE_EQ(load.scoreOf(u"ladung"), 3.06);
    EXPECT_DOUBLE_EQ(load.scoreOf(u"ladungnetto"), 1.06);
    EXPECT_DOUBLE_EQ(load.scoreOf(u"xyz"), 0);
    EXPECT_DOUBLE_EQ(load.scoreOf(u""), 0);
    EXPECT_FALSE(WagonColumnSynonyms::personalData().column);
    EXPECT_DOUBLE_EQ(WagonColumnSynonyms::personalData().scoreOf(u"tfzfuehrer"), 3.10);
}

struct UnitCase {
    const char* name;
    const char16_t* header;
    HeaderUnit expected;
};

const UnitCase kUnitCases[] = {
    {"kilograms", u"Ladung kg", HeaderUnit::kilograms},
    {"kilograms_in_brackets", u"Tara (KG)", HeaderUnit::kilograms},
    {"millimetres", u"LüP mm", HeaderUnit::millimetres},
    {"tonnes", u"Gewicht in t", HeaderUnit::tonnes},
    {"to", u"Brutto to", HeaderUnit::tonnes},
    {"metres", u"Länge (m)", HeaderUnit::metres},
    {"square_metres_are_not_metres", u"Fläche m2", HeaderUnit::none},
    {"cubic_metres_are_not_metres", u"Volumen m³", HeaderUnit::none},
    {"letters_inside_words_do_not_count", u"Gattung", HeaderUnit::none},
    {"kilograms_before_tonnes", u"t / kg", HeaderUnit::kilograms},
};

class HeaderUnitTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(HeaderUnitTest, reads_the_unit_standing_alone)
{
    const auto& c = GetParam();
    EXPECT_EQ(WagonTableMapper::headerUnitOf(QString::fromUtf16(c.header)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, HeaderUnitTest, ::testing::ValuesIn(kUnitCases), veyl::testing::RowName());

// ---- German numbers ----------------------------------------------------------

struct NumberCase {
    const char* name;
    const char16_t* text;
    std::optional<double> expected;
};

const NumberCase kNumberCases[] = {
    {"decimal_comma", u"12,5", 12.5},
    {"decimal_point", u"12.5", 12.5},
    {"thousands_points", u"22.500", 22500},
    {"several_thousands_points", u"-1.234.567", -1234567},
    {"points_and_comma", u"1.234,5", 1234.5},
    {"commas_and_point", u"1,234.5", 1234.5},
    {"unit_and_point", u" 22,5 t. ", 22.5},
    {"kilograms_with_blank", u"22 500 kg", 22500},
    {"no_break_space", u"22\u00a0500", 22500},
    {"upper_case_unit", u"19,74 M", 19.74},
    {"two_points_not_thousands", u"1.2.3", std::nullopt},
    {"two_commas", u"1,2,3", std::nullopt},
    {"comma_after_two_points", u"1.2.3,4", 123.4},
    {"minus_inside", u"1-2", std::nullopt},
    {"no_digit", u"-,", std::nullopt},
    {"word", u"leer", std::nullopt},
    {"unknown_unit", u"12 l", std::nullopt},
    {"empty", u"", std::nullopt},
    {"too_large_for_a_number", u"1e999", std::nullopt},
};

class GermanNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(GermanNumberTest, reads_numbers_as_german_lists_write_them)
{
    const auto& c = GetParam();
    EXPECT_EQ(WagonTableMapper::parseGermanNumber(QString::fromUtf16(c.text)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, GermanNumberTest, ::testing::ValuesIn(kNumberCases), veyl::testing::RowName());

// ---- mapping ---------------------------------------------------------------

LayoutCell numberCell(int row, int column, double value)
{
    LayoutCell cell = cellAt(row, column, u"");
    cell.number = value;
    return cell;
}

LayoutCell withConfidence(LayoutCell cell, double confidence)
{
    cell.confidence = confidence;
    return cell;
}

LayoutCell asHeader(LayoutCell cell)
{
    cell.header = true;
    return cell;
}

DocumentLayout layoutOf(std::vector<LayoutTable> tables, QStringList lines = {})
{
    DocumentLayout layout;
    layout.tables = QList<LayoutTable>(tables.begin(), tables.end());
    for (const QString& line : lines) layout.lines.append(LayoutLine{line, 1});
    return layout;
}

struct MapCase {
    const char* name;
    DocumentLayout layout;
    std::vector<std::string> expected;
};

const MapCase kMapCases[] = {
    {"headers_and_units",
     layoutOf({tableOf({{u"Wagennummer", u"Gattung", u"Eigengewicht (t)", u"Ladung kg", u"LüP"},
                        {u"33 80 6652 007-7", u"Sgns", u"20,5", u"22500", u"19,74"}})}),
     {"338066520077 type=Sgns tare=20.5 load=22.5 length=19.74"}},
    {"personal_column_is_never_read",
     layoutOf({tableOf({{u"Wagen", u"Name Tf", u"Gewicht"}, {u"338066520077", u"20", u"22,5"}})}),
     {"338066520077 load=22.5"}},
    {"table_without_wagon_number_column",
     layoutOf({tableOf({{u"Gattung", u"Ladung"}, {u"Sgns", u"22"}})}), {}},
    {"two_line_header_below_a_merged_cell",
     layoutOf({LayoutTable{3, 3,
                           {cellAt(0, 0, u"Wagennummer", 2, 1), cellAt(0, 1, u"Gewichte", 1, 2),
                            cellAt(1, 1, u"Tara"), cellAt(1, 2, u"Ladung"), cellAt(2, 0, u"338066520077"),
                            cellAt(2, 1, u"24"), cellAt(2, 2, u"22,5")}}}),
     {"338066520077 tare=24 load=22.5"}},
    {"load_with_thousands_point_is_kilograms",
     layoutOf({tableOf({{u"Wagen", u"Ladung"}, {u"338066520077", u"22.500"}})}), {"338066520077 load=22.5"}},
    {"implausible_tare_stays",
     layoutOf({tableOf({{u"Wagen", u"Tara (t)"}, {u"338066520077", u"95"}})}),
     {"338066520077 tare=95 ! IssueImplausibleValue(tare, 95)"}},
    {"row_without_number_continues_the_wagon",
     layoutOf({tableOf({{u"Wagen", u"Ladung"}, {u"338066520077", u"10"}, {nullptr, u"5,5"}})}),
     {"338066520077 load=15.5 ! IssueContinuationRow()"}},
    {"same_number_twice_adds_loads_and_says_so",
     layoutOf({tableOf({{u"Wagen", u"Ladung"}, {u"338066520077", u"10"}, {u"338066520085", u"7"},
                        {u"33 80 6652 007-7", u"12"}})}),
     {"338066520077 load=22 ! IssueDuplicateRow()", "338066520085 load=7"}},
    {"two_goods_of_one_wagon_are_both_named",
     layoutOf({tableOf({{u"Wagen", u"UN-Nr.", u"Klasse"}, {u"338066520077", u"1202", u"3"},
                        {u"338066520077", u"UN 1203", u"3"}})}),
     {"338066520077 dg=UN 1202 Kl. 3; UN 1203 Kl. 3 ! IssueDuplicateRow()"}},
    {"same_goods_twice_stay_one_un_number",
     layoutOf({tableOf({{u"Wagen", u"UN", u"Kl."}, {u"338066520077", u"1202", u"3"},
                        {u"338066520077", u"1202", u"3"}})}),
     {"338066520077 dg=UN 1202 Kl. 3 kl=3 ! IssueDuplicateRow()"}},
    {"summary_row_and_short_numbers_are_skipped",
     layoutOf({tableOf({{u"Wagen", u"Ladung"}, {u"123", u"5"}, {u"1234567", u"20"}, {u"Summe", u"25"}})}),
     {"1234567 load=20 ! IssueNumberIncomplete(7)"}},
    {"number_lengths",
     layoutOf({tableOf({{u"Wagen"}, {u"31804950001"}, {u"338066520078"}, {u"3380665200771"}})}),
     {"31804950001 ! IssueCheckDigitMissing()", "338066520078 ! IssueInvalidCheckDigit()",
      "3380665200771 ! IssueNumberUnreadable()"}},
    {"low_confidence_cells",
     layoutOf({LayoutTable{2, 2,
                           {cellAt(0, 0, u"Wagen"), cellAt(0, 1, u"Ladung"),
                            withConfidence(cellAt(1, 0, u"338066520077"), 0.5),
                            withConfidence(cellAt(1, 1, u"20"), 0.79), }}}),
     {"338066520077 load=20 ! IssueLowConfidence(wagonNumber, 0.5),IssueLowConfidence(load, 0.79)"}},
    {"load_from_gross_without_tare_column",
     layoutOf({tableOf({{u"Wagen", u"Brutto"}, {u"338066520077", u"45"}})}),
     {"338066520077 load=45 gross=45 ! IssueLoadFromGross()"}},
    {"load_from_gross_minus_tare",
     layoutOf({tableOf({{u"Wagen", u"Tara", u"Brutto"}, {u"338066520077", u"24,2", u"60"},
                        {u"338066520085", u"24", u"20"}})}),
     {"338066520077 tare=24.2 load=35.8 gross=60", "338066520085 tare=24 load=-4 gross=20 ! "
                                                   "IssueImplausibleValue(load, -4)"}},
    {"empty_markers",
     layoutOf({tableOf({{u"Wagen", u"Ladung", u"UN", u"Gefahrgut"}, {u"338066520077", u"leer", u"-", u"—"},
                        {u"338066520085", u"--", nullptr, nullptr}})}),
     {"338066520077 load=0", "338066520085 load=0"}},
    {"unreadable_values",
     layoutOf({tableOf({{u"Wagen", u"Ladung", u"UN"}, {u"338066520077", u"zwanzig", u"12"}})}),
     {"338066520077 ! IssueUnreadableValue(load),IssueUnreadableValue(unNumber)"}},
    {"axles_and_lengths",
     layoutOf({tableOf({{u"Wagen", u"Achsen", u"LüP"}, {u"338066520077", u"4", u"19740"},
                        {u"338066520085", u"3,5", u"16,5 m"}, {u"318049500016", u"20", u"3"}})}),
     {"338066520077 length=19.74 axles=4", "338066520085 length=16.5 ! IssueImplausibleValue(axles, 3.5)",
      "318049500016 length=3 ! IssueImplausibleValue(lengthOverBuffers, 3),IssueImplausibleValue(axles, 20)"}},
    {"millimetres_by_header_unit",
     layoutOf({tableOf({{u"Wagen", u"Länge (mm)"}, {u"338066520077", u"99"}})}),
     {"338066520077 length=0.1 ! IssueImplausibleValue(lengthOverBuffers, 0.1)"}},
    {"kilograms_by_cell_text",
     layoutOf({tableOf({{u"Wagen", u"Tara t", u"Ladung"}, {u"338066520077", u"24000 kg.", u"150"}})}),
     {"338066520077 tare=24 load=150 ! IssueImplausibleValue(load, 150)"}},
    {"texts_of_the_row",
     layoutOf({tableOf({{u"Wagen", u"Gattung", u"Bestimmung", u"Kemler", u"Klasse"},
                        {u"338066520077", u" Sgns ", u"Hamburg", u"33", u"2,1"}})}),
     {"338066520077 type=Sgns dest=Hamburg kl=2.1 kemler=33"}},
    {"header_of_the_previous_table_carries_over",
     layoutOf({tableOf({{u"Wagen", u"Ladung"}, {u"338066520077", u"10"}}),
               tableOf({{u"338066520085", u"7"}, {u"318049500016", u"8"}})}),
     {"338066520077 load=10", "338066520085 load=7", "318049500016 load=8"}},
    {"other_column_count_does_not_carry_the_header",
     layoutOf({tableOf({{u"Wagen", u"Ladung"}, {u"338066520077", u"10"}}),
               tableOf({{u"338066520085", u"7", u"x"}})}),
     {"338066520077 load=10"}},
    {"best_of_the_first_rows_is_the_header",
     layoutOf({tableOf({{u"Ladeliste", nullptr, nullptr}, {u"Wagen", nullptr, nullptr},
                        {u"Wagennummer", u"Gattung", u"Ladung"}, {u"338066520077", u"Sgns", u"10"}})}),
     {"338066520077 type=Sgns load=10"}},
    {"repeated_header_is_skipped",
     layoutOf({LayoutTable{3, 2,
                           {asHeader(cellAt(0, 0, u"Wagen")), asHeader(cellAt(0, 1, u"Ladung")),
                            asHeader(cellAt(1, 0, u"Wagen-Nr. 1234")), cellAt(2, 0, u"338066520077"),
                            cellAt(2, 1, u"10")}}}),
     {"338066520077 load=10"}},
    {"spreadsheet_numbers",
     layoutOf({LayoutTable{2, 2,
                           {cellAt(0, 0, u"Wagen"), cellAt(0, 1, u"Ladung"), numberCell(1, 0, 338066520077.0),
                            numberCell(1, 1, 22500)}}}),
     {"338066520077 load=22.5"}},
    {"loose_text_when_tables_give_no_rows",
     layoutOf({tableOf({{u"Gattung"}, {u"Sgns"}})}, {QStringLiteral("Wagenliste"),
                                                     QStringLiteral("Wagen 33 80 6652 007-7 Sgns")}),
     {"338066520077"}},
    {"loose_text_of_cells_without_lines",
     layoutOf({tableOf({{u"Bemerkung"}, {u"siehe 33 80 6652 007-7"}})}), {"338066520077"}},
    // A row with a short number directly under the header is data, not a
    // second header line (it would be lost otherwise).
    {"data_row_under_the_header_with_a_short_number",
     layoutOf({tableOf({{u"Wagen", u"Ladung"}, {u"1234567", u"20"}})}),
     {"1234567 load=20 ! IssueNumberIncomplete(7)"}},
    // A merged load cell beside a merged number cell belongs to one wagon
    // and counts once; loads of their own rows are added.
    {"merged_load_of_one_wagon_counts_once",
     layoutOf({LayoutTable{5, 2,
                           {cellAt(0, 0, u"Wagen"), cellAt(0, 1, u"Ladung"), cellAt(1, 0, u"338066520077", 2, 1),
                            cellAt(1, 1, u"20", 2, 1), cellAt(3, 0, u"338066520085", 2, 1), cellAt(3, 1, u"5"),
                            cellAt(4, 1, u"6")}}}),
     {"338066520077 load=20", "338066520085 load=11"}},
    {"merged_destination_reaches_every_wagon",
     layoutOf({LayoutTable{3, 2,
                           {cellAt(0, 0, u"Wagen"), cellAt(0, 1, u"Ziel"), cellAt(1, 0, u"338066520077"),
                            cellAt(1, 1, u"Hamburg", 2, 1), cellAt(2, 0, u"338066520085")}}}),
     {"338066520077 dest=Hamburg", "338066520085 dest=Hamburg"}},
};

class WagonTableMapperTest : public ::testing::TestWithParam<MapCase> {};

TEST_P(WagonTableMapperTest, maps_the_rows_of_the_document)
{
    const auto& c = GetParam();
    EXPECT_EQ(describe(WagonTableMapper().map(c.layout).rows), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, WagonTableMapperTest, ::testing::ValuesIn(kMapCases), veyl::testing::RowName());

TEST(WagonTableMapperSettingsTest, settings_change_the_limits)
{
    const DocumentLayout layout =
        layoutOf({LayoutTable{2, 1, {cellAt(0, 0, u"Wagen"), withConfidence(cellAt(1, 0, u"338066520077"), 0.6)}}},
                 {QStringLiteral("31 80 4950 001-6")});
    EXPECT_EQ(describe(WagonTableMapper(WagonTableMapper::Settings{true, 0.5, 15}).map(layout).rows),
              std::vector<std::string>{"338066520077"});
    EXPECT_EQ(describe(WagonTableMapper(WagonTableMapper::Settings{true, 0.8, 0}).map(layout).rows),
              std::vector<std::string>{"318049500016"});
    EXPECT_TRUE(WagonTableMapper(WagonTableMapper::Settings{false, 0.8, 0}).map(layout).rows.empty());
}

TEST(WagonTableMapperTest, reports_the_parts_of_tables_it_could_not_read)
{
    LayoutTable big = tableOf({{u"Wagen", u"Ladung"}, {u"338066520077", u"10"}});
    big.cells.append(cellAt(9000, 0, u"318049500016"));
    const WagonTableResult result = WagonTableMapper().map(layoutOf({tableOf({{u"x"}}), big}));
    EXPECT_EQ(describe(result.rows), std::vector<std::string>{"338066520077 load=10"});
    ASSERT_EQ(result.layoutIssues.size(), 1u);
    EXPECT_EQ(result.layoutIssues[0].tableIndex, 1);
    EXPECT_EQ(result.layoutIssues[0].issue,
              (veyl::layout::LayoutTableIssue{veyl::layout::LayoutTableIssueKind::tooManyRows, 1}));
}

TEST(WagonTableRowTest, dangerous_goods_summary)
{
    WagonTableRow row;
    EXPECT_EQ(row.dangerousGoodsSummary(), std::nullopt);
    row.dangerousGoodsText = QStringLiteral("Propan");
    EXPECT_EQ(row.dangerousGoodsSummary(), QStringLiteral("Propan"));
    row.unNumber = QStringLiteral("1978");
    EXPECT_EQ(row.dangerousGoodsSummary(), QStringLiteral("UN 1978"));
    row.hazardClass = QStringLiteral("2");
    EXPECT_EQ(row.dangerousGoodsSummary(), QStringLiteral("UN 1978 Kl. 2"));
}

// ---- loose text --------------------------------------------------------------

struct LooseCase {
    const char* name;
    std::vector<const char16_t*> texts;
    std::vector<std::string> expected;
};

const LooseCase kLooseCases[] = {
    {"display_form", {u"Wagen 33 80 6652 007-7"}, {"338066520077"}},
    {"points_between_groups", {u"33.80.6652.007.7"}, {"338066520077"}},
    {"each_number_once", {u"338066520077", u"33 80 6652 007-7"}, {"338066520077"}},
    {"invalid_in_display_form", {u"33 80 6652 007-8"}, {"338066520078 ! IssueInvalidCheckDigit()"}},
    {"invalid_in_other_form_is_ignored", {u"338066520078"}, {}},
    {"digits_glued_to_more_digits", {u"1338066520077"}, {}},
    {"phone_lines_are_skipped", {u"Tel. 33 80 6652 007-7", u"Handy 338066520085", u"+49 338066520077"}, {}},
};

class NumbersFromTextsTest : public ::testing::TestWithParam<LooseCase> {};

TEST_P(NumbersFromTextsTest, collects_numbers_from_loose_text)
{
    const auto& c = GetParam();
    QStringList texts;
    for (const char16_t* text : c.texts) texts.append(QString::fromUtf16(text));
    EXPECT_EQ(describe(WagonTableMapper::numbersFromTexts(texts)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, NumbersFromTextsTest, ::testing::ValuesIn(kLooseCases), veyl::testing::RowName());

} // namespace
