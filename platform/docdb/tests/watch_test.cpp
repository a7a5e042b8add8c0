#include "docdb/database.h"

#include "docdb_test_support.h"

#include "sqlite/sqlite.h"

#include "run_task.h"

namespace veyl::docdb {
namespace {

using testing_support::DatabaseFixture;
using testing_support::ids;
using testing_support::idsOf;
using veyl::testing::waitUntil;

class WatchTest : public DatabaseFixture {
protected:
    Query activeUsers() const
    {
        Query query;
        query.collectionPath = "users";
        query.filters = {Filter{"aktiv", FilterOp::Equal, true}};
        return query;
    }
};

TEST_F(WatchTest, document_watch_emits_current_state_then_each_change_until_cancelled)
{
    db->set("users/u1", VeylMap{{"name", "Anna"}});
    QList<DocSnapshot> seen;
    auto subscription = db->watchDocument("users/u1", [&](const DocSnapshot& s) { seen.append(s); });
    // The first result comes through the event loop, not from inside the call.
    EXPECT_TRUE(seen.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen[0].data.value(u"name").toText(), QStringLiteral("Anna"));

    db->set("users/u1", VeylMap{{"name", "Berta"}}, true);
    db->set("users/u2", VeylMap{{"name", "Carl"}});
    db->set("users/u1", VeylMap{{"name", "Berta"}}, true); // no change, no emission
    db->remove("users/u1");
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[1].data.value(u"name").toText(), QStringLiteral("Berta"));
    EXPECT_FALSE(seen[2].exists);

    subscription.cancel();
    db->set("users/u1", VeylMap{{"name", "Dora"}});
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.size(), 3);
}

TEST_F(WatchTest, cancel_before_the_first_result_delivers_nothing)
{
    int calls = 0;
    {
        auto subscription = db->watchDocument("users/u1", [&](const DocSnapshot&) { ++calls; });
    }
    QCoreApplication::processEvents();
    db->set("users/u1", VeylMap{{"a", 1}});
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

TEST_F(WatchTest, query_watch_emits_only_on_changes_that_affect_its_result)
{
    db->set("users/u1", VeylMap{{"aktiv", true}});
    db->set("users/u2", VeylMap{{"aktiv", false}});
    QList<QStringList> seen;
    auto subscription = db->watchQuery(activeUsers(), [&](const QList<DocSnapshot>& docs) { seen.append(idsOf(docs)); });
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen[0], ids("u1"));

    db->set("users/u3", VeylMap{{"aktiv", false}}); // does not match: nothing
    db->set("kunden/u4", VeylMap{{"aktiv", true}}); // another collection: nothing
    EXPECT_EQ(seen.size(), 1);
    db->set("users/u2", VeylMap{{"aktiv", true}}); // joins
    db->set("users/u1", VeylMap{{"name", "Anna"}}, true); // member changes
    db->set("users/u1", VeylMap{{"aktiv", false}}, true); // leaves
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[1], ids("u1,u2"));
    EXPECT_EQ(seen[2], ids("u1,u2"));
    EXPECT_EQ(seen[3], ids("u2"));

    subscription.cancel();
    db->set("users/u5", VeylMap{{"aktiv", true}});
    EXPECT_EQ(seen.size(), 4);
}

TEST_F(WatchTest, a_listener_that_cancels_another_during_delivery_stops_it)
{
    int firstCalls = 0;
    int secondCalls = 0;
    VeylSubscription second;
    auto first = db->watchDocument("users/u1", [&](const DocSnapshot& s) {
        ++firstCalls;
        if (s.exists)
            second.cancel();
    });
    second = db->watchDocument("users/u1", [&](const DocSnapshot&) { ++secondCalls; });
    ASSERT_TRUE(waitUntil([&] { return firstCalls == 1 && secondCalls == 1; }));
    db->set("users/u1", VeylMap{{"a", 1}});
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 1);
}

TEST_F(WatchTest, an_unreadable_document_reaches_the_error_handler_and_is_left_out_of_queries)
{
    db->set("users/u1", VeylMap{{"aktiv", true}});
    db->set("users/u2", VeylMap{{"aktiv", true}});
    {
        auto raw = sql::Connection::open(file(), false);
        raw->exec("UPDATE docdb_documents SET data = x'0105' WHERE key LIKE '%/u1'");
    }
    QStringList errors;
    auto docs = db->watchDocument(
        "users/u1", [](const DocSnapshot&) { ADD_FAILURE() << "snapshot of a damaged document"; },
        [&](const DocDbError& e) { errors.append(e.code()); });
    Query all;
    all.collectionPath = "users";
    QList<QStringList> results;
    auto query = db->watchQuery(
        all, [&](const QList<DocSnapshot>& result) { results.append(idsOf(result)); },
        [&](const DocDbError& e) { errors.append(e.code()); });
    ASSERT_TRUE(waitUntil([&] { return errors.size() == 1 && results.size() == 1; }));
    EXPECT_EQ(errors, QStringList({"data-loss"}));
    EXPECT_EQ(results, QList<QStringList>({ids("u2")}));
    // Repaired by a plain overwrite, the document comes back.
    docs.cancel();
    db->set("users/u1", VeylMap{{"aktiv", false}});
    EXPECT_EQ(results.last(), ids("u1,u2"));
}

TEST_F(WatchTest, subscriptions_outliving_the_database_cancel_harmlessly)
{
    auto subscription = db->watchDocument("users/u1", [](const DocSnapshot&) {});
    db.reset();
    QCoreApplication::processEvents();
    subscription.cancel();
    SUCCEED();
}

} // namespace
} // namespace veyl::docdb
