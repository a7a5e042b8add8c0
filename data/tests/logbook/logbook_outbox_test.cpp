#include "logbook_fakes.h"

#include "case_name.h"
#include "run_task.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::logbook;
using namespace veyl::logbook::fakes;
using veyl::testing::runTask;

namespace {

const QString kKey = LogbookOutbox::keyOf(QStringLiteral("t1"), QStringLiteral("u1"), LogbookOutbox::kTrips);

class LogbookOutboxTest : public ::testing::Test {
protected:
    std::shared_ptr<MemoryOutboxStorage> storage = std::make_shared<MemoryOutboxStorage>();
    std::shared_ptr<FakeRemote> remote = std::make_shared<FakeRemote>();
    int notifications = 0;

    // Uploads in flight are shared process-wide per key: none may outlive the case.
    void TearDown() override
    {
        remote->failure = FakeRemote::Failure::none;
        remote->gate.release();
    }

    LogbookOutbox outbox(const QString& key = kKey, bool withRemote = true)
    {
        return LogbookOutbox(storage, withRemote ? remote : nullptr, key, {}, [this] { ++notifications; },
                             [] { return DateTime::utc(2024, 5, 1, 10, 0); });
    }
    QStringList list(const QString& suffix) { return storage->readList(kKey + suffix); }
    QString text(const QString& key) { return storage->readString(key).value_or(QStringLiteral("<fehlt>")); }
};

TEST_F(LogbookOutboxTest, keys_name_tenant_user_and_kind)
{
    EXPECT_EQ(kKey, QStringLiteral("fahrtenbuch.t1.u1.fahrten"));
}

TEST_F(LogbookOutboxTest, a_new_record_is_stored_and_queued_with_its_revision)
{
    remote->gate.close();
    EXPECT_EQ(outbox().putAll({trip("a", "2024-05-01T09:00:00.000"), trip("b")}), 2);
    EXPECT_EQ(idsOf(outbox().records()), QStringList({"a", "b"}));
    EXPECT_EQ(list(".offen"), QStringList({"a|2024-05-01T09:00:00.000", "b"}));
    EXPECT_EQ(notifications, 1);
    // The upload started without being waited for.
    EXPECT_EQ(remote->saves, QStringList({"a", "b"}));
    remote->gate.release();
    EXPECT_TRUE(list(".offen").isEmpty());
    EXPECT_EQ(idsOf(outbox().records()), QStringList({"a", "b"}));
}

TEST_F(LogbookOutboxTest, a_change_of_the_sync_stamps_alone_is_no_change)
{
    remote->gate.close();
    VeylMap first = trip("a", "1");
    first.insert(QStringLiteral("nested"), VeylMap{{"x", 1}, {"syncedAt", "s1"}});
    first.insert(QStringLiteral("items"), VeylList{VeylValue(VeylMap{{"updatedAt", "u1"}, {"y", 2}})});
    ASSERT_EQ(outbox().putAll({first}), 1);
    const int writes = storage->writes;
    const int notified = notifications;
    const int uploads = int(remote->saves.size());

    VeylMap same{{QStringLiteral("items"), VeylList{VeylValue(VeylMap{{"y", 2}, {"updatedAt", "u2"}})}},
                 {QStringLiteral("nested"), VeylMap{{"syncedAt", "s2"}, {"x", 1}}},
                 {QStringLiteral("startKm"), 10},
                 {QStringLiteral("syncedAt"), "jetzt"},
                 {QStringLiteral("updatedAt"), "2"},
                 {QStringLiteral("id"), "a"}};
    EXPECT_EQ(outbox().putAll({same}), 0);
    EXPECT_FALSE(outbox().put(same));
    EXPECT_EQ(storage->writes, writes);
    EXPECT_EQ(notifications, notified);
    EXPECT_EQ(int(remote->saves.size()), uploads);

    same.insert(QStringLiteral("startKm"), 11);
    EXPECT_TRUE(outbox().put(same));
}

struct BadIdCase {
    const char* name;
    VeylMap record;
};

const BadIdCase kBadIds[] = {
    {"empty", VeylMap{{"id", ""}}},
    {"missing", VeylMap{{"startKm", 1}}},
    {"slash", VeylMap{{"id", "a/b"}}},
    {"bar", VeylMap{{"id", "a|b"}}},
    {"bar_at_the_end", VeylMap{{"id", "ab|"}}},
};

class LogbookOutboxBadIdTest : public LogbookOutboxTest, public ::testing::WithParamInterface<BadIdCase> {};

TEST_P(LogbookOutboxBadIdTest, refuses_the_whole_call_and_writes_nothing)
{
    try {
        outbox().putAll({trip("gut"), GetParam().record});
        FAIL() << "nicht abgelehnt";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Kennung vom Geraet noetig"));
        EXPECT_EQ(e.name(), QStringLiteral("id"));
    }
    EXPECT_EQ(storage->writes, 0);
    EXPECT_TRUE(outbox().records().isEmpty());
    EXPECT_TRUE(remote->saves.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(cases, LogbookOutboxBadIdTest, ::testing::ValuesIn(kBadIds), veyl::testing::RowName());

TEST_F(LogbookOutboxTest, a_new_version_of_a_rejected_record_is_pending_again)
{
    remote->failure = FakeRemote::Failure::denied;
    outbox().put(trip("a", "1"));
    ASSERT_EQ(outbox().state().rejected, QList<LogbookRejection>({{"a"}}));
    remote->failure = FakeRemote::Failure::none;
    remote->gate.close();
    outbox().put(trip("a", "2", 20));
    EXPECT_EQ(outbox().state().pending, QList<LogbookPending>({{"a", "2", false}}));
    EXPECT_TRUE(outbox().state().rejected.isEmpty());
    EXPECT_EQ(text(kKey + ".status"), QStringLiteral("{}"));
}

TEST_F(LogbookOutboxTest, removing_nothing_does_nothing_and_an_id_twice_queues_once)
{
    outbox().removeAll({});
    EXPECT_EQ(storage->writes, 0);
    EXPECT_EQ(notifications, 0);
    remote->gate.close();
    outbox().put(trip("a"));
    outbox().removeAll({"a", "a", "nie-gespeichert"});
    EXPECT_EQ(list(".geloescht"),
              QStringList({"a|2024-05-01T10:00:00.000Z", "nie-gespeichert|2024-05-01T10:00:00.000Z"}));
    EXPECT_TRUE(list(".offen").isEmpty());
    EXPECT_TRUE(outbox().records().isEmpty());
}

TEST_F(LogbookOutboxTest, discarding_a_deletion_does_not_bring_the_record_back)
{
    remote->gate.close();
    outbox().put(trip("a"));
    outbox().remove(QStringLiteral("a"));
    outbox().discard(QStringLiteral("a"));
    EXPECT_TRUE(list(".geloescht").isEmpty());
    EXPECT_TRUE(outbox().records().isEmpty());
    EXPECT_EQ(outbox().state().count(), 0);
}

TEST_F(LogbookOutboxTest, discarding_a_save_drops_the_device_copy)
{
    remote->gate.close();
    outbox().putAll({trip("a"), trip("b")});
    outbox().discard(QStringLiteral("a"));
    EXPECT_EQ(idsOf(outbox().records()), QStringList({"b"}));
    EXPECT_EQ(list(".offen"), QStringList({"b"}));
}

TEST_F(LogbookOutboxTest, unreadable_entries_read_as_empty_and_are_replaced)
{
    storage->values[kKey] = QStringLiteral("kein json");
    storage->values[kKey + ".status"] = QStringLiteral("[1,2]");
    EXPECT_TRUE(outbox().records().isEmpty());
    EXPECT_EQ(outbox().state(), LogbookOutboxState());
    remote->gate.close();
    outbox().put(trip("a"));
    EXPECT_EQ(idsOf(outbox().records()), QStringList({"a"}));
}

TEST_F(LogbookOutboxTest, the_first_of_two_records_with_one_id_wins)
{
    storage->values[kKey] = QStringLiteral(R"([{"id":"a","startKm":1},7,{"id":"a","startKm":2},{"id":"b"}])");
    const QList<VeylMap> records = outbox().records();
    EXPECT_EQ(idsOf(records), QStringList({"a", "b"}));
    EXPECT_EQ(records.first().value(u"startKm"), VeylValue(1));
}

TEST_F(LogbookOutboxTest, a_rejected_entry_is_counted_once_among_the_rejections)
{
    storage->values[kKey + ".offen"] = QStringList({"a|1", "b"});
    storage->values[kKey + ".geloescht"] = QStringList({"c|2024"});
    storage->values[kKey + ".status"] = QStringLiteral(R"({"a":{"state":"rejected","reason":"x","rev":"1"},"c":7})");
    const LogbookOutboxState state = outbox().state();
    EXPECT_EQ(state.pending, QList<LogbookPending>({{"b", "", false}, {"c", "2024", true}}));
    EXPECT_EQ(state.rejected, QList<LogbookRejection>({{"a"}}));
    EXPECT_EQ(state.count(), 3);
}

TEST_F(LogbookOutboxTest, clearing_leaves_four_empty_entries)
{
    remote->gate.close();
    outbox().put(trip("a"));
    outbox().clearDevice();
    EXPECT_EQ(text(kKey), QStringLiteral("[]"));
    EXPECT_EQ(text(kKey + ".status"), QStringLiteral("{}"));
    EXPECT_TRUE(storage->values.count(kKey + ".offen") && list(".offen").isEmpty());
    EXPECT_TRUE(storage->values.count(kKey + ".geloescht") && list(".geloescht").isEmpty());
}

TEST_F(LogbookOutboxTest, keeping_only_pending_drops_synchronised_copies)
{
    storage->values[kKey] = QStringLiteral(R"([{"id":"a"},{"id":"b"},{"id":"c"}])");
    storage->values[kKey + ".offen"] = QStringList({"b"});
    storage->values[kKey + ".geloescht"] = QStringList({"x|1"});
    storage->values[kKey + ".status"] = QStringLiteral(R"({"b":{"state":"rejected","reason":"r","rev":""}})");
    outbox().keepOnlyPending();
    EXPECT_EQ(idsOf(outbox().records()), QStringList({"b"}));
    EXPECT_EQ(list(".geloescht"), QStringList({"x|1"}));
    EXPECT_EQ(outbox().state().rejected.size(), 1);

    storage->values[kKey + ".offen"] = QStringList();
    storage->values[kKey + ".status"] = QStringLiteral("{}");
    outbox().keepOnlyPending();
    EXPECT_TRUE(outbox().records().isEmpty());
    EXPECT_EQ(list(".geloescht"), QStringList({"x|1"}));
}

// --- Taking over an earlier tenant's outbox ---------------------------------------

TEST_F(LogbookOutboxTest, adopting_the_same_key_or_nothing_pending_takes_nothing)
{
    storage->values[kKey] = QStringLiteral(R"([{"id":"a"}])");
    EXPECT_EQ(outbox().adopt(outbox()), 0);
    EXPECT_EQ(idsOf(outbox().records()), QStringList({"a"}));

    const QString earlier = LogbookOutbox::keyOf(QStringLiteral("t0"), QStringLiteral("u1"), LogbookOutbox::kTrips);
    storage->values[earlier] = QStringLiteral(R"([{"id":"old"}])");
    EXPECT_EQ(outbox().adopt(outbox(earlier, false)), 0);
    EXPECT_EQ(text(earlier), QStringLiteral("[]"));
}

TEST_F(LogbookOutboxTest, adopting_takes_over_changes_and_keeps_conflicts_visible)
{
    const QString earlier = LogbookOutbox::keyOf(QStringLiteral("t0"), QStringLiteral("u1"), LogbookOutbox::kTrips);
    storage->values[earlier] = QStringLiteral(R"([{"id":"a","v":"alt"},{"id":"b","v":"alt"},{"id":"s"}])");
    storage->values[earlier + ".offen"] = QStringList({"a|1", "b|1", "ohne-datensatz"});
    storage->values[earlier + ".geloescht"] = QStringList({"d|2024", "e|2024"});
    storage->values[earlier + ".status"] = QStringLiteral(R"({"b":{"state":"rejected","reason":"r","rev":"1"}})");
    // Here "a" and "e" wait for the server as well.
    storage->values[kKey] = QStringLiteral(R"([{"id":"a","v":"neu"},{"id":"d"}])");
    storage->values[kKey + ".offen"] = QStringList({"a|2"});
    storage->values[kKey + ".geloescht"] = QStringList({"e|2025"});
    remote->gate.close();

    EXPECT_EQ(outbox().adopt(outbox(earlier, false)), 2);

    const QList<VeylMap> mine = outbox().records();
    EXPECT_EQ(idsOf(mine), QStringList({"a", "b"}));
    EXPECT_EQ(mine.first().value(u"v").toText(), QStringLiteral("neu"));
    EXPECT_EQ(list(".offen"), QStringList({"a|2", "b|1"}));
    EXPECT_EQ(list(".geloescht"), QStringList({"e|2025", "d|2024"}));
    EXPECT_EQ(outbox().state().rejected, QList<LogbookRejection>({{"b"}}));

    // The earlier change of "a" and deletion of "e" are not lost: they stay
    // behind, marked as conflicts, until the user decides.
    const LogbookOutbox behind = outbox(earlier, false);
    EXPECT_EQ(idsOf(behind.records()), QStringList({"a"}));
    EXPECT_EQ(behind.records().first().value(u"v").toText(), QStringLiteral("alt"));
    EXPECT_EQ(behind.state().rejected, QList<LogbookRejection>({{"a"}, {"e"}}));
    EXPECT_TRUE(behind.state().pending.isEmpty());
    EXPECT_TRUE(storage->readString(earlier + ".status")->contains(QStringLiteral("Konflikt")));
}

// --- One key, many objects ------------------------------------------------------

TEST_F(LogbookOutboxTest, interleaved_calls_on_one_key_lose_nothing)
{
    remote->gate.close();
    LogbookOutbox first = outbox();
    LogbookOutbox second = outbox();
    first.put(trip("a", "1"));
    second.put(trip("b", "1"));
    first.remove(QStringLiteral("b"));
    second.put(trip("a", "2", 30));
    first.put(trip("c", "1"));
    EXPECT_EQ(idsOf(second.records()), QStringList({"a", "c"}));
    EXPECT_EQ(list(".offen"), QStringList({"a|2", "c|1"}));
    EXPECT_EQ(list(".geloescht"), QStringList({"b|2024-05-01T10:00:00.000Z"}));

    // Every revision went out once; each upload ticks off only its own.
    remote->gate.release();
    EXPECT_EQ(remote->saves, QStringList({"a", "b", "a", "c"}));
    EXPECT_EQ(remote->removes, QStringList({"b"}));
    EXPECT_EQ(first.state().count(), 0);
    EXPECT_EQ(remote->server.value(QStringLiteral("a")).value(u"startKm"), VeylValue(30));
}

TEST_F(LogbookOutboxTest, a_failing_device_write_reaches_the_caller_and_the_next_call_works)
{
    storage->failWrites = true;
    EXPECT_THROW(outbox().put(trip("a")), StateError);
    storage->failWrites = false;
    remote->gate.close();
    EXPECT_TRUE(outbox().put(trip("a")));
    EXPECT_EQ(list(".offen"), QStringList({"a"}));
}

} // namespace

namespace {

struct PendingCase {
    const char* name;
    QString text;
    bool deletion;
    LogbookPending pending;
    QString textForm;
};

const PendingCase kPendingCases[] = {
    {"save_with_revision", QStringLiteral("a|2024-05-01T09:00:00.000"), false,
     {QStringLiteral("a"), QStringLiteral("2024-05-01T09:00:00.000"), false}, QStringLiteral("+a|2024-05-01T09:00:00.000")},
    {"save_without_revision", QStringLiteral("a"), false, {QStringLiteral("a"), QString(), false}, QStringLiteral("+a")},
    {"deletion", QStringLiteral("a|2024"), true, {QStringLiteral("a"), QStringLiteral("2024"), true}, QStringLiteral("-a|2024")},
    {"revision_holding_a_bar", QStringLiteral("a|b|c"), false, {QStringLiteral("a"), QStringLiteral("b|c"), false},
     QStringLiteral("+a|b|c")},
};

class LogbookPendingTest : public ::testing::TestWithParam<PendingCase> {};

TEST_P(LogbookPendingTest, decodes_and_encodes_back)
{
    const PendingCase& c = GetParam();
    const LogbookPending pending = LogbookPending::decode(c.text, c.deletion);
    EXPECT_EQ(pending, c.pending);
    EXPECT_EQ(pending.encoded(), c.text);
    EXPECT_EQ(pending.textForm(), c.textForm);
}

INSTANTIATE_TEST_SUITE_P(cases, LogbookPendingTest, ::testing::ValuesIn(kPendingCases), veyl::testing::RowName());

} // namespace
