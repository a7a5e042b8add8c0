#include "prefs/preferences.h"

#include "errors/errors.h"
#include "temp_folder.h"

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
