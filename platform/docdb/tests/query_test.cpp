#include "docdb/database.h"

#include "docdb_test_support.h"

#include "errors/errors.h"

namespace veyl::docdb {
namespace {

using testing_support::DatabaseFixture;
using testing_support::ids;
using testing_support::idsOf;

// One collection with every awkward shape a field can take.
class QueryTest : public DatabaseFixture {
protected:
    void SetUp() override
    {
        db->set("q/a", VeylMap{{"n", 1}});
        db->set("q/b", VeylMap{{"n", 2.5}});
        db->set("q/c", VeylMap{{"n", "2"}});
        db->set("q/d", VeylMap{{"n", nullptr}});
        db->set("q/e", VeylMap{{"other", 1}});
        db->set("q/f", VeylMap{{"n", VeylList{1, 2}}});
        db->set("q/g", VeylMap{{"n", 3}, {"tags", VeylList{"x", "y", "x"}}});
        db->set("q/h", VeylMap{{"m", VeylMap{{"k", 5}}}});
        db->set("q/i", VeylMap{{"n", 2}});
        db->set("q/j", VeylMap{{"n", 2.0}});
        db->set("q/k", VeylMap{{"n", qint64(9007199254740993)}});
        db->set("q/l", VeylMap{{"n", std::nan("")}});
        db->set("other/a", VeylMap{{"n", 1}});
    }

    QStringList run(QList<Filter> filters, QList<Order> orders = {}, std::optional<int> limit = {})
    {
        Query query;
        query.collectionPath = "q";
        query.filters = std::move(filters);
        query.orders = std::move(orders);
        query.limit = limit;
        return idsOf(db->query(query));
    }
};

struct FilterCase {
    const char* name;
    const char* field;
    FilterOp op;
    VeylValue value;
    const char* expected;
};

const FilterCase kFilterCases[] = {
    {"equal_int_matches_int_and_double", "n", FilterOp::Equal, 2, "i,j"},
    {"equal_double_matches_int", "n", FilterOp::Equal, 2.0, "i,j"},
    {"equal_text_is_not_a_number", "n", FilterOp::Equal, "2", "c"},
    {"equal_null_matches_stored_null_not_missing", "n", FilterOp::Equal, nullptr, "d"},
    {"equal_big_int_is_exact", "n", FilterOp::Equal, qint64(9007199254740993), "k"},
    {"equal_big_int_differs_from_nearby_double", "n", FilterOp::Equal, 9007199254740992.0, ""},
    {"equal_list", "n", FilterOp::Equal, VeylList{1, 2.0}, "f"},
    {"equal_nan", "n", FilterOp::Equal, std::nan(""), "l"},
    {"not_equal_skips_documents_without_the_field_or_with_null", "n", FilterOp::NotEqual, 2, "a,b,c,f,g,k,l"},
    {"not_equal_null_takes_every_other_value", "n", FilterOp::NotEqual, nullptr, "a,b,c,f,g,i,j,k,l"},
    {"less_than_compares_numbers_only", "n", FilterOp::Less, 2.5, "a,i,j"},
    {"less_or_equal", "n", FilterOp::LessOrEqual, 2.5, "a,b,i,j"},
    {"greater_than", "n", FilterOp::Greater, 2, "b,g,k"},
    {"greater_or_equal_with_double", "n", FilterOp::GreaterOrEqual, 3.0, "g,k"},
    {"greater_or_equal_text_matches_texts_only", "n", FilterOp::GreaterOrEqual, "", "c"},
    {"range_never_matches_nan", "n", FilterOp::Less, 100, "a,b,g,i,j"},
    {"in_with_null", "n", FilterOp::In, VeylList{nullptr, 1}, "a,d"},
    {"in_with_only_null", "n", FilterOp::In, VeylList{nullptr}, "d"},
    {"in_with_two_values", "n", FilterOp::In, VeylList{3, "2"}, "c,g"},
    {"in_single_value_counts_as_list_of_one", "n", FilterOp::In, 3, "g"},
    {"in_empty_list_matches_nothing", "n", FilterOp::In, VeylList{}, ""},
    {"array_contains", "tags", FilterOp::ArrayContains, "x", "g"},
    {"array_contains_number_across_kinds", "n", FilterOp::ArrayContains, 2.0, "f"},
    {"array_contains_on_a_scalar_field_matches_nothing", "n", FilterOp::ArrayContains, 1, "f"},
    {"dotted_path_reads_nested_maps", "m.k", FilterOp::Equal, 5, "h"},
    {"dotted_path_through_a_scalar_is_missing", "m.k.z", FilterOp::Equal, 5, ""},
};

TEST_F(QueryTest, filter_cases)
{
    for (const FilterCase& c : kFilterCases) {
        SCOPED_TRACE(c.name);
        // The second run answers through the field index that the first built.
        EXPECT_EQ(run({Filter{c.field, c.op, c.value}}), ids(c.expected));
        EXPECT_EQ(run({Filter{c.field, c.op, c.value}}), ids(c.expected));
    }
}

// The field index stores texts as UTF-8, where half a surrogate pair becomes
// "?": a filter text holding one must still match only itself.
TEST_F(QueryTest, a_filter_text_with_half_a_surrogate_pair_does_not_meet_its_question_mark)
{
    db->set("q/s", VeylMap{{"s", "a?b"}});
    const QString half = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    for (const FilterOp op : {FilterOp::Equal, FilterOp::In}) {
        SCOPED_TRACE(int(op));
        const VeylValue value = op == FilterOp::In ? VeylValue(VeylList{half}) : VeylValue(half);
        EXPECT_EQ(run({Filter{"s", op, value}}), QStringList());
        EXPECT_EQ(run({Filter{"s", op, value}}), QStringList());
    }
    EXPECT_EQ(run({Filter{"s", FilterOp::Equal, "a?b"}}), ids("s"));
}

TEST_F(QueryTest, filters_are_anded)
{
    db->set("q/m", VeylMap{{"n", 2}, {"s", "ja"}});
    EXPECT_EQ(run({Filter{"n", FilterOp::Equal, 2}, Filter{"s", FilterOp::Equal, "ja"}}), ids("m"));
    EXPECT_EQ(run({Filter{"n", FilterOp::GreaterOrEqual, 2}, Filter{"n", FilterOp::Less, 3}}), ids("b,i,j,m"));
}

TEST_F(QueryTest, ordering_uses_the_kind_order_and_drops_documents_without_the_field)
{
    // null, numbers (NaN first), texts, lists; i and j tie and fall back to the id.
    EXPECT_EQ(run({}, {Order{"n", false}}), ids("d,l,a,i,j,b,g,k,c,f"));
    EXPECT_EQ(run({}, {Order{"n", true}}), ids("f,c,k,g,b,j,i,a,l,d"));
    EXPECT_EQ(run({}, {Order{"n", false}}, 3), ids("d,l,a"));
    EXPECT_EQ(run({Filter{"n", FilterOp::Greater, 1}}, {Order{"n", true}}, 2), ids("k,g"));
}

TEST_F(QueryTest, later_orders_break_ties_of_earlier_ones)
{
    db->set("s/1", VeylMap{{"a", 1}, {"b", "z"}});
    db->set("s/2", VeylMap{{"a", 1}, {"b", "a"}});
    db->set("s/3", VeylMap{{"a", 0}, {"b", "m"}});
    Query query;
    query.collectionPath = "s";
    query.orders = {Order{"a", true}, Order{"b", false}};
    EXPECT_EQ(idsOf(db->query(query)), ids("2,1,3"));
}

TEST_F(QueryTest, without_orders_results_come_in_id_order)
{
    EXPECT_EQ(run({Filter{"n", FilterOp::In, VeylList{3, 1, 2}}}), ids("a,g,i,j"));
    EXPECT_EQ(run({}, {}, 2), ids("a,b"));
}

TEST_F(QueryTest, the_field_index_follows_every_write)
{
    EXPECT_EQ(run({Filter{"n", FilterOp::Equal, 2}}), ids("i,j"));
    EXPECT_EQ(run({Filter{"tags", FilterOp::ArrayContains, "y"}}), ids("g"));
    db->set("q/i", VeylMap{{"n", 5}});
    db->set("q/new", VeylMap{{"n", 2}, {"tags", VeylList{"y"}}});
    db->set("q/g", VeylMap{{"tags", VeylList{"z"}}}, true);
    db->update("q/a", VeylMap{{"n", 2.0}});
    db->remove("q/j");
    db->runTransaction([](Transaction& tx) { tx.set("q/b", VeylMap{{"n", 2}}); });
    EXPECT_EQ(run({Filter{"n", FilterOp::Equal, 2}}), ids("a,b,new"));
    EXPECT_EQ(run({Filter{"tags", FilterOp::ArrayContains, "y"}}), ids("new"));
    reopen();
    EXPECT_EQ(run({Filter{"n", FilterOp::Equal, 2}}), ids("a,b,new"));
}

TEST_F(QueryTest, a_second_connection_maintains_indexes_it_did_not_build)
{
    auto second = Database::open(file());
    EXPECT_EQ(run({Filter{"n", FilterOp::Equal, 2}}), ids("i,j"));
    second->set("q/z", VeylMap{{"n", 2}});
    EXPECT_EQ(run({Filter{"n", FilterOp::Equal, 2}}), ids("i,j,z"));
}

TEST_F(QueryTest, queries_see_only_their_own_collection)
{
    Query query;
    query.collectionPath = "other";
    EXPECT_EQ(idsOf(db->query(query)), ids("a"));
    query.collectionPath = "missing";
    EXPECT_TRUE(db->query(query).isEmpty());
    query.collectionPath = "q/a";
    EXPECT_THROW(db->query(query), ArgumentError);
}

class IdRangeTest : public DatabaseFixture {
protected:
    void SetUp() override
    {
        for (const char* id : {"202402", "202403", "20240301", "20240315", "202403-x", "202403:", "202403;",
                               "202403a", "202403Z", "20240401"})
            db->set(QStringLiteral("tage/") + QString::fromUtf8(id), VeylMap{{"id", id}});
    }
    QStringList prefix(const char* p, std::optional<int> limit = {})
    {
        Query query;
        query.collectionPath = "tage";
        query.idPrefix = QString::fromUtf8(p);
        query.limit = limit;
        return idsOf(db->query(query));
    }
    QStringList range(const char* from, const char* until)
    {
        Query query;
        query.collectionPath = "tage";
        query.idFrom = QString::fromUtf8(from);
        query.idUntil = QString::fromUtf8(until);
        return idsOf(db->query(query));
    }
};

TEST_F(IdRangeTest, prefix_continues_with_digits_and_punctuation_but_not_letters)
{
    EXPECT_EQ(prefix("202403"), ids("202403,202403-x,20240301,20240315,202403:"));
    EXPECT_EQ(prefix("202403", 2), ids("202403,202403-x"));
    EXPECT_EQ(prefix("2025"), ids(""));
}

TEST_F(IdRangeTest, range_includes_both_ends_in_id_order)
{
    EXPECT_EQ(range("20240301", "20240315"), ids("20240301,20240315"));
    EXPECT_EQ(range("202403", "202403;"), ids("202403,202403-x,20240301,20240315,202403:,202403;"));
    EXPECT_EQ(range("202402", "202402"), ids("202402"));
    EXPECT_EQ(range("20240401", "202402"), ids(""));
}

TEST_F(IdRangeTest, id_range_and_filters_combine)
{
    Query query;
    query.collectionPath = "tage";
    query.idPrefix = "202403";
    query.filters = {Filter{"id", FilterOp::NotEqual, "20240301"}};
    query.orders = {Order{"id", true}};
    EXPECT_EQ(idsOf(db->query(query)), ids("202403:,20240315,202403-x,202403"));
}

TEST_F(IdRangeTest, empty_or_slashed_bounds_are_refused)
{
    struct BoundCase {
        const char* name;
        std::optional<QString> prefix, from, until;
        const char* argument;
    };
    const BoundCase cases[] = {
        {"empty_prefix", QString(), {}, {}, "idPrefix"},
        {"prefix_with_slash", QStringLiteral("a/b"), {}, {}, "idPrefix"},
        {"empty_from", {}, QString(), QStringLiteral("b"), "fromId"},
        {"until_with_slash", {}, QStringLiteral("a"), QStringLiteral("../b"), "toId"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Query query;
        query.collectionPath = "tage";
        query.idPrefix = c.prefix;
        query.idFrom = c.from;
        query.idUntil = c.until;
        try {
            db->query(query);
            ADD_FAILURE() << "no error";
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.name(), QString::fromUtf8(c.argument));
        }
    }
}

} // namespace
} // namespace veyl::docdb
