#include "sqlite/sqlite.h"

#include "temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

using namespace veyl;

namespace {

class StatementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = sql::Connection::open(folder.file(QStringLiteral("test.sqlite")));
        db->exec("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, data BLOB)");
        sql::Statement insert(*db, "INSERT INTO t(id, name, data) VALUES (?1, ?2, ?3)");
        insert.bind(1, 1).bind(2, QStringLiteral("Zürich 😀")).bind(3, QByteArray("a\0b", 3)).run();
        insert.bind(1, 2).bind(2, QStringLiteral("Bern")).bind(3, QByteArray()).run();
        insert.bind(1, 3).bindNull(2).bindNull(3).run();
    }

    veyl::testing::TempFolder folder;
    std::unique_ptr<sql::Connection> db;
};

TEST_F(StatementTest, views_read_text_and_blobs_in_place_until_the_next_step)
{
    sql::Statement select(*db, "SELECT name, data FROM t ORDER BY id");
    ASSERT_TRUE(select.step());
    const QUtf8StringView name = select.textView(0);
    EXPECT_EQ(name.toString(), QStringLiteral("Zürich 😀"));
    EXPECT_EQ(name.size(), qsizetype(QByteArray("Zürich 😀").size()));
    EXPECT_EQ(select.blobView(1), QByteArrayView("a\0b", 3));
    // A second read of the same column is the same bytes, not a copy.
    EXPECT_EQ(select.blobView(1).data(), select.blobView(1).data());
    EXPECT_EQ(select.blob(1), QByteArray("a\0b", 3));

    // A blob of no bytes was stored as a blob, not as NULL.
    ASSERT_TRUE(select.step());
    EXPECT_FALSE(select.isNull(1));
    EXPECT_TRUE(select.blobView(1).isEmpty());

    ASSERT_TRUE(select.step());
    EXPECT_TRUE(select.isNull(0));
    EXPECT_TRUE(select.textView(0).isEmpty());
    EXPECT_TRUE(select.text(0).isNull());
    EXPECT_FALSE(select.step());
}

TEST_F(StatementTest, the_cache_prepares_a_text_once_and_hands_it_out_reset_and_unbound)
{
    sql::StatementCache cache(*db);
    const char* const text = "SELECT id, ?1 IS NULL FROM t ORDER BY id";
    sql::Statement& first = cache(text);
    first.bind(1, 7);
    ASSERT_TRUE(first.step());
    ASSERT_TRUE(first.step());
    EXPECT_EQ(first.int64(0), 2);
    EXPECT_EQ(first.int64(1), 0);

    // Found by its text, not by where the text lies; left mid-way, it starts
    // over, and the parameter of its last use is gone.
    const std::string copy(text);
    sql::Statement& again = cache(copy.c_str());
    EXPECT_EQ(&again, &first);
    ASSERT_TRUE(again.step());
    EXPECT_EQ(again.int64(0), 1);
    EXPECT_EQ(again.int64(1), 1);
    again.reset();
}

TEST_F(StatementTest, a_failed_step_throws_and_leaves_the_statement_usable)
{
    sql::StatementCache cache(*db);
    sql::Statement& insert = cache("INSERT INTO t(id, name) VALUES (?1, ?2)");
    insert.bind(1, 1).bind(2, QStringLiteral("doppelt"));
    try {
        insert.run();
        FAIL() << "a second row with id 1 was accepted";
    } catch (const sql::Error& error) {
        EXPECT_EQ(error.code() & 0xff, SQLITE_CONSTRAINT);
    }
    cache("INSERT INTO t(id, name) VALUES (?1, ?2)").bind(1, 4).bind(2, QStringLiteral("neu")).run();
    sql::Statement& count = cache("SELECT count(*) FROM t");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.int64(0), 4);
    count.reset();

    EXPECT_THROW(cache("SELECT nothing FROM nowhere"), sql::Error);
}

} // namespace
