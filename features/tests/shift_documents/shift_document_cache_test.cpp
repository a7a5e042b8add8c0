#include "features/shift_documents/shift_document_cache.h"

#include "errors/errors.h"

#include "session_of.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace veyl::shift_documents {
namespace {

using testing::sessionOf;

// 5 March 2026, 10:00 in Berlin.
const DateTime kNow = DateTime::local(2026, 3, 5, 10, 0);

ShiftDocument paper(const char* id, const char* dayKey, const char* fileName = "Plan: Mai?.pdf")
{
    ShiftDocument p;
    p.id = QString::fromLatin1(id);
    p.userId = QStringLiteral("anna");
    p.dayKey = QString::fromLatin1(dayKey);
    p.fileName = QString::fromUtf8(fileName);
    return p;
}

void writeFile(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ShiftDocumentCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShiftDocumentCache::setRoot([this] { return root; });
        ShiftDocumentCache::setClock([this] { return now; });
    }
    void TearDown() override
    {
        ShiftDocumentCache::setRoot({});
        ShiftDocumentCache::setClock({});
    }

    QString userFolder() const { return root + QStringLiteral("/t1_anna"); }

    testing::TempFolder temp;
    QString root = temp.path() + QStringLiteral("/schichtpapiere");
    DateTime now = kNow;
    VeylSession anna = sessionOf("t1", "anna", {VeylRole::driver});
};

TEST_F(ShiftDocumentCacheTest, a_copy_lives_to_the_end_of_its_day_or_a_later_shift_end)
{
    EXPECT_EQ(ShiftDocumentCache::keepUntil(QStringLiteral("20260305")), DateTime::local(2026, 3, 6));
    EXPECT_EQ(ShiftDocumentCache::keepUntil(QStringLiteral("20260305"), DateTime::utc(2026, 3, 6, 5, 0)),
              DateTime::local(2026, 3, 6, 6, 0));
    // A shift end before the day's end does not shorten it.
    EXPECT_EQ(ShiftDocumentCache::keepUntil(QStringLiteral("20260305"), DateTime::local(2026, 3, 5, 14, 0)),
              DateTime::local(2026, 3, 6));
    // The spring change: the day after 28 March starts at local midnight.
    EXPECT_EQ(ShiftDocumentCache::keepUntil(QStringLiteral("20260328")), DateTime::local(2026, 3, 29));
    EXPECT_EQ(ShiftDocumentCache::keepUntil(QStringLiteral("20260230")), kNow);
}

TEST_F(ShiftDocumentCacheTest, a_copy_of_today_is_found_again_under_its_cleaned_name)
{
    const ShiftDocument today = paper("Ab3dE6gH9jK2mN5pQ8sT", "20260305");
    const std::optional<QString> written
        = ShiftDocumentCache::write(today, "%PDF-1.7", anna, ShiftDocumentCache::keepUntil(today.dayKey));
    ASSERT_TRUE(written);
    const QString expiry = QString::number(DateTime::local(2026, 3, 6).millisecondsSinceEpoch());
    EXPECT_EQ(*written, userFolder() + u'/' + expiry + QStringLiteral("_Ab3dE6gH9jK2mN5pQ8sT/Plan_ Mai_.pdf"));
    EXPECT_EQ(ShiftDocumentCache::find(today, anna), written);

    // Another user of the device, or another paper, has no copy.
    EXPECT_FALSE(ShiftDocumentCache::find(today, sessionOf("t1", "bert", {VeylRole::driver})));
    EXPECT_FALSE(ShiftDocumentCache::find(paper("Zz3dE6gH9jK2mN5pQ8sT", "20260305"), anna));
    // At midnight it has expired and goes at the next look.
    now = DateTime::local(2026, 3, 6);
    EXPECT_FALSE(ShiftDocumentCache::find(today, anna));
    EXPECT_TRUE(QDir(userFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(ShiftDocumentCacheTest, a_copy_of_a_past_day_expires_at_once)
{
    const ShiftDocument past = paper("Ab3dE6gH9jK2mN5pQ8sT", "20260304");
    const std::optional<QString> written
        = ShiftDocumentCache::write(past, "%PDF-1.7", anna, ShiftDocumentCache::keepUntil(past.dayKey));
    ASSERT_TRUE(written);
    EXPECT_TRUE(written->contains(QString::number(kNow.millisecondsSinceEpoch()) + u'_'));
    EXPECT_FALSE(ShiftDocumentCache::find(past, anna));
    EXPECT_FALSE(QFile::exists(*written));
}

TEST_F(ShiftDocumentCacheTest, the_sweep_removes_what_expired_or_has_no_expiry_and_follows_no_link)
{
    testing::TempFolder outside;
    writeFile(outside.file(QStringLiteral("fremd.pdf")));
    const qint64 future = DateTime::local(2026, 3, 6).millisecondsSinceEpoch();
    const qint64 past = kNow.millisecondsSinceEpoch() - 1;
    const QString bert = root + QStringLiteral("/t1_bert");
    writeFile(userFolder() + QStringLiteral("/%1_live/a.pdf").arg(future));
    writeFile(userFolder() + QStringLiteral("/%1_old/a.pdf").arg(past));
    writeFile(userFolder() + QStringLiteral("/%1_due-now/a.pdf").arg(kNow.millisecondsSinceEpoch()));
    writeFile(userFolder() + QStringLiteral("/stray.pdf"));
    writeFile(userFolder() + QStringLiteral("/abc_x/a.pdf"));
    writeFile(bert + QStringLiteral("/%1_old/b.pdf").arg(past));
    writeFile(root + QStringLiteral("/lose.txt"));
    ASSERT_EQ(::symlink(outside.path().toLocal8Bit().constData(), (userFolder() + QStringLiteral("/link")).toLocal8Bit().constData()), 0);
    ASSERT_EQ(::symlink(outside.path().toLocal8Bit().constData(), (root + QStringLiteral("/t9_link")).toLocal8Bit().constData()), 0);

    EXPECT_EQ(ShiftDocumentCache::sweep(), 6);
    EXPECT_EQ(QDir(userFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
              QStringList{QStringLiteral("%1_live").arg(future)});
    EXPECT_TRUE(QDir(bert).exists());
    EXPECT_TRUE(QDir(bert).isEmpty());
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/lose.txt")));
    EXPECT_TRUE(QFile::exists(outside.file(QStringLiteral("fremd.pdf"))));
}

TEST_F(ShiftDocumentCacheTest, without_a_root_nothing_is_cached_and_nothing_fails)
{
    EXPECT_EQ(ShiftDocumentCache::sweep(), 0);
    ShiftDocumentCache::setRoot([]() -> QString { throw StateError(QStringLiteral("App-Zwischenspeicher ist eine Verknuepfung")); });
    const ShiftDocument today = paper("Ab3dE6gH9jK2mN5pQ8sT", "20260305");
    EXPECT_FALSE(ShiftDocumentCache::write(today, "%PDF-1.7", anna, DateTime::local(2026, 3, 6)));
    EXPECT_FALSE(ShiftDocumentCache::find(today, anna));
    EXPECT_EQ(ShiftDocumentCache::sweep(), 0);
}

} // namespace
} // namespace veyl::shift_documents
