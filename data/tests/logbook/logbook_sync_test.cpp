#include "logbook_fakes.h"

#include "case_name.h"
#include "run_task.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::logbook;
using namespace veyl::logbook::fakes;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

namespace {

const QString kKey = LogbookOutbox::keyOf(QStringLiteral("t1"), QStringLiteral("u1"), LogbookOutbox::kVehicles);

// Passes start by hand here: the device entries are seeded directly, so no
// local change starts an upload of its own.
class LogbookSyncTest : public ::testing::Test {
protected:
    std::shared_ptr<MemoryOutboxStorage> storage = std::make_shared<MemoryOutboxStorage>();
    std::shared_ptr<FakeRemote> remote = std::make_shared<FakeRemote>();

    void TearDown() override
    {
        remote->failure = FakeRemote::Failure::none;
        remote->gate.release();
    }

    LogbookOutbox outbox(bool withRemote = true)
    {
        return LogbookOutbox(storage, withRemote ? remote : nullptr, kKey, {}, {},
                             [] { return DateTime::utc(2024, 5, 1, 10, 0); });
    }
    void seed(const QString& records, QStringList saves, QStringList deletions = {}, const QString& status = {})
    {
        storage->values[kKey] = records;
        storage->values[kKey + ".offen"] = saves;
        storage->values[kKey + ".geloescht"] = deletions;
        if (!status.isEmpty())
            storage->values[kKey + ".status"] = status;
    }
    QStringList list(const QString& suffix) { return storage->readList(kKey + suffix); }
    QString status() { return storage->readString(kKey + ".status").value_or(QString()); }
};

TEST_F(LogbookSyncTest, without_remote_nothing_is_sent_or_refreshed)
{
    seed(QStringLiteral(R"([{"id":"a"}])"), {"a"});
    runTask(outbox(false).sync());
    EXPECT_FALSE(runTask(outbox(false).refresh()));
    EXPECT_EQ(list(".offen"), QStringList({"a"}));
}

TEST_F(LogbookSyncTest, two_passes_one_after_the_other_send_each_entry_once)
{
    seed(QStringLiteral(R"([{"id":"a"},{"id":"b"}])"), {"a|1", "b"}, {"c|2024"});
    remote->gate.close();
    QCoro::Task<void> first = outbox().sync();
    QCoro::Task<void> second = outbox().sync();
    EXPECT_EQ(remote->saves, QStringList({"a", "b"}));
    EXPECT_EQ(remote->removes, QStringList({"c"}));
    remote->gate.release();
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_EQ(remote->saves.size(), 2);
    EXPECT_TRUE(list(".offen").isEmpty());
    EXPECT_TRUE(list(".geloescht").isEmpty());
}

TEST_F(LogbookSyncTest, a_pass_waits_for_uploads_an_earlier_pass_started)
{
    seed(QStringLiteral(R"([{"id":"a"}])"), {"a"});
    remote->gate.close();
    QCoro::Task<void> first = outbox().sync();
    bool secondDone = false;
    auto second = [](LogbookOutbox box, bool* done) -> QCoro::Task<void> {
        co_await box.sync();
        *done = true;
    }(outbox(), &secondDone);
    EXPECT_FALSE(secondDone);
    remote->gate.release();
    runTask(std::move(second));
    EXPECT_TRUE(secondDone);
    runTask(std::move(first));
}

TEST_F(LogbookSyncTest, a_save_whose_record_left_the_device_is_ticked_off_unsent)
{
    seed(QStringLiteral("[]"), {"weg|1"});
    runTask(outbox().sync());
    EXPECT_TRUE(remote->saves.isEmpty());
    EXPECT_TRUE(list(".offen").isEmpty());
}

TEST_F(LogbookSyncTest, a_network_failure_stays_pending_and_goes_out_next_time)
{
    seed(QStringLiteral(R"([{"id":"a"}])"), {"a|1"});
    remote->failure = FakeRemote::Failure::network;
    runTask(outbox().sync());
    EXPECT_EQ(list(".offen"), QStringList({"a|1"}));
    EXPECT_TRUE(status().isEmpty());
    EXPECT_EQ(remote->liveReads, 0);

    remote->failure = FakeRemote::Failure::none;
    runTask(outbox().sync());
    EXPECT_EQ(remote->saves, QStringList({"a", "a"}));
    EXPECT_TRUE(list(".offen").isEmpty());
    EXPECT_TRUE(remote->server.contains(QStringLiteral("a")));
}

struct RefusalCase {
    const char* name;
    QStringList saves;
    QStringList deletions;
    std::optional<VeylMap> onServer;
    bool rejected;
};

const RefusalCase kRefusals[] = {
    {"save_already_on_the_server", {"a|2024-05-01T09:00:00.000"}, {},
     VeylMap{{"id", "a"}, {"updatedAt", "2024-05-01T09:00:00.000"}}, false},
    {"save_of_another_revision", {"a|2024-05-01T09:00:00.000"}, {},
     VeylMap{{"id", "a"}, {"updatedAt", "2024-04-30T09:00:00.000"}}, true},
    {"save_without_revision", {"a"}, {}, VeylMap{{"id", "a"}}, true},
    {"save_not_on_the_server", {"a|1"}, {}, std::nullopt, true},
    {"deletion_already_done", {}, {"a|2024"}, std::nullopt, false},
    {"deletion_of_a_record_still_there", {}, {"a|2024"}, VeylMap{{"id", "a"}}, true},
};

class LogbookRefusalTest : public LogbookSyncTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LogbookRefusalTest, is_compared_with_the_server_once)
{
    const RefusalCase& c = GetParam();
    seed(QStringLiteral(R"([{"id":"a"}])"), c.saves, c.deletions);
    if (c.onServer)
        remote->server.insert(QStringLiteral("a"), *c.onServer);
    remote->failure = FakeRemote::Failure::denied;
    runTask(outbox().sync());
    EXPECT_EQ(remote->liveReads, 1);
    EXPECT_EQ(outbox().state().rejected.size(), c.rejected ? 1 : 0);
    EXPECT_EQ(outbox().state().count(), c.rejected ? 1 : 0);
    if (c.rejected) {
        // A rejected entry waits: the next pass does not send it.
        const qsizetype sent = remote->saves.size() + remote->removes.size();
        runTask(outbox().sync());
        EXPECT_EQ(remote->saves.size() + remote->removes.size(), sent);
    }
}

INSTANTIATE_TEST_SUITE_P(cases, LogbookRefusalTest, ::testing::ValuesIn(kRefusals), veyl::testing::RowName());

TEST_F(LogbookSyncTest, a_refusal_whose_comparison_fails_is_rejected)
{
    seed(QStringLiteral(R"([{"id":"a"}])"), {"a|1"});
    remote->failure = FakeRemote::Failure::denied;
    remote->failLiveRead = true;
    runTask(outbox().sync());
    EXPECT_EQ(outbox().state().rejected, QList<LogbookRejection>({{"a"}}));
}

TEST_F(LogbookSyncTest, a_long_reason_is_kept_to_300_characters)
{
    seed(QStringLiteral(R"([{"id":"a"}])"), {"a|1"});
    remote->failure = FakeRemote::Failure::denied;
    remote->deniedText = QStringLiteral("permission-denied ") + QString(482, u'x');
    runTask(outbox().sync());
    const VeylMap entry = VeylJson::parseObject(status()).value(u"a").toMap();
    EXPECT_EQ(entry.value(u"state").toText(), QStringLiteral("rejected"));
    EXPECT_EQ(entry.value(u"reason").toText(), remote->deniedText.left(300));
    EXPECT_EQ(entry.value(u"rev").toText(), QStringLiteral("1"));
}

TEST_F(LogbookSyncTest, pending_rejected_and_retried)
{
    remote->failure = FakeRemote::Failure::denied;
    outbox().put(trip("a", "1"));
    ASSERT_TRUE(waitUntil([&] { return outbox().state().rejected.size() == 1; }));
    EXPECT_TRUE(outbox().state().pending.isEmpty());

    remote->failure = FakeRemote::Failure::none;
    runTask(outbox().retry(QStringLiteral("a")));
    EXPECT_EQ(outbox().state().count(), 0);
    EXPECT_EQ(status(), QStringLiteral("{}"));
    EXPECT_EQ(remote->saves, QStringList({"a", "a"}));
}

TEST_F(LogbookSyncTest, a_change_sent_meanwhile_stays_pending_after_the_older_upload_ends)
{
    remote->gate.close();
    outbox().put(trip("a", "1"));
    outbox().put(trip("a", "2", 20));
    EXPECT_EQ(remote->saves, QStringList({"a", "a"}));
    remote->failure = FakeRemote::Failure::denied;
    // The refused older revision finds its entry gone and marks nothing.
    remote->gate.release();
    EXPECT_EQ(list(".offen"), QStringList({"a|2"}));
    EXPECT_EQ(outbox().state().rejected.size(), 1);
}

TEST_F(LogbookSyncTest, after_a_rejection_a_new_version_goes_out)
{
    remote->failure = FakeRemote::Failure::denied;
    outbox().put(trip("a", "1"));
    ASSERT_EQ(outbox().state().rejected.size(), 1);
    remote->failure = FakeRemote::Failure::none;
    outbox().put(trip("a", "2", 20));
    EXPECT_TRUE(waitUntil([&] { return outbox().state().count() == 0; }));
    EXPECT_EQ(remote->server.value(QStringLiteral("a")).value(u"updatedAt").toText(), QStringLiteral("2"));
}

TEST_F(LogbookSyncTest, uploads_carry_the_server_form)
{
    seed(QStringLiteral(R"([{"id":"a","note":" "}])"), {"a"});
    LogbookOutbox box(storage, remote, kKey, [](const VeylMap& record) {
        VeylMap server = record;
        server.insert(QStringLiteral("form"), QStringLiteral("server"));
        return server;
    });
    runTask(box.sync());
    EXPECT_EQ(remote->server.value(QStringLiteral("a")).value(u"form").toText(), QStringLiteral("server"));
}

TEST_F(LogbookSyncTest, a_failing_tick_off_after_an_upload_leaves_the_entry_pending)
{
    seed(QStringLiteral(R"([{"id":"a"}])"), {"a"});
    storage->failWrites = true;
    runTask(outbox().sync());
    storage->failWrites = false;
    EXPECT_EQ(list(".offen"), QStringList({"a"}));
    runTask(outbox().sync());
    EXPECT_TRUE(list(".offen").isEmpty());
}

TEST_F(LogbookSyncTest, refresh_keeps_every_pending_change)
{
    seed(QStringLiteral(R"([{"id":"pending","v":"device"},{"id":"gone"},{"id":"same","v":"old"}])"),
         {"pending|1"}, {"deleted|2024"});
    remote->server.insert(QStringLiteral("pending"), VeylMap{{"id", "pending"}, {"v", "server"}});
    remote->server.insert(QStringLiteral("same"), VeylMap{{"id", "same"}, {"v", "new"}});
    remote->server.insert(QStringLiteral("deleted"), VeylMap{{"id", "deleted"}});
    remote->server.insert(QStringLiteral("new"), VeylMap{{"id", "new"}});
    EXPECT_TRUE(runTask(outbox().refresh()));
    const QList<VeylMap> records = outbox().records();
    EXPECT_EQ(idsOf(records), QStringList({"pending", "same", "new"}));
    EXPECT_EQ(records.at(0).value(u"v").toText(), QStringLiteral("device"));
    EXPECT_EQ(records.at(1).value(u"v").toText(), QStringLiteral("new"));
    EXPECT_EQ(list(".offen"), QStringList({"pending|1"}));
    EXPECT_EQ(list(".geloescht"), QStringList({"deleted|2024"}));
}

TEST_F(LogbookSyncTest, refresh_while_offline_changes_nothing)
{
    seed(QStringLiteral(R"([{"id":"a"}])"), {});
    remote->failFetch = true;
    EXPECT_FALSE(runTask(outbox().refresh()));
    EXPECT_EQ(idsOf(outbox().records()), QStringList({"a"}));
}

TEST_F(LogbookSyncTest, sync_for_returns_within_its_limit_and_the_upload_goes_on)
{
    seed(QStringLiteral(R"([{"id":"a"}])"), {"a"});
    remote->gate.close();
    // Returns while the server still holds the upload.
    runTask(outbox().syncFor(std::chrono::milliseconds(50)));
    EXPECT_EQ(remote->gate.waiting(), 1);
    EXPECT_EQ(list(".offen"), QStringList({"a"}));
    remote->gate.release();
    EXPECT_TRUE(list(".offen").isEmpty());
}

TEST_F(LogbookSyncTest, sync_for_never_fails)
{
    seed(QStringLiteral("[]"), {"a"});
    storage->failWrites = true;
    EXPECT_THROW(runTask(outbox().sync()), StateError);
    runTask(outbox().syncFor(std::chrono::milliseconds(1000)));
}

TEST(LogbookOutboxDeniedTest, tells_refusals_from_other_failures)
{
    const auto denied = [](auto error) { return LogbookOutbox::isDenied(std::make_exception_ptr(error)); };
    EXPECT_TRUE(denied(StateError(QStringLiteral("[permission-denied] nein"))));
    EXPECT_TRUE(denied(StateError(QStringLiteral("PERMISSION_DENIED"))));
    EXPECT_TRUE(denied(VeylReadDenied(QStringLiteral("users/u1/logbook_trips/a"))));
    EXPECT_FALSE(denied(StateError(QStringLiteral("[unavailable] offline"))));
    EXPECT_FALSE(denied(StateError(QStringLiteral("Zeitueberschreitung"))));
}

} // namespace
