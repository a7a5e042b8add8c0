#include "hotel/hotel_rate.h"
#include "value/veyl_value.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <limits>

using namespace veyl;
using namespace veyl::hotel;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

using Error = HotelNightlyRateInputError;

struct ParseCase {
    const char* name;
    const char16_t* input;
    qint64 cents; // 0 when no rate
    std::optional<Error> error;
};

const ParseCase kParseCases[] = {
    {"whole_euros", u"89", 8900, std::nullopt},
    {"german_decimals_and_euro_sign", u"89,50 €", 8950, std::nullopt},
    {"english_decimals_and_code", u"89.50 EUR", 8950, std::nullopt},
    {"german_grouping_wins", u"1.000", 100000, std::nullopt},
    {"thousand_with_zero_decimals", u"1.000,00", 100000, std::nullopt},
    {"two_dots", u"89.5.0", 0, Error::notANumber},
    {"three_decimals", u"12,345", 0, Error::tooManyDecimals},
    {"zero", u"0,00", 0, Error::notPositive},
    {"one_cent_above_the_limit", u"1.000,01", 0, Error::tooHigh},
    {"only_blanks_and_euro_sign", u"  € \u00A0", 0, std::nullopt},
    {"empty", u"", 0, std::nullopt},
    {"leading_zeros_ignored", u"0089", 8900, std::nullopt},
    {"ten_zeros_before_a_one", u"00000000001", 100, std::nullopt},
    {"eight_digits_too_high", u"10000000", 0, Error::tooHigh},
    {"one_german_decimal", u"89,5", 8950, std::nullopt},
    {"one_english_decimal", u"89.5", 8950, std::nullopt},
    {"three_decimals_read_as_grouping", u"89.505", 0, Error::tooHigh},
    {"narrow_no_break_space_grouping", u"1\u202F000", 100000, std::nullopt},
    {"lower_case_code", u"12eur", 1200, std::nullopt},
    {"one_cent", u"0,01", 1, std::nullopt},
    {"negative", u"-5", 0, Error::notANumber},
    {"comma_without_decimals", u"5,", 0, Error::notANumber},
    {"wrong_grouping", u"1.00", 100, std::nullopt},
    {"letters", u"abc", 0, Error::notANumber},
};

class ParseInputTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseInputTest, reads_typed_rate)
{
    const ParseCase& c = GetParam();
    const HotelNightlyRateInput input = HotelNightlyRate::parseInput(QString::fromUtf16(c.input));
    if (c.cents > 0) {
        ASSERT_TRUE(input.rate().has_value()) << input.toString().toStdString();
        EXPECT_EQ(input.rate()->pricePerNightCents(), c.cents);
        EXPECT_EQ(input.rate()->currency(), HotelRateCurrency::euro);
        EXPECT_EQ(input.error(), std::nullopt);
    } else if (c.error) {
        EXPECT_EQ(input.error(), c.error) << input.toString().toStdString();
        EXPECT_EQ(input.rate(), std::nullopt);
    } else {
        EXPECT_TRUE(input.isEmpty()) << input.toString().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(inputs, ParseInputTest, ::testing::ValuesIn(kParseCases), veyl::testing::RowName());

struct FieldsCase {
    const char* name;
    VeylValue amount;
    VeylValue currency;
    qint64 cents; // 0 when none
};

// Built when the suite is registered; values own texts.
std::vector<FieldsCase> fieldsCases()
{
    return {
        {"whole_number", VeylValue(qint64(8900)), VeylValue(), 8900},
        {"whole_real", VeylValue(8900.0), VeylValue(QStringLiteral("EUR")), 8900},
        {"fractional_real", VeylValue(8900.5), VeylValue(), 0},
        {"infinite", VeylValue(std::numeric_limits<double>::infinity()), VeylValue(), 0},
        {"zero", VeylValue(0), VeylValue(), 0},
        {"above_limit", VeylValue(100001), VeylValue(), 0},
        {"upper_limit", VeylValue(100000), VeylValue(), 100000},
        {"text_amount", VeylValue(QStringLiteral("8900")), VeylValue(), 0},
        {"currency_trimmed_any_case", VeylValue(100), VeylValue(QStringLiteral(" eur ")), 100},
        {"other_currency", VeylValue(100), VeylValue(QStringLiteral("USD")), 0},
        {"currency_not_a_text", VeylValue(100), VeylValue(1), 0},
    };
}

class FromFieldsTest : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(FromFieldsTest, reads_stored_rate)
{
    const FieldsCase& c = GetParam();
    const auto rate = HotelNightlyRate::fromFields(c.amount, c.currency);
    if (c.cents == 0) {
        EXPECT_EQ(rate, std::nullopt);
    } else {
        ASSERT_TRUE(rate.has_value());
        EXPECT_EQ(rate->pricePerNightCents(), c.cents);
    }
}

INSTANTIATE_TEST_SUITE_P(fields, FromFieldsTest, ::testing::ValuesIn(fieldsCases()), veyl::testing::RowName());

struct CategoryCase {
    const char* name;
    const char* kind; // nullptr for none
    const char* stars; // nullptr for none
    std::optional<int> parsedStars;
    HotelPriceCategory expected;
};

constexpr CategoryCase kCategoryCases[] = {
    {"hostel_with_five_stars_is_budget", "hostel", "5", 5, HotelPriceCategory::budget},
    {"motel_without_stars_is_budget", "motel", nullptr, std::nullopt, HotelPriceCategory::budget},
    {"no_stars_is_unknown", "hotel", nullptr, std::nullopt, HotelPriceCategory::unknown},
    {"zero_stars", "hotel", "0", 0, HotelPriceCategory::budget},
    {"two_stars", nullptr, "2", 2, HotelPriceCategory::budget},
    {"three_stars", "hotel", " 3 ", 3, HotelPriceCategory::midRange},
    {"four_and_a_word", "hotel", "4 Sterne", 4, HotelPriceCategory::upscale},
    {"five_superior", "hotel", "5S", 5, HotelPriceCategory::premium},
    {"seven_stars", "hotel", "7", 7, HotelPriceCategory::premium},
    {"twelve_is_no_star_count", "hotel", "12", std::nullopt, HotelPriceCategory::unknown},
    {"eight_is_no_star_count", "hotel", "8", std::nullopt, HotelPriceCategory::unknown},
    {"word_first", "hotel", "Sterne: 4", std::nullopt, HotelPriceCategory::unknown},
};

class PriceCategoryTest : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(PriceCategoryTest, estimates_from_kind_and_stars)
{
    const CategoryCase& c = GetParam();
    const auto text = [](const char* s) { return s ? std::optional<QString>(QString::fromUtf8(s)) : std::nullopt; };
    EXPECT_EQ(HotelPriceCategories::starsOf(text(c.stars)), c.parsedStars);
    EXPECT_EQ(HotelPriceCategories::estimate(text(c.kind), text(c.stars)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(categories, PriceCategoryTest, ::testing::ValuesIn(kCategoryCases), veyl::testing::RowName());

} // namespace

TEST(HotelNightlyRateTest, range_currency_and_text_form)
{
    EXPECT_EQ(HotelNightlyRate::of(0), std::nullopt);
    EXPECT_EQ(HotelNightlyRate::of(100001), std::nullopt);
    const auto rate = HotelNightlyRate::of(8950);
    ASSERT_TRUE(rate.has_value());
    EXPECT_EQ(rate->toString(), QStringLiteral("HotelNightlyRate(8950 EUR cent/Nacht)"));
    EXPECT_EQ(*rate, *HotelNightlyRate::parseInput(QStringLiteral("89,50")).rate());
    EXPECT_EQ(qHash(*rate), qHash(*HotelNightlyRate::of(8950)));
    EXPECT_EQ(hotelRateCurrencyFromCode(VeylValue(QStringLiteral("Eur"))), HotelRateCurrency::euro);
    EXPECT_EQ(hotelRateCurrencyFromCode(VeylValue()), std::nullopt);
}
