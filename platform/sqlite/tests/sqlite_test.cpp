#include "sqlite/sqlite.h"

#include "file_modes.h"
#include "temp_folder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace veyl;
using veyl::testing::modeOf;
using veyl::testing::UmaskScope;

TEST(SqliteFileTest, a_new_file_and_its_journal_files_are_private_to_the_owner)
{
    const UmaskScope umask(022);
    veyl::testing::TempFolder dir;
    const QString path = dir.file(QStringLiteral("neu.sqlite"));
    auto db = sql::Connection::open(path);
    db->exec("CREATE TABLE t(x); INSERT INTO t VALUES (1);");
    ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-wal")));
    struct Case { const char* name; QString path; };
    const Case cases[] = {
        {"database", path},
        {"write_ahead_log", path + QStringLiteral("-wal")},
        {"shared_memory_index", path + QStringLiteral("-shm")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modeOf(c.path), 0600) << c.name;

    // A rollback journal (used when a file is switched out of WAL) follows too.
    db->exec("PRAGMA journal_mode = PERSIST; INSERT INTO t VALUES (2);");
    EXPECT_EQ(modeOf(path + QStringLiteral("-journal")), 0600);
}

TEST(SqliteFileTest, an_existing_file_keeps_its_mode)
{
    const UmaskScope umask(022);
    veyl::testing::TempFolder dir;
    const QString path = dir.file(QStringLiteral("alt.sqlite"));
    sql::Connection::open(path)->exec("CREATE TABLE t(x)");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    auto db = sql::Connection::open(path);
    db->exec("INSERT INTO t VALUES (1)");
    EXPECT_EQ(modeOf(path), 0640);
    EXPECT_EQ(modeOf(path + QStringLiteral("-wal")), 0640);
}

TEST(SqliteFileTest, without_create_a_missing_file_is_an_error_and_stays_missing)
{
    veyl::testing::TempFolder dir;
    const QString path = dir.file(QStringLiteral("fehlt.sqlite"));
    EXPECT_THROW(sql::Connection::open(path, false), sql::Error);
    EXPECT_FALSE(QFileInfo::exists(path));
}
