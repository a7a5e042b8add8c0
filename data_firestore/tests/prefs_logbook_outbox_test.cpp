#include "prefs_logbook_outbox_storage.h"

#include "logbook/logbook_outbox.h"

#include "prefs/preferences.h"

#include "run_task.h"
#include "temp_folder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <gtest/gtest.h>

#include <coroutine>
#include <cstdio>

using namespace veyl;
using namespace veyl::logbook;
using veyl::testing::runTask;

namespace {

const char* const kChildVariable = "VEYL_LOGBOOK_OUTBOX_CHILD";
const QString kKey = LogbookOutbox::keyOf(QStringLiteral("t1"), QStringLiteral("u1"), LogbookOutbox::kTrips);

// A server that takes uploads; the child's never answers, so the program is
// killed while the trip is on its way.
class RecordingRemote : public LogbookRemote {
public:
    QStringList saved;
    bool hang = false;

    QCoro::Task<QList<VeylRecord>> fetchAll() override { return none(); }
    QCoro::Task<std::optional<VeylMap>> readLive(QString) override { return nothing(); }
    QCoro::Task<void> save(QString id, VeylMap) override { return saveOf(this, std::move(id)); }
    QCoro::Task<void> remove(QString) override { return done(); }

private:
    struct Never {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    static QCoro::Task<QList<VeylRecord>> none() { co_return {}; }
    static QCoro::Task<std::optional<VeylMap>> nothing() { co_return std::nullopt; }
    static QCoro::Task<void> done() { co_return; }
    static QCoro::Task<void> saveOf(RecordingRemote* self, QString id)
    {
        if (self->hang) {
            std::printf("sending %s\n", qPrintable(id));
            std::fflush(stdout);
            co_await Never{};
        }
        self->saved.append(id);
    }
};

// The child half: queues a trip over the preferences file, reports once the
// upload has started and waits to be killed.
TEST(LogbookOutboxRestartChild, queues_and_waits_to_be_killed)
{
    const QString path = qEnvironmentVariable(kChildVariable);
    if (path.isEmpty())
        GTEST_SKIP() << "only runs as the child of the restart test";
    std::unique_ptr<prefs::SqlitePreferences> preferences = prefs::SqlitePreferences::open(path);
    auto remote = std::make_shared<RecordingRemote>();
    remote->hang = true;
    LogbookOutbox outbox(std::make_shared<PrefsLogbookOutboxStorage>(*preferences), remote, kKey);
    outbox.put(VeylMap{{"id", "fahrt-1"}, {"datum", "2024-05-01T08:00:00.000"}, {"startKm", 100}});
    QEventLoop loop;
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(PrefsLogbookOutboxTest, a_queued_trip_survives_the_program_being_killed_before_sending)
{
    veyl::testing::TempFolder folder;
    const QString path = folder.file(QStringLiteral("geraet.db"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=LogbookOutboxRestartChild.queues_and_waits_to_be_killed")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray output;
    while (!output.contains("sending fahrt-1")) {
        ASSERT_TRUE(child.waitForReadyRead(20000)) << output.toStdString();
        output += child.readAllStandardOutput();
    }
    child.kill();
    child.waitForFinished();

    std::unique_ptr<prefs::SqlitePreferences> preferences = prefs::SqlitePreferences::open(path);
    auto remote = std::make_shared<RecordingRemote>();
    LogbookOutbox outbox(std::make_shared<PrefsLogbookOutboxStorage>(*preferences), remote, kKey);
    ASSERT_EQ(outbox.state().pending, QList<LogbookPending>({{"fahrt-1", QString(), false}}));
    ASSERT_EQ(outbox.records().size(), 1);
    runTask(outbox.sync());
    EXPECT_EQ(remote->saved, QStringList({"fahrt-1"}));
    EXPECT_EQ(outbox.state().count(), 0);
    EXPECT_EQ(outbox.records().size(), 1);
}

TEST(PrefsLogbookOutboxTest, keeps_texts_and_lists_and_lists_its_keys)
{
    prefs::MemoryPreferences preferences;
    PrefsLogbookOutboxStorage storage(preferences);
    EXPECT_FALSE(storage.readString(QStringLiteral("a")));
    EXPECT_TRUE(storage.readList(QStringLiteral("a.offen")).isEmpty());
    storage.writeString(QStringLiteral("a"), QStringLiteral("[]"));
    storage.writeList(QStringLiteral("a.offen"), {QStringLiteral("x|1")});
    EXPECT_EQ(storage.readString(QStringLiteral("a")), QStringLiteral("[]"));
    EXPECT_EQ(storage.readList(QStringLiteral("a.offen")), QStringList({"x|1"}));
    EXPECT_EQ(storage.keys().size(), 2);
}

} // namespace
