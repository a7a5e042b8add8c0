#include "number/veyl_number.h"

#include "value/veyl_value.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace veyl;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---- tryParseDouble ------------------------------------------------------

struct ParseDoubleCase {
    const char* name;
    const char16_t* text;
    std::optional<double> expected;
};

const ParseDoubleCase kParseDoubleCases[] = {
    {"decimal_comma", u"12,5", 12.5},
    {"blanks_around_are_trimmed", u"  12,5  ", 12.5},
    {"decimal_point", u"1.5", 1.5},
    {"negative_whole", u"-3", -3.0},
    {"plus_sign_and_comma", u"+4,25", 4.25},
    {"exponent", u"1e3", 1000.0},
    {"exponent_with_comma", u"2,5E-1", 0.25},
    {"leading_separator", u",5", 0.5},
    {"trailing_separator", u"5.", 5.0},
    {"underflow_reads_as_zero", u"1e-400", 0.0},
    {"empty_text", u"", std::nullopt},
    {"blank_text", u"   ", std::nullopt},
    {"thousands_separator_german", u"1.234,5", std::nullopt},
    {"thousands_separator_english", u"1,234.5", std::nullopt},
    {"grouped_with_blank", u"1 000", std::nullopt},
    {"inf", u"inf", std::nullopt},
    {"infinity", u"Infinity", std::nullopt},
    {"negative_infinity", u"-Infinity", std::nullopt},
    {"nan", u"nan", std::nullopt},
    {"nan_capitals", u"NaN", std::nullopt},
    {"overflow_is_not_a_number", u"1e999", std::nullopt},
    {"letters", u"abc", std::nullopt},
    {"trailing_letter", u"12a", std::nullopt},
    {"hex", u"0x10", std::nullopt},
    {"sign_only", u"-", std::nullopt},
    {"exponent_only", u"e5", std::nullopt},
    {"non_ascii_digits", u"\u0661\u0662", std::nullopt},
};

class ParseDoubleTest : public ::testing::TestWithParam<ParseDoubleCase> {};

TEST_P(ParseDoubleTest, reads_german_and_english_decimals_only)
{
    const auto& c = GetParam();
    const auto parsed = VeylNumber::tryParseDouble(QStringView(c.text));
    ASSERT_EQ(parsed.has_value(), c.expected.has_value());
    if (c.expected) {
        EXPECT_DOUBLE_EQ(*parsed, *c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(cases, ParseDoubleTest, ::testing::ValuesIn(kParseDoubleCases), veyl::testing::RowName());

TEST(VeylNumberTest, absent_text_parses_to_absent)
{
    EXPECT_FALSE(VeylNumber::tryParseDouble(std::optional<QString>()).has_value());
    EXPECT_EQ(VeylNumber::tryParseDouble(std::optional<QString>(QStringLiteral("3,5"))), 3.5);
}

// ---- tryParseInt ---------------------------------------------------------

struct ParseIntCase {
    const char* name;
    VeylValue value;
    std::optional<qint64> expected;
};

const ParseIntCase kParseIntCases[] = {
    {"integer_unchanged", VeylValue(qint64(42)), 42},
    {"real_truncated_toward_zero", VeylValue(12.9), 12},
    {"negative_real_truncated_toward_zero", VeylValue(-12.9), -12},
    {"text_integer", VeylValue("12"), 12},
    {"text_trimmed_with_sign", VeylValue(" -7 "), -7},
    {"text_with_plus", VeylValue("+3"), 3},
    {"text_with_decimals", VeylValue("12.5"), std::nullopt},
    {"text_empty", VeylValue(""), std::nullopt},
    {"text_exponent", VeylValue("1e3"), std::nullopt},
    {"text_hex", VeylValue("0x10"), std::nullopt},
    {"text_largest", VeylValue("9223372036854775807"), std::numeric_limits<qint64>::max()},
    {"text_beyond_64_bits", VeylValue("9223372036854775808"), std::nullopt},
    {"real_beyond_64_bits", VeylValue(1e19), std::nullopt},
    {"real_nan", VeylValue(kNaN), std::nullopt},
    {"real_infinity", VeylValue(kInf), std::nullopt},
    {"null", VeylValue(), std::nullopt},
    {"bool", VeylValue(true), std::nullopt},
    {"list", VeylValue(VeylList{VeylValue(1)}), std::nullopt},
};

class ParseIntTest : public ::testing::TestWithParam<ParseIntCase> {};

TEST_P(ParseIntTest, reads_whole_numbers)
{
    const auto& c = GetParam();
    EXPECT_EQ(VeylNumber::tryParseInt(c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, ParseIntTest, ::testing::ValuesIn(kParseIntCases), veyl::testing::RowName());

// ---- tryParseDynamic -----------------------------------------------------

struct ParseDynamicCase {
    const char* name;
    VeylValue value;
    std::optional<double> expected;
};

const ParseDynamicCase kParseDynamicCases[] = {
    {"null_stays_absent", VeylValue(), std::nullopt},
    {"real_unchanged", VeylValue(2.5), 2.5},
    {"integer_to_real", VeylValue(qint64(3)), 3.0},
    {"text_with_comma", VeylValue("2,5"), 2.5},
    {"text_not_a_number", VeylValue("x"), std::nullopt},
    {"text_with_thousands", VeylValue("1.234,5"), std::nullopt},
    {"bool", VeylValue(false), std::nullopt},
    {"timestamp", VeylValue(DateTime::utc(2024, 1, 1)), std::nullopt},
    {"stored_nan", VeylValue(kNaN), std::nullopt},
    {"stored_infinity", VeylValue(-kInf), std::nullopt},
};

class ParseDynamicTest : public ::testing::TestWithParam<ParseDynamicCase> {};

TEST_P(ParseDynamicTest, reads_stored_values)
{
    const auto& c = GetParam();
    EXPECT_EQ(VeylNumber::tryParseDynamic(c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, ParseDynamicTest, ::testing::ValuesIn(kParseDynamicCases), veyl::testing::RowName());

// ---- formatFixed ---------------------------------------------------------

struct FormatFixedCase {
    const char* name;
    int digits;
    double value;
    const char* expected;
};

constexpr FormatFixedCase kFormatFixedCases[] = {
    {"two_decimals_padded", 2, 1.5, "1,50"},
    {"stored_value_below_the_half_rounds_down", 2, 2.675, "2,67"},
    {"exact_half_goes_away_from_zero", 2, 0.125, "0,13"},
    {"exact_half_whole", 0, 2.5, "3"},
    {"exact_negative_half_whole", 0, -2.5, "-3"},
    {"stored_value_above_the_half_rounds_up", 1, 0.05, "0,1"},
    {"carry_into_the_whole_part", 2, 9.9951, "10,00"},
    {"no_grouping", 3, 1234.5, "1234,500"},
    {"large_value_in_plain_digits", 0, 1e21, "1000000000000000000000"},
    {"zero", 0, 0.0, "0"},
    {"tiny_negative_rounds_to_unsigned_zero", 2, -0.001, "0,00"},
    {"negative_value", 1, -3.26, "-3,3"},
    {"negative_digits_clamped_to_zero", -1, 1.5, "2"},
    {"digits_clamped_to_twenty", 25, 1.0, "1,00000000000000000000"},
    {"nan_is_empty", 2, kNaN, ""},
    {"infinity_is_empty", 2, kInf, ""},
};

class FormatFixedTest : public ::testing::TestWithParam<FormatFixedCase> {};

TEST_P(FormatFixedTest, prints_with_decimal_comma)
{
    const auto& c = GetParam();
    EXPECT_EQ(VeylNumber::formatFixed(c.digits, c.value), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(cases, FormatFixedTest, ::testing::ValuesIn(kFormatFixedCases), veyl::testing::RowName());

// ---- formatWhole ---------------------------------------------------------

struct FormatWholeCase {
    const char* name;
    std::optional<double> value;
    const char* expected;
};

const FormatWholeCase kFormatWholeCases[] = {
    {"absent_is_empty", std::nullopt, ""},
    {"zero_is_empty", 0.0, ""},
    {"negative_zero_is_empty", -0.0, ""},
    {"half_up", 12.5, "13"},
    {"negative_half_away_from_zero", -2.5, "-3"},
    {"small_value_rounds_to_zero", 0.4, "0"},
    {"small_negative_value_rounds_to_unsigned_zero", -0.4, "0"},
    {"below_half", 2.4999, "2"},
    {"no_grouping", 1234567.0, "1234567"},
    {"nan_is_empty", kNaN, ""},
};

class FormatWholeTest : public ::testing::TestWithParam<FormatWholeCase> {};

TEST_P(FormatWholeTest, prints_whole_numbers)
{
    const auto& c = GetParam();
    EXPECT_EQ(VeylNumber::formatWhole(c.value), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(cases, FormatWholeTest, ::testing::ValuesIn(kFormatWholeCases), veyl::testing::RowName());

// ---- round ---------------------------------------------------------------

struct RoundCase {
    const char* name;
    int digits;
    double value;
    double expected;
};

constexpr RoundCase kRoundCases[] = {
    {"nudge_lifts_stored_value_below_half", 2, 2.675, 2.68},
    {"nudge_mirrored_for_negatives", 2, -2.675, -2.68},
    {"one_thousandth_half", 2, 1.005, 1.01},
    {"whole_half_away_from_zero", 0, 2.5, 3.0},
    {"negative_whole_half_away_from_zero", 0, -2.5, -3.0},
    {"below_half_stays", 2, 2.674, 2.67},
    {"tens", -1, 15.0, 20.0},
    {"hundreds_down", -2, 1249.0, 1200.0},
    {"hundreds_half_up", -2, 1250.0, 1300.0},
    {"three_decimals", 3, 0.0005, 0.001},
    {"zero", 2, 0.0, 0.0},
    {"rounds_to_zero", 1, 0.04, 0.0},
};

class RoundTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundTest, rounds_half_away_from_zero_after_the_nudge)
{
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(VeylNumber::round(c.digits, c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, RoundTest, ::testing::ValuesIn(kRoundCases), veyl::testing::RowName());

} // namespace

TEST(VeylNumberTest, typed_figure_is_read_rounded_and_printed_with_comma)
{
    const auto typed = VeylNumber::tryParseDouble(QStringLiteral("2.675"));
    ASSERT_TRUE(typed);
    EXPECT_EQ(VeylNumber::formatFixed(2, VeylNumber::round(2, *typed)), QStringLiteral("2,68"));
}

TEST(VeylNumberTest, round_leaves_non_finite_values_as_they_are)
{
    EXPECT_TRUE(std::isnan(VeylNumber::round(2, kNaN)));
    EXPECT_EQ(VeylNumber::round(2, kInf), kInf);
}
