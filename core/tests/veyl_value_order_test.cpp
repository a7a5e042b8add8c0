#include "value/veyl_value_order.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace veyl;

namespace {

struct CompareCase {
    const char* name;
    VeylValue a;
    VeylValue b;
    int expected;
};

void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.name; }

class ValueOrderCompareTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(ValueOrderCompareTest, compares_both_ways)
{
    const CompareCase& c = GetParam();
    EXPECT_EQ(value_order::compare(c.a, c.b), c.expected);
    EXPECT_EQ(value_order::compare(c.b, c.a), -c.expected);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueOrderCompareTest,
    ::testing::Values(
        CompareCase{"both_null", nullptr, nullptr, 0},
        CompareCase{"null_before_no", nullptr, false, -1},
        CompareCase{"yes_before_a_number", true, -5, -1},
        CompareCase{"no_before_yes", false, true, -1},
        CompareCase{"number_before_a_timestamp", 1e300, DateTime::utc(1970, 1, 1), -1},
        CompareCase{"timestamp_before_a_text", DateTime::utc(2024, 1, 1), "", -1},
        CompareCase{"number_before_its_text_form", 10, "9", -1},
        CompareCase{"text_before_bytes", "zzz", QByteArray("a"), -1},
        CompareCase{"bytes_before_a_reference", QByteArray("z"), VeylReference{"a/b"}, -1},
        CompareCase{"reference_before_a_geo_point", VeylReference{"z/z"}, VeylGeoPoint{0, 0}, -1},
        CompareCase{"geo_point_before_a_list", VeylGeoPoint{90, 180}, VeylList{}, -1},
        CompareCase{"list_before_a_map", VeylList{99}, VeylMap{}, -1},
        CompareCase{"int_and_double_numerically", 2, 10.5, -1},
        CompareCase{"int_equals_double", 3, 3.0, 0},
        CompareCase{"large_int_against_nearest_double", qint64(9007199254740993), 9007199254740992.0, 1},
        CompareCase{"nan_before_every_number", kNaN, -std::numeric_limits<double>::infinity(), -1},
        CompareCase{"nan_before_an_int", kNaN, std::numeric_limits<qint64>::min(), -1},
        CompareCase{"nan_equals_nan", kNaN, kNaN, 0},
        CompareCase{"negative_zero_equals_zero", -0.0, 0.0, 0},
        CompareCase{"negative_zero_equals_int_zero", -0.0, 0, 0},
        CompareCase{"date_times_chronologically", DateTime::utc(2024, 1, 2), DateTime::utc(2024, 1, 1), 1},
        CompareCase{"texts_by_code_point", "B", "a", -1},
        CompareCase{"text_above_the_basic_plane_after_private_use", QString::fromUtf8("\xF0\x9F\x98\x80"),
                    QString::fromUtf8("\xEE\x80\x80"), 1},
        CompareCase{"prefix_before_longer_text", "ab", "abc", -1},
        CompareCase{"lists_item_by_item", VeylList{1, "b"}, VeylList{1, "a", 0}, 1},
        CompareCase{"maps_by_sorted_keys", VeylMap{{"b", 1}, {"a", 2}}, VeylMap{{"a", 2}, {"c", 0}}, -1},
        CompareCase{"maps_ignore_key_order", VeylMap{{"b", 1}, {"a", 2}}, VeylMap{{"a", 2}, {"b", 1.0}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
