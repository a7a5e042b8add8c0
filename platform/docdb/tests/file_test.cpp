#include "docdb/database.h"

#include "docdb_test_support.h"

#include "sqlite/sqlite.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <cstdio>

namespace veyl::docdb {
namespace {

using testing_support::DatabaseFixture;
using testing_support::docDbErrorCode;

// The journal files SQLite keeps beside a database in WAL mode.
QStringList siblingsOf(const QString& path)
{
    QStringList out;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            out.append(QLatin1String(suffix));
    return out;
}

QByteArray hashOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class FileTest : public DatabaseFixture {};

TEST_F(FileTest, data_is_kept_after_reopening)
{
    db->set("tenants/t1/name/u1/eintraege/e1", VeylMap{{"text", "bleibt"}});
    db->set("users/u1", VeylMap{{"aktiv", true}});
    Query query;
    query.collectionPath = "users";
    query.filters = {Filter{"aktiv", FilterOp::Equal, true}};
    EXPECT_EQ(db->query(query).size(), 1);
    reopen();
    EXPECT_EQ(db->get("tenants/t1/name/u1/eintraege/e1").data.value(u"text").toText(), QStringLiteral("bleibt"));
    EXPECT_EQ(db->query(query).size(), 1);
}

TEST_F(FileTest, an_empty_file_or_a_missing_folder_becomes_a_database)
{
    const QString empty = folder.file("leer.db");
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto first = Database::open(empty);
    first->set("a/1", VeylMap{{"x", 1}});
    // A second instance on the same file shares the data.
    auto second = Database::open(empty);
    EXPECT_TRUE(second->exists("a/1"));

    auto nested = Database::open(folder.file("neu/tiefer/docs.db"));
    EXPECT_FALSE(nested->exists("a/1"));
}

TEST_F(FileTest, field_names_given_out_by_a_failed_write_are_forgotten)
{
    // The failed write numbered "neu"; the other instance then gives the same
    // number to "anders", and this instance must read "anders".
    auto other = Database::open(file());
    EXPECT_THROW(db->runTransaction([](Transaction& tx) {
        tx.set("a/1", VeylMap{{"neu", 1}});
        tx.update("a/fehlt", VeylMap{{"x", 1}});
    }),
                 DocDbError);
    other->set("a/2", VeylMap{{"anders", 2}, {QString(60, u'l'), 3}});
    const VeylMap read = db->get("a/2").data;
    EXPECT_EQ(read.keys(), QStringList({"anders", QString(60, u'l')}));
    db->set("a/3", VeylMap{{"neu", 4}});
    EXPECT_EQ(other->get("a/3").data, (VeylMap{{"neu", 4}}));
    reopen();
    EXPECT_EQ(db->get("a/2").data.value(u"anders").toInt(), 2);
}

TEST_F(FileTest, a_file_of_another_program_is_refused_and_left_untouched)
{
    struct ForeignCase {
        const char* name;
        std::function<void(const QString&)> make;
    };
    const ForeignCase cases[] = {
        {"text_file",
         [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("Rechnungen 2024\nnicht löschen\n");
         }},
        {"other_sqlite_database",
         [](const QString& path) {
             auto raw = sql::Connection::open(path, true);
             raw->exec("CREATE TABLE kunden(name TEXT); INSERT INTO kunden VALUES ('Anna');");
         }},
        {"sqlite_header_with_our_id_but_no_tables",
         [](const QString& path) {
             auto raw = sql::Connection::open(path, true);
             raw->exec("PRAGMA journal_mode = DELETE; PRAGMA application_id = 1449490796; CREATE TABLE x(a);");
         }},
        {"wal_file_with_our_id_but_no_tables",
         [](const QString& path) {
             auto raw = sql::Connection::open(path, true);
             raw->exec("PRAGMA application_id = 1449490796; CREATE TABLE x(a);");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.file(QString::fromUtf8(c.name));
        c.make(path);
        const QByteArray before = hashOf(path);
        ASSERT_EQ(siblingsOf(path), QStringList());
        EXPECT_EQ(docDbErrorCode([&] { Database::open(path); }), "data-loss");
        EXPECT_EQ(hashOf(path), before);
        EXPECT_EQ(siblingsOf(path), QStringList());
    }
}

TEST_F(FileTest, a_damaged_file_is_refused_with_data_loss_and_left_untouched)
{
    for (int i = 0; i < 300; ++i)
        db->set(QStringLiteral("viel/d%1").arg(i), VeylMap{{"text", QString(200, u'x')}, {"n", i}});
    db.reset();
    const QString path = file();
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 8 * 4096);
        f.seek(3 * 4096);
        f.write(QByteArray(4 * 4096, '\x5a'));
    }
    const QByteArray before = hashOf(path);
    ASSERT_EQ(siblingsOf(path), QStringList());
    EXPECT_EQ(docDbErrorCode([&] { Database::open(path); }), "data-loss");
    EXPECT_EQ(hashOf(path), before);
    EXPECT_EQ(siblingsOf(path), QStringList());
}

TEST_F(FileTest, an_unreadable_document_is_reported_not_crashed_on)
{
    db->set("users/u1", VeylMap{{"a", 1}});
    db->set("users/u2", VeylMap{{"a", 2}});
    db->set("users/u3", VeylMap{{"a", 3}});
    Query byValue;
    byValue.collectionPath = "users";
    byValue.filters = {Filter{"a", FilterOp::GreaterOrEqual, 1}};
    ASSERT_EQ(db->query(byValue).size(), 3); // builds the field index
    {
        auto raw = sql::Connection::open(file(), false);
        raw->exec("UPDATE docdb_documents SET data = x'01020580' WHERE key LIKE '%/u1' OR key LIKE '%/u3'");
    }
    EXPECT_EQ(docDbErrorCode([&] { db->get("users/u1"); }), "data-loss");
    EXPECT_EQ(docDbErrorCode([&] { db->set("users/u1", VeylMap{{"b", 1}}, true); }), "data-loss");
    // A query leaves the damaged documents out instead of failing whole,
    // through the field index as over the whole collection.
    Query all;
    all.collectionPath = "users";
    EXPECT_EQ(testing_support::idsOf(db->query(all)), testing_support::ids("u2"));
    EXPECT_EQ(testing_support::idsOf(db->query(byValue)), testing_support::ids("u2"));
    // A plain overwrite and a removal need not read the damaged document.
    db->set("users/u1", VeylMap{{"a", 7}});
    EXPECT_EQ(db->get("users/u1").data, (VeylMap{{"a", 7}}));
    db->remove("users/u3");
    EXPECT_FALSE(db->exists("users/u3"));
    EXPECT_EQ(testing_support::idsOf(db->query(byValue)), testing_support::ids("u1,u2"));
}

// The child half of the crash test: writes batches until it is killed.
// Each transaction writes a counter and kBatch documents; stdout tells the
// parent which batches are committed.
constexpr int kBatch = 200;
const char* const kCrashChildVariable = "VEYL_DOCDB_CRASH_CHILD";

TEST(DocDbCrashChild, writes_batches_until_killed)
{
    const QString path = qEnvironmentVariable(kCrashChildVariable);
    if (path.isEmpty())
        GTEST_SKIP() << "only runs as the child of the crash test";
    auto db = Database::open(path);
    qint64 batch = db->get("fortschritt/zaehler").data.value(u"batch").toInt();
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        ++batch;
        db->runTransaction([&](Transaction& tx) {
            for (int i = 0; i < kBatch; ++i)
                tx.set(QStringLiteral("batches/b%1-%2").arg(batch).arg(i),
                       VeylMap{{"batch", batch}, {"text", QString(300, u'w')}});
            tx.set("fortschritt/zaehler", VeylMap{{"batch", batch}});
        });
        std::printf("committed %lld\n", static_cast<long long>(batch));
        std::fflush(stdout);
    }
}

TEST_F(FileTest, a_crash_mid_transaction_keeps_every_commit_and_no_half_write)
{
    db->set("fortschritt/zaehler", VeylMap{{"batch", 0}});
    db.reset();
    qint64 lastReported = 0;
    for (int round = 0; round < 3; ++round) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kCrashChildVariable), file());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=DocDbCrashChild.writes_batches_until_killed")});
        ASSERT_TRUE(child.waitForStarted());
        // Let it commit a few batches, then kill it in the middle of its work.
        QByteArray output;
        while (output.count("committed") < 3 + round) {
            ASSERT_TRUE(child.waitForReadyRead(20000)) << output.toStdString();
            output += child.readAllStandardOutput();
        }
        QThread::msleep(7 * (round + 1));
        child.kill();
        child.waitForFinished();
        output += child.readAllStandardOutput();
        for (const QByteArray& line : output.split('\n'))
            if (line.startsWith("committed "))
                lastReported = line.mid(10).toLongLong();

        auto reopened = Database::open(file());
        const qint64 counter = reopened->get("fortschritt/zaehler").data.value(u"batch").toInt();
        EXPECT_GE(counter, lastReported);
        EXPECT_LE(counter, lastReported + 1); // killed after commit, before the report
        Query all;
        all.collectionPath = "batches";
        const QList<DocSnapshot> docs = reopened->query(all);
        EXPECT_EQ(docs.size(), counter * kBatch);
        for (const DocSnapshot& doc : docs)
            ASSERT_LE(doc.data.value(u"batch").toInt(), counter) << doc.path.toStdString();
    }
}

} // namespace
} // namespace veyl::docdb
