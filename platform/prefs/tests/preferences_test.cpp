#include "prefs/preferences.h"

#include "errors/errors.h"
#include "sqlite/sqlite.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::prefs;

namespace {

void exerciseKinds(Preferences& p)
{
    p.setText(QStringLiteral("t"), QStringLiteral("Grüße"));
    p.setBool(QStringLiteral("b"), true);
    p.setInt(QStringLiteral("i"), -7);
    p.setDouble(QStringLiteral("d"), 2.5);
    p.setTextList(QStringLiteral("l"), {QStringLiteral("a"), QString(), QStringLiteral("c")});
    EXPECT_EQ(p.getText(QStringLiteral("t")), QStringLiteral("Grüße"));
    EXPECT_EQ(p.getBool(QStringLiteral("b")), true);
    EXPECT_EQ(p.getInt(QStringLiteral("i")), -7);
    EXPECT_EQ(p.getDouble(QStringLiteral("d")), 2.5);
    EXPECT_EQ(p.getTextList(QStringLiteral("l")), QStringList({QStringLiteral("a"), QString(), QStringLiteral("c")}));
    // Another kind under the same key reads as absent.
    EXPECT_FALSE(p.getInt(QStringLiteral("t")));
    EXPECT_FALSE(p.getText(QStringLiteral("b")));
    EXPECT_EQ(p.keys().size(), 5);
    p.remove(QStringLiteral("t"));
    EXPECT_FALSE(p.contains(QStringLiteral("t")));
    p.remove(QStringLiteral("never-there"));
}

} // namespace

TEST(PreferencesTest, memory_preferences_keep_each_kind)
{
    MemoryPreferences p;
    exerciseKinds(p);
}

TEST(PreferencesTest, sqlite_preferences_keep_each_kind_across_reopen)
{
    veyl::testing::TempFolder dir;
    const QString file = dir.file(QStringLiteral("prefs.sqlite"));
    {
        auto p = SqlitePreferences::open(file);
        exerciseKinds(*p);
    }
    auto again = SqlitePreferences::open(file);
    EXPECT_EQ(again->getInt(QStringLiteral("i")), -7);
    EXPECT_FALSE(again->contains(QStringLiteral("t")));
}

TEST(PreferencesTest, a_foreign_file_is_refused_and_left_alone)
{
    veyl::testing::TempFolder dir;
    const QString file = dir.file(QStringLiteral("notes.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray content("this is not a database, just some words to keep\n");
    f.write(content.repeated(200));
    f.close();
    EXPECT_THROW(SqlitePreferences::open(file), StateError);
    QFile check(file);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), content.repeated(200));
}

TEST(PreferencesTest, a_database_of_another_program_is_refused_byte_for_byte_untouched)
{
    struct Case { const char* name; const char* sql; };
    const Case cases[] = {
        {"rollback_journal_without_id", "PRAGMA journal_mode = DELETE; CREATE TABLE kunden(name); INSERT INTO kunden VALUES ('Anna');"},
        {"wal_with_another_id", "PRAGMA application_id = 42; CREATE TABLE kunden(name);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        veyl::testing::TempFolder dir;
        const QString file = dir.file(QStringLiteral("fremd.sqlite"));
        sql::Connection::open(file)->exec(c.sql);
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        const QByteArray before = read.readAll();
        read.close();

        EXPECT_THROW(SqlitePreferences::open(file), StateError);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        EXPECT_EQ(read.readAll(), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("fremd.sqlite")});
    }
}

TEST(PreferencesTest, a_file_whose_set_up_was_cut_short_is_taken_over)
{
    veyl::testing::TempFolder dir;
    const QString file = dir.file(QStringLiteral("geraet.sqlite"));
    sql::Connection::open(file); // a SQLite file without id and without tables
    auto p = SqlitePreferences::open(file);
    p->setBool(QStringLiteral("b"), true);
    EXPECT_EQ(SqlitePreferences::open(file)->getBool(QStringLiteral("b")), true);
}
