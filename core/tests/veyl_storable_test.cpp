#include "value/veyl_storable.h"

#include "value/veyl_value.h"

#include "errors/errors.h"

#include <gtest/gtest.h>

#include <functional>

using namespace veyl;

namespace {

// A map nested `depth` deep: the innermost field holds the leaf. Built
// without recursion, so any depth can be made.
VeylMap nestedMaps(int depth, VeylValue leaf = 1)
{
    VeylValue value = std::move(leaf);
    for (int i = depth; i >= 1; --i) {
        VeylMap level;
        level.insert(QStringLiteral("f%1").arg(i), std::move(value));
        value = VeylValue(std::move(level));
    }
    return std::move(*value.mapPtr());
}

VeylMap manyFields(int count)
{
    VeylMap map;
    for (int i = 0; i < count; ++i)
        map.insert(QStringLiteral("k%1").arg(i), i);
    return map;
}

// The refusal's message and the field it names; empty when accepted.
std::pair<QString, QString> refusalOf(const VeylMap& document)
{
    try {
        storable::check(document);
    } catch (const ArgumentError& e) {
        return {e.message(), e.value().toString()};
    }
    return {};
}

const QString kLoneHigh = QString(QChar(0xD800));
const QString kLoneLow = QString(QChar(0xDC00));

struct LimitCase {
    const char* name;
    std::function<VeylMap()> document;
    const char* message; // nullptr: stored
    const char* field;
};

// Texts of 1 MiB less the bytes around them: format byte, count, key "t" and
// the text's tag and length.
constexpr qsizetype kLargestText = storable::kMaxBytes - 1 - 1 - 2 - 1 - 3;

const LimitCase kLimitCases[] = {
    {"twenty_levels_of_maps", [] { return nestedMaps(20); }, nullptr, ""},
    {"twenty_one_levels_of_maps", [] { return nestedMaps(21); }, "Dokument zu tief verschachtelt",
     "f1.f2.f3.f4.f5.f6.f7.f8.f9.f10.f11.f12.f13.f14.f15.f16.f17.f18.f19.f20"},
    {"an_empty_map_at_the_deepest_level", [] { return nestedMaps(20, VeylMap()); }, nullptr, ""},
    {"lists_count_as_levels", [] { return nestedMaps(19, VeylList{VeylList{1}}); }, "Dokument zu tief verschachtelt",
     "f1.f2.f3.f4.f5.f6.f7.f8.f9.f10.f11.f12.f13.f14.f15.f16.f17.f18.f19[0]"},
    // The crash that made the walk iterative: a recursive check or copy
    // runs out of stack long before.
    {"five_thousand_levels", [] { return nestedMaps(5000); }, "Dokument zu tief verschachtelt", nullptr},
    {"twenty_thousand_fields", [] { return manyFields(20000); }, nullptr, ""},
    {"twenty_thousand_and_one_fields", [] { return manyFields(20001); }, "Dokument hat zu viele Felder", "k20000"},
    {"nested_fields_and_list_items_count",
     [] {
         VeylMap map = manyFields(19997);
         map.insert(QStringLiteral("liste"), VeylList{1});
         map.insert(QStringLiteral("karte"), VeylMap{{"a", 1}});
         return map;
     },
     "Dokument hat zu viele Felder", "karte.a"},
    {"deletion_markers_count_nothing",
     [] {
         VeylMap map = manyFields(20000);
         map.insert(QStringLiteral("weg"), VeylDelete{});
         return map;
     },
     nullptr, ""},
    {"one_mebibyte", [] { return VeylMap{{"t", QString(kLargestText, u'a')}}; }, nullptr, ""},
    {"one_byte_more", [] { return VeylMap{{"t", QString(kLargestText + 1, u'a')}}; }, "Dokument ist zu groß", "t"},
    {"size_counts_utf8_bytes",
     [] { return VeylMap{{"t", QString(kLargestText / 2 + 1, QChar(0xE4))}}; }, "Dokument ist zu groß", "t"},
    {"pair_of_surrogates", [] { return VeylMap{{QStringLiteral("zug 🚂"), QStringLiteral("🚂")}}; }, nullptr, ""},
    {"lone_high_surrogate_in_a_key", [] { return VeylMap{{QStringLiteral("notiz") + kLoneHigh, 1}}; },
     "Text ist kein gültiges Unicode", nullptr},
    {"lone_low_surrogate_in_a_text", [] { return VeylMap{{"notiz", QStringLiteral("a") + kLoneLow + QStringLiteral("b")}}; },
     "Text ist kein gültiges Unicode", "notiz"},
    {"surrogates_in_the_wrong_order", [] { return VeylMap{{"notiz", kLoneLow + kLoneHigh}}; },
     "Text ist kein gültiges Unicode", "notiz"},
    {"high_surrogate_at_the_end", [] { return VeylMap{{"notiz", QStringLiteral("ende") + kLoneHigh}}; },
     "Text ist kein gültiges Unicode", "notiz"},
    {"lone_surrogate_in_a_nested_list",
     [] { return VeylMap{{"a", VeylMap{{"b", VeylList{"ok", kLoneHigh}}}}}; }, "Text ist kein gültiges Unicode",
     "a.b[1]"},
    {"lone_surrogate_in_a_reference", [] { return VeylMap{{"ref", VeylReference{QStringLiteral("users/u") + kLoneLow}}}; },
     "Text ist kein gültiges Unicode", "ref"},
};

TEST(StorableTest, documents_beyond_the_limits_are_refused_naming_the_field)
{
    for (const LimitCase& c : kLimitCases) {
        SCOPED_TRACE(c.name);
        const auto [message, field] = refusalOf(c.document());
        EXPECT_EQ(message, QString::fromUtf8(c.message ? c.message : ""));
        if (c.field) {
            EXPECT_EQ(field, QString::fromUtf8(c.field));
        }
    }
}

TEST(StorableTest, size_is_that_of_the_stored_encoding)
{
    // Format byte, count 2; "a" → 1: key 2 + int 2; "b" → [1.5]: key 2 +
    // list tag, count, double 9.
    EXPECT_EQ(storable::encodedSize(VeylMap{{"a", 1}, {"b", VeylList{1.5}}}), 1 + 1 + 4 + 2 + 1 + 1 + 9);
    // A deletion marker leaves nothing but its share of the count.
    EXPECT_EQ(storable::encodedSize(VeylMap{{"a", 1}, {"weg", VeylDelete{}}}), 1 + 1 + 4);
}

TEST(StorableTest, paths_with_a_lone_surrogate_are_refused)
{
    EXPECT_NO_THROW(storable::checkPath(QStringLiteral("tenants/t1/notizen/🚂")));
    try {
        storable::checkPath(QStringLiteral("notizen/n") + kLoneHigh);
        ADD_FAILURE() << "accepted";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Kein Dokumentpfadstück"));
        EXPECT_EQ(e.name(), QStringLiteral("documentPath"));
    }
    EXPECT_TRUE(storable::hasUnpairedSurrogate(kLoneLow));
    EXPECT_FALSE(storable::hasUnpairedSurrogate(QStringLiteral("🚂")));
}

} // namespace
