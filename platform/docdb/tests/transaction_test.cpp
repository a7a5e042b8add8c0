#include "docdb/database.h"

#include "docdb_test_support.h"

#include <stdexcept>

namespace veyl::docdb {
namespace {

using testing_support::DatabaseFixture;
using testing_support::docDbErrorCode;

class TransactionTest : public DatabaseFixture {};

TEST_F(TransactionTest, reads_then_writes_commit_together)
{
    db->set("zaehler/rechnung", VeylMap{{"n", 41}});
    const qint64 number = db->runTransaction([](Transaction& tx) {
        const qint64 next = tx.get("zaehler/rechnung").data.value(u"n").toInt() + 1;
        tx.set("zaehler/rechnung", VeylMap{{"n", next}}, true);
        tx.set("rechnungen/r" + QString::number(next), VeylMap{{"nummer", next}, {"am", VeylServerTime{}}});
        tx.update("zaehler/rechnung", VeylMap{{"am", VeylServerTime{}}});
        return next;
    });
    EXPECT_EQ(number, 42);
    EXPECT_EQ(db->get("zaehler/rechnung").data.value(u"n").toInt(), 42);
    // One instant for the whole commit.
    EXPECT_EQ(db->get("zaehler/rechnung").data.value(u"am"), db->get("rechnungen/r42").data.value(u"am"));
}

TEST_F(TransactionTest, a_failing_handler_writes_nothing)
{
    int attempts = 0;
    EXPECT_THROW(db->runTransaction([&](Transaction& tx) {
        ++attempts;
        tx.set("a/1", VeylMap{{"x", 1}});
        throw std::runtime_error("abgebrochen");
    }),
                 std::runtime_error);
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(db->exists("a/1"));
}

TEST_F(TransactionTest, a_failing_write_at_commit_undoes_the_others)
{
    EXPECT_EQ(docDbErrorCode([&] {
        db->runTransaction([](Transaction& tx) {
            tx.set("a/1", VeylMap{{"x", 1}});
            tx.update("a/missing", VeylMap{{"x", 1}});
        });
    }),
              "not-found");
    EXPECT_FALSE(db->exists("a/1"));
}

TEST_F(TransactionTest, reads_after_a_write_are_refused)
{
    EXPECT_EQ(docDbErrorCode([&] {
        db->runTransaction([](Transaction& tx) {
            tx.set("a/1", VeylMap{{"x", 1}});
            tx.get("a/2");
        });
    }),
              "invalid-argument");
    EXPECT_FALSE(db->exists("a/1"));
}

TEST_F(TransactionTest, a_change_to_a_read_document_runs_the_handler_again)
{
    db->set("konto/k", VeylMap{{"stand", 10}});
    int attempts = 0;
    db->runTransaction([&](Transaction& tx) {
        ++attempts;
        const qint64 stand = tx.get("konto/k").data.value(u"stand").toInt();
        if (attempts == 1)
            db->set("konto/k", VeylMap{{"stand", 100}}); // a concurrent writer
        tx.set("konto/k", VeylMap{{"stand", stand + 1}});
    });
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(db->get("konto/k").data.value(u"stand").toInt(), 101);
}

TEST_F(TransactionTest, a_document_read_as_missing_and_created_meanwhile_is_a_conflict)
{
    int attempts = 0;
    db->runTransaction([&](Transaction& tx) {
        ++attempts;
        const bool exists = tx.get("ids/x").exists;
        if (attempts == 1)
            db->set("ids/x", VeylMap{{"von", "anderen"}});
        if (!exists)
            tx.set("ids/x", VeylMap{{"von", "uns"}});
    });
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(db->get("ids/x").data.value(u"von").toText(), QStringLiteral("anderen"));
}

TEST_F(TransactionTest, gives_up_after_five_disturbed_attempts)
{
    db->set("konto/k", VeylMap{{"stand", 0}});
    int attempts = 0;
    const QString code = docDbErrorCode([&] {
        db->runTransaction([&](Transaction& tx) {
            ++attempts;
            tx.get("konto/k");
            db->set("konto/k", VeylMap{{"stand", attempts}});
            tx.set("konto/ergebnis", VeylMap{{"x", 1}});
        });
    });
    EXPECT_EQ(code, "aborted");
    EXPECT_EQ(attempts, Database::kMaxTransactionAttempts);
    EXPECT_FALSE(db->exists("konto/ergebnis"));
}

TEST_F(TransactionTest, repeated_reads_see_the_first_answer_and_commit_happens_once)
{
    db->set("a/1", VeylMap{{"x", 1}});
    Transaction tx = db->beginTransaction();
    EXPECT_EQ(tx.get("a/1").data.value(u"x").toInt(), 1);
    EXPECT_EQ(tx.get("a/1").data.value(u"x").toInt(), 1);
    tx.remove("a/1");
    EXPECT_TRUE(tx.tryCommit());
    EXPECT_FALSE(db->exists("a/1"));
    EXPECT_EQ(docDbErrorCode([&] { tx.tryCommit(); }), "failed-precondition");
}

TEST_F(TransactionTest, a_transaction_outliving_its_database_is_refused)
{
    Transaction tx = db->beginTransaction();
    db.reset();
    EXPECT_EQ(docDbErrorCode([&] { tx.get("a/1"); }), "unavailable");
}

} // namespace
} // namespace veyl::docdb
