#include "rail/wagon_number.h"

#include "rail/check_digit_repair.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <QSet>

#include <unordered_set>

using namespace veyl::rail;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

// ---- check digit ---------------------------------------------------------

struct CheckDigitCase {
    const char* name;
    const char16_t* text;
    std::optional<int> expected;
};

const CheckDigitCase kCheckDigitCases[] = {
    {"freight_wagon_example", u"33806652007", 7},
    {"tractive_unit_example", u"91806185123", 7},
    {"digit_sum_of_products", u"31854950001", 1},
    {"check_digit_zero_when_sum_is_round", u"33806652001", 0},
    {"ten_digits", u"3380665200", std::nullopt},
    {"twelve_digits", u"338066520077", std::nullopt},
    {"letter_inside", u"3380665200A", std::nullopt},
    {"blank_inside", u"3380 665200", std::nullopt},
    {"empty", u"", std::nullopt},
    {"non_ascii_digit", u"338066520\u0660\u0667", std::nullopt},
};

class CheckDigitTest : public ::testing::TestWithParam<CheckDigitCase> {};

TEST_P(CheckDigitTest, computes_the_luhn_digit_of_eleven_digits)
{
    const auto& c = GetParam();
    EXPECT_EQ(UicCheckDigit::of(QStringView(c.text)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, CheckDigitTest, ::testing::ValuesIn(kCheckDigitCases), veyl::testing::RowName());

struct ValidCase {
    const char* name;
    const char16_t* text;
    bool expected;
};

const ValidCase kValidCases[] = {
    {"valid_twelve_digits", u"338066520077", true},
    {"wrong_check_digit", u"338066520078", false},
    {"grouped_form_is_not_stripped", u"33 80 6652 007-7", false},
    {"eleven_digits", u"33806652007", false},
    {"letter_as_check_digit", u"33806652007X", false},
};

class ValidTest : public ::testing::TestWithParam<ValidCase> {};

TEST_P(ValidTest, accepts_exactly_twelve_digits_with_matching_check_digit)
{
    const auto& c = GetParam();
    EXPECT_EQ(UicCheckDigit::isValid(QStringView(c.text)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, ValidTest, ::testing::ValuesIn(kValidCases), veyl::testing::RowName());

// ---- display form --------------------------------------------------------

struct FormatCase {
    const char* name;
    const char16_t* text;
    const char16_t* expected;
};

const FormatCase kFormatCases[] = {
    {"empty", u"", u""},
    {"one_digit", u"3", u"3"},
    {"pair", u"33", u"33"},
    {"three_digits", u"338", u"33 8"},
    {"two_pairs", u"3380", u"33 80"},
    {"seven_digits", u"3380665", u"33 80 665"},
    {"eight_digits", u"33806652", u"33 80 6652"},
    {"ten_digits", u"3380665200", u"33 80 6652 00"},
    {"eleven_digits_get_check_digit", u"33806652007", u"33 80 6652 007-7"},
    {"valid_twelve_digits", u"338066520077", u"33 80 6652 007-7"},
    {"wrong_check_digit_shows_computed_one", u"338066520071", u"33 80 6652 007-7"},
    {"typed_with_separators", u"33-80.6652 007/7", u"33 80 6652 007-7"},
    {"letters_only", u"abc", u""},
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, groups_two_two_four_three)
{
    const auto& c = GetParam();
    EXPECT_EQ(WagonNumber::formatDigits(QStringView(c.text)), QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(cases, FormatTest, ::testing::ValuesIn(kFormatCases), veyl::testing::RowName());

// ---- parsing -------------------------------------------------------------

struct ParseCase {
    const char* name;
    const char16_t* text;
    const char* checked;    // digits of tryParse, or nullptr for absent
    const char* unchecked;  // digits of tryParseUnchecked, or nullptr
};

const ParseCase kParseCases[] = {
    {"grouped_with_check_digit", u"33 80 6652 007-7", "338066520077", "338066520077"},
    {"eleven_digits_are_completed", u"33806652007", "338066520077", "338066520077"},
    {"wrong_check_digit", u"338066520078", nullptr, "338066520078"},
    {"ten_digits", u"3380665200", nullptr, nullptr},
    {"thirteen_digits", u"3380665200777", nullptr, nullptr},
    {"empty", u"", nullptr, nullptr},
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, strips_and_checks)
{
    const auto& c = GetParam();
    const auto checked = WagonNumber::tryParse(QStringView(c.text));
    const auto unchecked = WagonNumber::tryParseUnchecked(QStringView(c.text));
    ASSERT_EQ(checked.has_value(), c.checked != nullptr);
    ASSERT_EQ(unchecked.has_value(), c.unchecked != nullptr);
    if (checked) {
        EXPECT_EQ(checked->digits(), QString::fromLatin1(c.checked));
    }
    if (unchecked) {
        EXPECT_EQ(unchecked->digits(), QString::fromLatin1(c.unchecked));
    }
}

INSTANTIATE_TEST_SUITE_P(cases, ParseTest, ::testing::ValuesIn(kParseCases), veyl::testing::RowName());

} // namespace

TEST(WagonNumberTest, grouped_and_bare_forms_give_the_same_number)
{
    EXPECT_EQ(WagonNumber::tryParse(u"33 80 6652 007-7"), WagonNumber::tryParse(u"33806652007"));
}

TEST(WagonNumberTest, parts_of_a_freight_wagon_number)
{
    const auto number = *WagonNumber::tryParse(u"33 80 6652 007-7");
    EXPECT_EQ(number.exchangeCode(), QStringLiteral("33"));
    EXPECT_EQ(number.countryCode(), QStringLiteral("80"));
    EXPECT_EQ(number.typeCode(), QStringLiteral("6652"));
    EXPECT_EQ(number.withoutCheckDigit(), QStringLiteral("33806652007"));
    EXPECT_EQ(number.kind(), UicVehicleKind::freightWagon);
    EXPECT_FALSE(number.tractiveUnitClass().has_value());
    EXPECT_TRUE(number.isCheckDigitValid());
    EXPECT_EQ(number.toString(), QStringLiteral("33 80 6652 007-7"));
}

TEST(WagonNumberTest, tractive_unit_has_its_class)
{
    const auto number = *WagonNumber::tryParse(u"91 80 6185 123-7");
    EXPECT_EQ(number.kind(), UicVehicleKind::tractiveUnit);
    EXPECT_EQ(number.tractiveUnitClass(), QStringLiteral("185"));
}

TEST(WagonNumberTest, kind_follows_the_first_digit)
{
    struct Row { const char* eleven; UicVehicleKind kind; };
    const Row rows[] = {
        {"01806652007", UicVehicleKind::freightWagon}, {"41806652007", UicVehicleKind::freightWagon},
        {"51806652007", UicVehicleKind::passengerCoach}, {"61806652007", UicVehicleKind::passengerCoach},
        {"71806652007", UicVehicleKind::passengerCoach}, {"81806652007", UicVehicleKind::freightWagon},
        {"91806652007", UicVehicleKind::tractiveUnit},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.eleven);
        EXPECT_EQ(WagonNumber::tryParse(QString::fromLatin1(row.eleven))->kind(), row.kind);
    }
}

TEST(WagonNumberTest, unchecked_number_with_wrong_check_digit_shows_the_computed_one)
{
    const auto number = *WagonNumber::tryParseUnchecked(u"338066520078");
    EXPECT_FALSE(number.isCheckDigitValid());
    EXPECT_EQ(number.toString(), QStringLiteral("33 80 6652 007-7"));
}

TEST(WagonNumberTest, equality_hash_and_order_follow_the_digits)
{
    const auto a = *WagonNumber::tryParse(u"33806652007");
    const auto b = *WagonNumber::tryParse(u"91806185123");
    const auto a2 = *WagonNumber::tryParse(u"33 80 6652 007-7");
    EXPECT_EQ(a, a2);
    EXPECT_NE(a, b);
    EXPECT_LT(a, b);
    EXPECT_EQ(a.compareTo(b), -1);
    EXPECT_EQ(b.compareTo(a), 1);
    EXPECT_EQ(a.compareTo(a2), 0);
    EXPECT_EQ(qHash(a), qHash(a2));
    QSet<WagonNumber> qtSet{a, a2, b};
    EXPECT_EQ(qtSet.size(), 2);
    std::unordered_set<WagonNumber> stdSet{a, a2, b};
    EXPECT_EQ(stdSet.size(), 2u);
}

TEST(UicCheckDigitTest, complete_and_digits_only)
{
    EXPECT_EQ(UicCheckDigit::complete(u"33806652007"), QStringLiteral("338066520077"));
    EXPECT_FALSE(UicCheckDigit::complete(u"3380665200").has_value());
    EXPECT_EQ(UicCheckDigit::digitsOnly(u"33 80 6652 007-7"), QStringLiteral("338066520077"));
    EXPECT_EQ(UicCheckDigit::digitsOnly(u"a\u0661b"), QString());
}

// ---- repair --------------------------------------------------------------

namespace {

struct CandidateRow {
    int position;
    int oldDigit;
    int newDigit;
    const char* number;
};

// The twelve one-digit repairs of 33 80 6652 007 with the check digit 8.
constexpr CandidateRow kRepairsOf338066520078[] = {
    {0, 3, 7, "738066520078"},  {1, 3, 2, "328066520078"},  {2, 8, 3, "333066520078"},
    {3, 0, 9, "338966520078"},  {4, 6, 1, "338016520078"},  {5, 6, 5, "338065520078"},
    {6, 5, 0, "338066020078"},  {7, 2, 1, "338066510078"},  {8, 0, 9, "338066529078"},
    {9, 0, 9, "338066520978"},  {10, 7, 2, "338066520028"}, {11, 8, 7, "338066520077"},
};

} // namespace

TEST(CheckDigitRepairTest, invalid_number_has_one_candidate_per_position)
{
    const auto candidates = CheckDigitRepair::candidates(u"338066520078");
    ASSERT_EQ(candidates.size(), std::size(kRepairsOf338066520078));
    for (size_t i = 0; i < candidates.size(); ++i) {
        const CandidateRow& row = kRepairsOf338066520078[i];
        SCOPED_TRACE(row.number);
        EXPECT_EQ(candidates[i].position, row.position);
        EXPECT_EQ(candidates[i].oldDigit, row.oldDigit);
        EXPECT_EQ(candidates[i].newDigit, row.newDigit);
        EXPECT_EQ(candidates[i].number.digits(), QString::fromLatin1(row.number));
        EXPECT_TRUE(candidates[i].number.isCheckDigitValid());
    }
}

TEST(CheckDigitRepairTest, every_invalid_number_of_a_sample_has_twelve_candidates)
{
    for (const char16_t* text : {u"000000000001", u"999999999999", u"918061851230", u"123456789012"}) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_EQ(CheckDigitRepair::candidates(QStringView(text)).size(), 12u);
    }
}

TEST(CheckDigitRepairTest, nothing_to_repair)
{
    EXPECT_TRUE(CheckDigitRepair::candidates(u"338066520077").empty()); // valid
    EXPECT_TRUE(CheckDigitRepair::candidates(u"33806652007").empty());  // 11 digits
    EXPECT_TRUE(CheckDigitRepair::candidates(u"33806652 078").empty()); // 12 characters with a blank
    EXPECT_TRUE(CheckDigitRepair::candidates(u"").empty());
}

TEST(CheckDigitRepairTest, candidate_text_form)
{
    const auto candidates = CheckDigitRepair::candidates(u"338066520078");
    EXPECT_EQ(candidates.back().toString(), QStringLiteral("CheckDigitCandidate(338066520077, Stelle 11)"));
}

TEST(CheckDigitRepairTest, typical_misreadings_are_symmetric)
{
    const auto number = *WagonNumber::tryParse(u"338066520077");
    struct Row { int oldDigit; int newDigit; bool typical; };
    const Row rows[] = {
        {1, 7, true}, {7, 1, true}, {3, 8, true}, {5, 6, true}, {0, 8, true}, {6, 0, true},
        {9, 0, true}, {6, 8, true}, {9, 8, true}, {3, 5, true}, {4, 1, true},
        {2, 7, false}, {1, 2, false}, {4, 9, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.oldDigit << "-" << row.newDigit);
        EXPECT_EQ((CheckDigitCandidate{number, 0, row.oldDigit, row.newDigit}.isTypicalMisreading()), row.typical);
    }
}

// ---- prefix --------------------------------------------------------------

namespace {

struct PrefixCase {
    const char* name;
    const char16_t* text;
    int length;
    const char16_t* expected;
};

const PrefixCase kPrefixCases[] = {
    {"exchange_code", u"33806652007", 2, u"33"},
    {"two_pairs_of_five_typed_digits", u"33806", 4, u"33 80"},
    {"pairs_and_type_code", u"33 80 6652 007-7", 8, u"33 80 6652"},
    {"too_few_digits", u"338", 4, u""},
    {"length_three_refused", u"33806652007", 3, u""},
    {"length_eleven_refused", u"33806652007", 11, u""},
    {"exactly_enough_digits", u"33", 2, u"33"},
};

class PrefixTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(PrefixTest, takes_leading_groups)
{
    const auto& c = GetParam();
    EXPECT_EQ(WagonNumberPrefix::take(QStringView(c.text), c.length), QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(cases, PrefixTest, ::testing::ValuesIn(kPrefixCases), veyl::testing::RowName());

} // namespace
