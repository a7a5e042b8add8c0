#include "json/veyl_json.h"

#include <gtest/gtest.h>

#include <limits>

namespace veyl {
namespace {

TEST(VeylJsonTest, objects_keep_their_key_order_and_number_kinds_both_ways)
{
    const QByteArray text = R"({"b":18446744073709551615,"a":-3,"c":1.5,"e":2.0,"d":{"1":[null,true,"x"]}})";
    const VeylMap map = VeylJson::parseObject(text);
    EXPECT_EQ(map.keys(), (QStringList{"b", "a", "c", "e", "d"}));
    EXPECT_TRUE(map.value(u"b").isDouble());
    EXPECT_TRUE(map.value(u"a").isInt());
    EXPECT_TRUE(map.value(u"e").isDouble());
    EXPECT_EQ(map.value(u"d"), VeylValue(VeylMap{{"1", VeylList{nullptr, true, "x"}}}));
    EXPECT_EQ(VeylJson::toUtf8(map), R"({"b":1.8446744073709552e+19,"a":-3,"c":1.5,"e":2.0,"d":{"1":[null,true,"x"]}})");
    EXPECT_EQ(VeylJson::toText(VeylValue(map)), VeylJson::toText(map));
}

struct NumberCase {
    const char* name;
    const char* text;
    VeylValue expected;
};

const NumberCase kNumberCases[] = {
    {"largest_int", "9223372036854775807", std::numeric_limits<qint64>::max()},
    {"smallest_int", "-9223372036854775808", std::numeric_limits<qint64>::min()},
    {"one_past_the_largest_int_is_a_double", "9223372036854775808", 9223372036854775808.0},
    {"below_the_smallest_int_is_a_double", "-9223372036854775809", -9223372036854775809.0},
    {"fraction", "0.1", 0.1},
    {"exponent_is_a_double", "1e2", 100.0},
    {"whole_double_stays_a_double", "5.0", 5.0},
};

TEST(VeylJsonTest, numbers_read_as_int_only_when_whole_and_within_64_bits)
{
    for (const NumberCase& c : kNumberCases) {
        SCOPED_TRACE(c.name);
        const VeylValue read = VeylJson::parse(QByteArray(c.text));
        EXPECT_EQ(read.kind(), c.expected.kind());
        EXPECT_EQ(read, c.expected);
    }
}

TEST(VeylJsonTest, texts_survive_escapes_control_characters_and_non_ascii)
{
    const QString text = QStringLiteral("a\"b\\c/\u00e4\u20ac\U0001F600") + QChar(u'\0') + QChar(u'\x1f') + u'\n';
    const QByteArray json = VeylJson::toUtf8(VeylValue(text));
    EXPECT_EQ(json, QByteArray("\"a\\\"b\\\\c/") + QStringLiteral("\u00e4\u20ac\U0001F600").toUtf8()
                        + QByteArray("\\u0000\\u001f\\n\""));
    EXPECT_EQ(VeylJson::parse(json), VeylValue(text));
    EXPECT_EQ(VeylJson::parse(QByteArray(R"("\u00e4\ud83d\ude00")")), VeylValue(QStringLiteral("\u00e4\U0001F600")));
}

TEST(VeylJsonTest, a_repeated_key_keeps_its_first_place_and_its_last_value)
{
    const VeylMap map = VeylJson::parseObject(QStringLiteral(R"({"a":1,"b":2,"a":3})"));
    EXPECT_EQ(map.keys(), (QStringList{"a", "b"}));
    EXPECT_EQ(map.value(u"a"), VeylValue(3));
}

struct BadTextCase {
    const char* name;
    QByteArray text;
};

QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

TEST(VeylJsonTest, text_that_is_no_json_is_refused)
{
    const BadTextCase cases[] = {
        {"empty", ""},
        {"blanks_only", "  "},
        {"broken", "kaputt{"},
        {"trailing_rest", R"({"a":1} x)"},
        {"trailing_comma", "[1,]"},
        {"single_quotes", "{'a':1}"},
        {"bad_utf8", "\"\xff\""},
        {"number_beyond_double", "1e400"},
        {"nesting_too_deep", nested(VeylJson::kMaxDepth + 1)},
    };
    for (const BadTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            VeylJson::parse(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const VeylJsonError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Kein gültiges JSON"))) << e.message().toStdString();
        }
    }
    EXPECT_TRUE(VeylJson::parse(nested(VeylJson::kMaxDepth)).isList());
}

TEST(VeylJsonTest, an_object_reader_refuses_other_json)
{
    for (const char* text : {"[1]", "null", "\"{}\"", "3"})
        EXPECT_THROW(VeylJson::parseObject(QByteArray(text)), VeylJsonError) << text;
    EXPECT_TRUE(VeylJson::parseObject(QByteArray(" {} ")).isEmpty());
}

TEST(VeylJsonTest, values_without_a_json_form_are_refused_or_written_as_null)
{
    const VeylValue bytes(QByteArray("x"));
    const VeylValue infinite(std::numeric_limits<double>::infinity());
    const VeylMap map{{"ok", 1}, {"list", VeylList{2, bytes}}, {"nan", std::numeric_limits<double>::quiet_NaN()}};

    EXPECT_THROW(VeylJson::toUtf8(map), ArgumentError);
    EXPECT_THROW(VeylJson::toUtf8(infinite), ArgumentError);
    EXPECT_EQ(VeylJson::toUtf8(map, VeylJson::Unwritable::asNull), R"({"ok":1,"list":[2,null],"nan":null})");

    const VeylValue value(map);
    EXPECT_EQ(VeylJson::firstUnwritable(value), &value.toMap().value(u"list").toList()[1]);
    EXPECT_EQ(VeylJson::firstUnwritable(VeylValue(DateTime::utc(2024, 1, 1)))->kind(), VeylValue::Kind::Timestamp);
    EXPECT_EQ(VeylJson::firstUnwritable(VeylValue(VeylMap{{"a", VeylList{1.5, "x", nullptr}}})), nullptr);
    for (const VeylValue& marker : {VeylValue(VeylServerTime{}), VeylValue(VeylDelete{}), VeylValue(VeylGeoPoint{}),
                                    VeylValue(VeylReference{"users/u1"})})
        EXPECT_EQ(VeylJson::firstUnwritable(marker), &marker);
}

TEST(VeylJsonTest, the_indented_form_uses_two_spaces_per_level_and_keeps_key_order)
{
    const VeylValue value(VeylMap{{"z", 1}, {"a", VeylList{true, "ü"}}, {"leer", VeylMap{}}, {"liste", VeylList{}}});
    EXPECT_EQ(VeylJson::toIndentedUtf8(value),
              QByteArray("{\n  \"z\": 1,\n  \"a\": [\n    true,\n    \"\xc3\xbc\"\n  ],\n  \"leer\": {},\n"
                         "  \"liste\": []\n}"));
    EXPECT_EQ(VeylJson::parse(VeylJson::toIndentedUtf8(value)), value);
}

} // namespace
} // namespace veyl
