#include "reading/fuel_receipt_parser.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl::reading;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

struct ReceiptCase {
    const char* name;
    std::vector<const char16_t*> lines;
    FuelReceipt expected;
};

QStringList linesOf(const std::vector<const char16_t*>& lines)
{
    QStringList out;
    for (const char16_t* line : lines) out.append(QString::fromUtf16(line));
    return out;
}

FuelReceipt receipt(std::optional<QDate> date, std::optional<double> litres, std::optional<double> amount,
                    std::optional<double> price, bool fromReceipt, std::optional<FuelKind> kind)
{
    return FuelReceipt{date, litres, amount, price, fromReceipt, kind};
}

const ReceiptCase kReceiptCases[] = {
    {"diesel_with_total_line",
     {u"TANKSTELLE MUSTER", u"Diesel 45,20 l x 1,789 EUR/l 80,86", u"Summe EUR 80,86"},
     receipt(std::nullopt, 45.2, 80.86, 1.789, true, FuelKind::diesel)},
    {"cash_minus_change_without_total",
     {u"Super E10", u"40,00 Liter", u"Gegeben 100,00", u"Rückgeld 19,14"},
     receipt(std::nullopt, 40.0, 80.86, 2.022, false, FuelKind::petrol)},
    {"adblue_line_sets_nothing",
     {u"AdBlue 10,00 l x 0,899 €/l 8,99", u"Diesel 45,20 l x 1,789 EUR/l", u"Gesamt 89,85"},
     receipt(std::nullopt, 45.2, 89.85, 1.789, true, FuelKind::diesel)},
    {"total_closest_to_the_expected_amount",
     {u"Diesel 45,20 l 1,789 EUR/l", u"Summe 15,00", u"Summe 80,86"},
     receipt(std::nullopt, 45.2, 80.86, 1.789, true, FuelKind::diesel)},
    {"largest_total_without_quantity", {u"Diesel", u"Summe 80,86", u"Summe 15,00"},
     receipt(std::nullopt, std::nullopt, 80.86, std::nullopt, false, FuelKind::diesel)},
    {"impossible_date_is_passed_over", {u"31.02.24 12:00", u"Datum 01.03.24"},
     receipt(QDate(2024, 3, 1), std::nullopt, std::nullopt, std::nullopt, false, std::nullopt)},
    {"amount_with_thousands_point", {u"Zu zahlen 1.234,56 EUR"},
     receipt(std::nullopt, std::nullopt, 1234.56, std::nullopt, false, std::nullopt)},
    {"no_lines", {}, receipt(std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt)},
    {"card_amount_before_other_amounts", {u"Artikel 3,50", u"girocard 80,86", u"Nr. 12.34"},
     receipt(std::nullopt, std::nullopt, 80.86, std::nullopt, false, std::nullopt)},
    {"expected_amount_without_any_amount", {u"Diesel 45,20 l x 1,789 EUR/l"},
     receipt(std::nullopt, 45.2, 80.86, 1.789, true, FuelKind::diesel)},
    {"four_digit_year_and_blank_lines", {u"  ", u"", u"Datum: 05.11.2023"},
     receipt(QDate(2023, 11, 5), std::nullopt, std::nullopt, std::nullopt, false, std::nullopt)},
    {"change_larger_than_cash_leaves_no_cash", {u"Bar 10,00", u"Rueckgeld 20,00", u"Artikel 5,00"},
     receipt(std::nullopt, std::nullopt, 5.0, std::nullopt, false, std::nullopt)},
};

class FuelReceiptParserTest : public ::testing::TestWithParam<ReceiptCase> {};

TEST_P(FuelReceiptParserTest, reads_the_figures_of_the_receipt)
{
    const auto& c = GetParam();
    const FuelReceipt actual = FuelReceiptParser::parse(linesOf(c.lines));
    EXPECT_EQ(actual, c.expected) << actual.toString().toStdString() << " expected "
                                  << c.expected.toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(cases, FuelReceiptParserTest, ::testing::ValuesIn(kReceiptCases), veyl::testing::RowName());

TEST(FuelReceiptTest, is_empty_only_without_any_figure)
{
    EXPECT_TRUE(FuelReceipt{}.isEmpty());
    FuelReceipt withKind;
    withKind.kind = FuelKind::diesel;
    EXPECT_TRUE(withKind.isEmpty());
    FuelReceipt withAmount;
    withAmount.amount = 1;
    EXPECT_FALSE(withAmount.isEmpty());
    EXPECT_EQ(FuelReceipt{}.toString(), QStringLiteral("FuelReceipt(null, null l, null EUR, null EUR/l, null)"));
}

struct KindCase {
    const char* name;
    std::optional<const char16_t*> text;
    std::optional<FuelKind> expected;
};

const KindCase kKindCases[] = {
    {"absent", std::nullopt, std::nullopt},
    {"diesel_any_case", u"DIESEL", FuelKind::diesel},
    {"adblue_before_diesel", u"Diesel + AdBlue", std::nullopt},
    {"super", u"Super Plus", FuelKind::petrol},
    {"benzin", u"Benzin", FuelKind::petrol},
    {"e10_word", u"E10", FuelKind::petrol},
    {"e5_inside_a_word_is_not_petrol", u"Type5e5x", std::nullopt},
    {"autogas", u"Autogas", FuelKind::lpg},
    {"lpg_word", u"LPG", FuelKind::lpg},
    {"cng_word", u"CNG", FuelKind::cng},
    {"erdgas", u"Erdgas", FuelKind::cng},
    {"kwh_word", u"Strom kWh", FuelKind::electricity},
    {"nothing_known", u"Elektro", std::nullopt},
};

class FuelKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(FuelKindTest, maps_the_vehicle_fuel_description)
{
    const auto& c = GetParam();
    const auto text = c.text ? std::optional<QString>(QString::fromUtf16(*c.text)) : std::nullopt;
    EXPECT_EQ(FuelReceiptParser::kindOfVehicle(text), c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, FuelKindTest, ::testing::ValuesIn(kKindCases), veyl::testing::RowName());

} // namespace
