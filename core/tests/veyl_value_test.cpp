#include "value/veyl_value.h"

#include <gtest/gtest.h>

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
