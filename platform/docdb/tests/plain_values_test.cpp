#include "docdb/plain_values.h"

#include <gtest/gtest.h>

namespace veyl::docdb {
namespace {

TEST(PlainValuesTest, store_view_of_stored_kinds)
{
    const DateTime utc = DateTime::utc(2024, 3, 31, 1, 30);
    const VeylMap stored{
        {"ort", VeylGeoPoint{52.5, 13.4}},
        {"verweis", VeylReference{"users/u1"}},
        {"zeit", utc},
        {"liste", VeylList{VeylGeoPoint{1, 2}, VeylReference{"a/b"}}},
        {"karte", VeylMap{{"tief", VeylReference{"c/d"}}}},
        {"bytes", QByteArray("xy")},
        {"zahl", 5},
    };
    const VeylMap plain = plainData(stored);
    EXPECT_EQ(plain.value(u"ort"), VeylValue(VeylMap{{"latitude", 52.5}, {"longitude", 13.4}}));
    EXPECT_TRUE(plain.value(u"ort").toMap().value(u"latitude").isDouble());
    EXPECT_EQ(plain.value(u"verweis"), VeylValue("users/u1"));
    EXPECT_FALSE(plain.value(u"zeit").toTimestamp()->isUtc());
    EXPECT_EQ(plain.value(u"zeit").toTimestamp()->microsecondsSinceEpoch(), utc.microsecondsSinceEpoch());
    EXPECT_EQ(plain.value(u"liste"), VeylValue(VeylList{VeylMap{{"latitude", 1.0}, {"longitude", 2.0}}, "a/b"}));
    EXPECT_EQ(plain.value(u"karte").toMap().value(u"tief"), VeylValue("c/d"));
    EXPECT_TRUE(plain.value(u"bytes").isBytes());
    EXPECT_TRUE(plain.value(u"zahl").isInt());
    EXPECT_EQ(plain.keys(), stored.keys());
}

} // namespace
} // namespace veyl::docdb
