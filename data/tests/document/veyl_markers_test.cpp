#include "document/veyl_markers.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

TEST(VeylMarkersTest, server_time_resolves_markers_at_any_map_depth_to_one_instant)
{
    const VeylMap plain{{"a", 1}};
    EXPECT_EQ(server_time::resolve(plain), plain);

    const VeylMap marked{{"a", VeylServerTime{}}, {"b", 1}, {"c", VeylServerTime{}}, {"n", VeylMap{{"x", VeylServerTime{}}}}};
    const VeylMap resolved = server_time::resolve(marked);
    ASSERT_TRUE(resolved.value(u"a").isTimestamp());
    EXPECT_EQ(resolved.value(u"a"), resolved.value(u"c"));
    EXPECT_EQ(resolved.keys(), marked.keys());
    EXPECT_EQ(resolved.value(u"n").toMap().value(u"x"), resolved.value(u"a"));
    EXPECT_TRUE(server_time::isServerTime(VeylServerTime{}));
    EXPECT_EQ(server_time::debugText(), QStringLiteral("VeylServerTime.now"));
}

TEST(VeylMarkersTest, delete_split_separates_marked_keys)
{
    const auto onlyMarkers = field_delete::split(VeylMap{{"a", VeylDelete{}}, {"b", VeylDelete{}}});
    EXPECT_TRUE(onlyMarkers.values.isEmpty());
    EXPECT_EQ(onlyMarkers.deletedKeys, QStringList({"a", "b"}));

    const auto mixed = field_delete::split(VeylMap{{"a", 1}, {"b", VeylDelete{}}, {"n", VeylMap{{"x", VeylDelete{}}}}});
    EXPECT_EQ(mixed.values.keys(), QStringList({"a", "n"}));
    EXPECT_EQ(mixed.deletedKeys, QStringList({"b"}));
    EXPECT_EQ(field_delete::debugText(), QStringLiteral("VeylDelete.field"));
}

TEST(VeylMarkersTest, presence_texts)
{
    EXPECT_EQ(presenceDebugText(VeylPresence::present), QStringLiteral("VeylPresence.present"));
    EXPECT_EQ(presenceDebugText(VeylPresence::unknown), QStringLiteral("VeylPresence.unknown"));
}

} // namespace
} // namespace veyl
