#include "value/veyl_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace veyl;

TEST(VeylValueTest, whole_and_floating_numbers_compare_numerically)
{
    EXPECT_EQ(VeylValue(5), VeylValue(5.0));
    EXPECT_NE(VeylValue(5), VeylValue(5.5));
    EXPECT_NE(VeylValue(5), VeylValue("5"));
    EXPECT_NE(VeylValue(true), VeylValue(1));
}

TEST(VeylValueTest, map_keeps_insertion_order_and_compares_without_it)
{
    VeylMap a{{"b", 1}, {"a", 2}};
    a.insert(QStringLiteral("b"), 3);
    EXPECT_EQ(a.keys(), QStringList({QStringLiteral("b"), QStringLiteral("a")}));
    VeylMap b{{"a", 2}, {"b", 3}};
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a.value(u"missing").isNull());
    EXPECT_TRUE(a.remove(u"a"));
    EXPECT_NE(a, b);
}

TEST(VeylValueTest, text_form_reads_like_a_loose_reader)
{
    struct Case { VeylValue value; const char* expected; };
    const Case cases[] = {
        {VeylValue(42), "42"},
        {VeylValue(4.0), "4.0"},
        {VeylValue(2.5), "2.5"},
        {VeylValue(true), "true"},
        {VeylValue("  t1 "), "  t1 "},
        {VeylValue(VeylList{1, "a"}), "[1, a]"},
        {VeylValue(VeylMap{{"k", 1}}), "{k: 1}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.textForm(), QString::fromUtf8(c.expected));
    EXPECT_FALSE(VeylValue().textForm());
}

TEST(VeylValueTest, typed_reads_fall_back_on_other_kinds)
{
    const VeylValue text("true");
    EXPECT_FALSE(text.isTrue());
    EXPECT_EQ(text.toInt(7), 7);
    EXPECT_EQ(VeylValue(3).toDouble(), 3.0);
    EXPECT_TRUE(VeylValue(1).toList().empty());
    EXPECT_TRUE(VeylValue().toMap().isEmpty());
}

// Large maps keep a hash index beside their entries: every change below and
// above its size threshold must leave the map answering as a plain list of
// entries in insertion order would.
TEST(VeylValueTest, large_maps_answer_like_the_entries_in_order)
{
    std::vector<std::pair<QString, int>> model;
    VeylMap map;
    auto expectSame = [&](const VeylMap& m) {
        ASSERT_EQ(m.size(), qsizetype(model.size()));
        for (size_t i = 0; i < model.size(); ++i) {
            ASSERT_EQ(m.entries()[i].first, model[i].first);
            ASSERT_EQ(m.value(model[i].first), VeylValue(model[i].second)) << model[i].first.toStdString();
        }
        ASSERT_FALSE(m.contains(u"nie"));
    };
    auto put = [&](const QString& key, int value) {
        map.insert(key, value);
        auto it = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == key; });
        if (it == model.end())
            model.emplace_back(key, value);
        else
            it->second = value;
    };
    auto drop = [&](const QString& key) {
        auto it = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == key; });
        ASSERT_EQ(map.remove(key), it != model.end());
        if (it != model.end())
            model.erase(it);
    };

    // Grows far past the threshold, with overwrites keeping their place.
    for (int i = 0; i < 3000; ++i) {
        put(QStringLiteral("k%1").arg(i * 7 % 1000), i);
        if (i % 500 == 0)
            expectSame(map);
    }
    expectSame(map);
    // A copy is independent of the original in both directions.
    VeylMap copy = map;
    copy.insert(QStringLiteral("nur-kopie"), 1);
    EXPECT_FALSE(map.contains(u"nur-kopie"));
    EXPECT_TRUE(copy.contains(u"nur-kopie"));
    copy = map;
    expectSame(copy);
    // Removals shrink it back under the threshold and past it again.
    for (int i = 0; i < 1000; ++i) {
        if (i % 3 != 0)
            drop(QStringLiteral("k%1").arg(i));
        if (i % 97 == 0)
            expectSame(map);
    }
    drop(QStringLiteral("fehlt"));
    expectSame(map);
    while (model.size() > 5)
        drop(model.front().first);
    expectSame(map);
    for (int i = 0; i < 40; ++i)
        put(QStringLiteral("neu%1").arg(i), i);
    expectSame(map);
    // Equality ignores order at any size; a reserved map fills the same.
    VeylMap reversed;
    reversed.reserve(map.size());
    for (auto it = model.rbegin(); it != model.rend(); ++it)
        reversed.insert(it->first, it->second);
    EXPECT_EQ(reversed, map);
    VeylMap moved = std::move(reversed);
    EXPECT_EQ(moved, map);
}
