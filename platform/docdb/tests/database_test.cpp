#include "docdb/database.h"

#include "docdb_test_support.h"

#include "errors/errors.h"

#include <QRegularExpression>

namespace veyl::docdb {
namespace {

using testing_support::DatabaseFixture;
using testing_support::docDbErrorCode;

class DatabaseTest : public DatabaseFixture {};

TEST_F(DatabaseTest, every_kind_keeps_its_kind_through_a_reopen)
{
    const DateTime when = DateTime::fromMicrosecondsSinceEpoch(1711846800123456);
    const VeylMap data{
        {"zahl", 5},
        {"kommazahl", 5.0},
        {"gross", qint64(9007199254740993)},
        {"text", "Grüße 🚂"},
        {"leer", nullptr},
        {"ja", true},
        {"zeit", when},
        {"ort", VeylGeoPoint{52.52, 13.405}},
        {"verweis", VeylReference{"users/u1"}},
        {"bytes", QByteArray("a\0b", 3)},
        {"keinebytes", QByteArray()},
        {"liste", VeylList{1, "x", VeylList{2.5}, VeylMap{{"k", "v"}}}},
        {"karte", VeylMap{{"z", 1}, {"a", VeylMap{{"tief", VeylList{}}}}}},
    };
    db->set("tenants/t1/kunden/k1", data);
    reopen();

    const DocSnapshot s = db->get("tenants/t1/kunden/k1");
    ASSERT_TRUE(s.exists);
    EXPECT_EQ(s.data, data);
    EXPECT_EQ(s.data.keys(), data.keys());
    EXPECT_TRUE(s.data.value(u"zahl").isInt());
    EXPECT_TRUE(s.data.value(u"kommazahl").isDouble());
    EXPECT_EQ(s.data.value(u"gross").toInt(), qint64(9007199254740993));
    EXPECT_EQ(s.data.value(u"zeit").toTimestamp()->microsecondsSinceEpoch(), when.microsecondsSinceEpoch());
    EXPECT_TRUE(s.data.value(u"bytes").isBytes());
    EXPECT_EQ(s.data.value(u"bytes").toBytes().size(), 3);
    EXPECT_TRUE(s.data.value(u"keinebytes").isBytes());
    EXPECT_EQ(s.data.value(u"karte").toMap().keys(), QStringList({"z", "a"}));
}

TEST_F(DatabaseTest, missing_document_reads_as_absent_and_remove_of_it_is_quiet)
{
    const DocSnapshot s = db->get("users/nobody");
    EXPECT_FALSE(s.exists);
    EXPECT_EQ(s.path, QStringLiteral("users/nobody"));
    EXPECT_EQ(s.id, QStringLiteral("nobody"));
    EXPECT_TRUE(s.data.isEmpty());
    EXPECT_NO_THROW(db->remove("users/nobody"));
    EXPECT_FALSE(db->exists("users/nobody"));
}

TEST_F(DatabaseTest, add_generates_twenty_character_ids)
{
    const QString a = db->add("tenants/t1/name/u1/eintraege", VeylMap{{"n", 1}});
    const QString b = db->add("tenants/t1/name/u1/eintraege", VeylMap{{"n", 2}});
    EXPECT_NE(a, b);
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9]{20}$").match(a).hasMatch()) << a.toStdString();
    EXPECT_EQ(db->get("tenants/t1/name/u1/eintraege/" + a).data.value(u"n").toInt(), 1);
}

TEST_F(DatabaseTest, documents_of_nested_collections_stay_apart)
{
    db->set("tenants/t1", VeylMap{{"name", "eins"}});
    db->set("tenants/t1/kunden/k1", VeylMap{{"name", "kunde"}});
    db->remove("tenants/t1");
    EXPECT_FALSE(db->exists("tenants/t1"));
    EXPECT_TRUE(db->exists("tenants/t1/kunden/k1"));
}

struct MergeCase {
    const char* name;
    VeylMap stored; // empty: no document before
    VeylMap incoming;
    VeylMap expected;
};

TEST_F(DatabaseTest, merge_cases)
{
    const MergeCase cases[] = {
        {"creates_a_missing_document", {}, {{"a", 1}}, {{"a", 1}}},
        {"nested_maps_merge_field_by_field",
         {{"adresse", VeylMap{{"ort", "Köln"}, {"plz", "50667"}}}},
         {{"adresse", VeylMap{{"ort", "Bonn"}}}},
         {{"adresse", VeylMap{{"ort", "Bonn"}, {"plz", "50667"}}}}},
        {"lists_are_replaced", {{"l", VeylList{1, 2, 3}}}, {{"l", VeylList{4}}}, {{"l", VeylList{4}}}},
        {"scalar_replaced_by_map", {{"a", 1}}, {{"a", VeylMap{{"b", 2}}}}, {{"a", VeylMap{{"b", 2}}}}},
        {"delete_marker_at_top_level", {{"a", 1}, {"b", 2}}, {{"a", VeylDelete{}}}, {{"b", 2}}},
        {"delete_marker_two_levels_deep",
         {{"a", VeylMap{{"b", VeylMap{{"c", 1}, {"d", 2}}}}}},
         {{"a", VeylMap{{"b", VeylMap{{"c", VeylDelete{}}}}}}},
         {{"a", VeylMap{{"b", VeylMap{{"d", 2}}}}}}},
        {"deleting_an_absent_nested_field_creates_nothing",
         {{"x", 1}},
         {{"a", VeylMap{{"b", VeylDelete{}}}}},
         {{"x", 1}}},
        {"empty_map_sets_an_empty_map", {{"a", VeylMap{{"b", 1}}}}, {{"a", VeylMap{}}}, {{"a", VeylMap{}}}},
        {"new_keys_go_after_the_stored_ones", {{"z", 1}, {"a", 2}}, {{"m", 3}, {"z", 4}}, {{"z", 4}, {"a", 2}, {"m", 3}}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QStringLiteral("merge/") + QString::fromUtf8(c.name);
        if (!c.stored.isEmpty())
            db->set(path, c.stored);
        db->set(path, c.incoming, true);
        const DocSnapshot s = db->get(path);
        ASSERT_TRUE(s.exists);
        EXPECT_EQ(s.data, c.expected);
        EXPECT_EQ(s.data.keys(), c.expected.keys());
    }
}

TEST_F(DatabaseTest, plain_set_replaces_the_whole_document)
{
    db->set("d/x", VeylMap{{"a", 1}, {"b", VeylMap{{"c", 1}}}});
    db->set("d/x", VeylMap{{"b", VeylMap{{"d", 2}}}});
    EXPECT_EQ(db->get("d/x").data, (VeylMap{{"b", VeylMap{{"d", 2}}}}));
}

TEST_F(DatabaseTest, server_time_is_one_instant_at_any_map_depth)
{
    const DateTime before = DateTime::now();
    db->set("d/x", VeylMap{{"a", VeylServerTime{}}, {"b", VeylMap{{"c", VeylMap{{"d", VeylServerTime{}}}}}}}, true);
    const DateTime after = DateTime::now();
    const VeylMap data = db->get("d/x").data;
    const auto a = data.value(u"a").toTimestamp();
    const auto d = data.value(u"b").toMap().value(u"c").toMap().value(u"d").toTimestamp();
    ASSERT_TRUE(a && d);
    EXPECT_EQ(a->microsecondsSinceEpoch(), d->microsecondsSinceEpoch());
    EXPECT_FALSE(a->isBefore(before));
    EXPECT_FALSE(a->isAfter(after));
}

TEST_F(DatabaseTest, markers_inside_lists_are_refused_and_nothing_is_written)
{
    db->set("d/x", VeylMap{{"a", 1}});
    EXPECT_EQ(docDbErrorCode([&] { db->set("d/x", VeylMap{{"l", VeylList{VeylServerTime{}}}}, true); }),
              "invalid-argument");
    EXPECT_EQ(docDbErrorCode([&] { db->set("d/x", VeylMap{{"l", VeylList{VeylMap{{"k", VeylDelete{}}}}}}); }),
              "invalid-argument");
    EXPECT_EQ(db->get("d/x").data, (VeylMap{{"a", 1}}));
}

TEST_F(DatabaseTest, delete_marker_needs_merge)
{
    EXPECT_EQ(docDbErrorCode([&] { db->set("d/x", VeylMap{{"a", VeylDelete{}}}); }), "invalid-argument");
    EXPECT_FALSE(db->exists("d/x"));
}

TEST_F(DatabaseTest, update_changes_dotted_fields_of_an_existing_document)
{
    db->set("d/x", VeylMap{{"a", VeylMap{{"c", 2}, {"e", 3}}}, {"s", 1}});
    db->update("d/x", VeylMap{{"a.b", 1}, {"a.e", VeylDelete{}}, {"s.t", "neu"}, {"zeit", VeylServerTime{}}});
    const VeylMap data = db->get("d/x").data;
    EXPECT_EQ(data.value(u"a"), VeylValue(VeylMap{{"c", 2}, {"b", 1}}));
    // A scalar on the way becomes a map.
    EXPECT_EQ(data.value(u"s"), VeylValue(VeylMap{{"t", "neu"}}));
    EXPECT_TRUE(data.value(u"zeit").isTimestamp());
}

TEST_F(DatabaseTest, update_of_a_missing_document_fails_and_creates_nothing)
{
    EXPECT_EQ(docDbErrorCode([&] { db->update("d/none", VeylMap{{"a", 1}}); }), "not-found");
    EXPECT_FALSE(db->exists("d/none"));
}

struct BadPathCase {
    const char* name;
    const char* path;
};

TEST_F(DatabaseTest, paths_that_could_escape_their_collection_are_refused)
{
    const BadPathCase documentPaths[] = {
        {"empty", ""},
        {"collection_only", "users"},
        {"trailing_slash", "users/"},
        {"leading_slash", "/users/u1"},
        {"empty_segment", "users//u1"},
        {"dot_dot_id", "users/.."},
        {"dot_id", "users/."},
        {"dot_dot_in_the_middle", "tenants/../kunden/k1"},
        {"three_segments", "tenants/t1/kunden"},
    };
    for (const auto& c : documentPaths) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(db->get(c.path), ArgumentError);
        EXPECT_THROW(db->set(c.path, VeylMap{{"a", 1}}), ArgumentError);
        EXPECT_THROW(db->remove(c.path), ArgumentError);
        EXPECT_THROW(db->watchDocument(c.path, [](const DocSnapshot&) {}), ArgumentError);
    }
    EXPECT_THROW(db->add("users/u1", VeylMap{}), ArgumentError);
    EXPECT_THROW(db->add("../users", VeylMap{}), ArgumentError);

    db->set("d/x", VeylMap{{"a", 1}});
    for (const char* field : {"", "a..b", ".a", "a.", "a/b", "a[0]"}) {
        SCOPED_TRACE(field);
        EXPECT_THROW(db->update("d/x", VeylMap{{field, 1}}), ArgumentError);
    }
    EXPECT_EQ(db->get("d/x").data, (VeylMap{{"a", 1}}));
}

TEST_F(DatabaseTest, error_text_carries_the_code_in_brackets)
{
    const DocDbError e("unavailable", "Die Dokumentdatenbank ist gerade gesperrt.");
    EXPECT_STREQ(e.what(), "[docdb/unavailable] Die Dokumentdatenbank ist gerade gesperrt.");
    EXPECT_EQ(e.code(), QStringLiteral("unavailable"));
}

} // namespace
} // namespace veyl::docdb
