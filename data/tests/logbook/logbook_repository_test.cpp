#include "logbook/logbook_codec.h"
#include "logbook/logbook_repository.h"

#include "logbook_fakes.h"

#include "collection/veyl_collections.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::logbook;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

namespace {

const QString kTrips = QStringLiteral("users/u1/logbook_trips");

class LogbookServerTest : public ::testing::TestWithParam<veyl::testing::StoreKind> {
protected:
    std::unique_ptr<veyl::testing::StoreUnderTest> under = GetParam().make();
    FixedSession sessions{sessionOf("t1", "u1", {VeylRole::driver})};
    std::shared_ptr<LogbookRepository> trips
        = std::make_shared<LogbookRepository>(&under->store(), &sessions, collections::logbookTrips);
    std::shared_ptr<LogbookServer> server = std::make_shared<LogbookServer>(trips);
};

TEST_P(LogbookServerTest, refuses_ids_the_device_did_not_make_and_writes_nothing)
{
    for (const QString& id : {QString(), QStringLiteral("a/b")}) {
        try {
            runTask(trips->save(VeylRecord{id, VeylMap{{"x", 1}}}));
            FAIL() << "nicht abgelehnt: " << id.toStdString();
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Kennung vom Geraet noetig"));
            EXPECT_EQ(e.name(), QStringLiteral("id"));
        }
    }
    EXPECT_TRUE(under->peekAll(kTrips).isEmpty());
    // The outbox refuses "|" earlier; the server takes it.
    EXPECT_EQ(runTask(trips->save(VeylRecord{QStringLiteral("a|b"), VeylMap{{"x", 1}}})), QStringLiteral("a|b"));
}

TEST_P(LogbookServerTest, a_missing_record_reads_as_none)
{
    EXPECT_FALSE(runTask(server->readLive(QStringLiteral("fehlt"))));
}

TEST_P(LogbookServerTest, a_trip_goes_up_in_the_server_form_and_comes_back_unchanged)
{
    auto storage = std::make_shared<fakes::MemoryOutboxStorage>();
    LogbookOutbox outbox(storage, server, LogbookOutbox::keyOf("t1", "u1", LogbookOutbox::kTrips), [](const VeylMap& m) {
        return LogbookCodec::toServer(m, LogbookCodec::tripOptionalKeys());
    });
    LogbookTrip trip;
    trip.id = QStringLiteral("t-1");
    trip.start = DateTime::local(2024, 3, 1, 14, 5);
    trip.startKm = 100;
    trip.endKm = 130;
    trip.note = QStringLiteral("Kunde");
    trip.updatedAt = DateTime::local(2024, 3, 1, 15, 0);
    trip.lockDeadline = DateTime::local(2024, 3, 8, 23, 59, 59);
    // An older upload left a note and a receipt path that are gone now.
    under->seed(kTrips, QStringLiteral("t-1"), VeylMap{{"note", "alt"}, {"belegPath", "x.jpg"}});
    trip.note.clear();
    ASSERT_EQ(outbox.putAll({LogbookCodec::writeTrip(trip)}), 1);
    runTask(outbox.sync());

    const std::optional<VeylDocument> stored = under->peek(kTrips, QStringLiteral("t-1"));
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->has(QStringLiteral("note")));
    EXPECT_FALSE(stored->has(QStringLiteral("belegPath")));
    EXPECT_TRUE(stored->data().value(u"syncedAt").isTimestamp());
    EXPECT_EQ(stored->data().value(u"lockDeadline").toTimestamp()->microsecondsSinceEpoch(),
              trip.lockDeadline->microsecondsSinceEpoch());
    EXPECT_EQ(outbox.state().count(), 0);

    ASSERT_TRUE(runTask(outbox.refresh()));
    const QList<VeylMap> records = outbox.records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(LogbookCodec::readTrip(QString(), records.first()), trip);
    // The server's copy is no change of the device's.
    EXPECT_EQ(outbox.putAll({LogbookCodec::writeTrip(trip)}), 0);
}

TEST_P(LogbookServerTest, deletes_by_id)
{
    under->seed(kTrips, QStringLiteral("a"), VeylMap{{"x", 1}});
    runTask(server->remove(QStringLiteral("a")));
    EXPECT_FALSE(under->peek(kTrips, QStringLiteral("a")));
}

struct ReleaseCase {
    const char* name;
    std::optional<VeylMap> tenant;
    bool released;
};

TEST_P(LogbookServerTest, the_release_is_the_owner_switch_logbook)
{
    const ReleaseCase cases[] = {
        {"no_document", std::nullopt, false},
        {"no_switches", VeylMap{{"name", "Nord"}}, false},
        {"switched_off", VeylMap{{"ownerFeatures", VeylMap{{"logbook", false}}}}, false},
        {"text_true", VeylMap{{"ownerFeatures", VeylMap{{"logbook", "true"}}}}, false},
        {"switched_on", VeylMap{{"ownerFeatures", VeylMap{{"logbook", true}}}}, true},
    };
    for (const ReleaseCase& c : cases) {
        if (c.tenant)
            under->seed(QStringLiteral("tenants"), QStringLiteral("t1"), *c.tenant);
        EXPECT_EQ(runTask(trips->releaseStatus()), std::optional<bool>(c.released)) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, LogbookServerTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

TEST(LogbookServerOfflineTest, fetching_fails_while_the_server_is_unreachable)
{
    veyl::testing::TenantTestStore store;
    store.seedAll(kTrips, {{QStringLiteral("a"), VeylMap{{"x", 1}}}});
    FixedSession sessions{sessionOf("t1", "u1", {VeylRole::driver})};
    auto trips = std::make_shared<LogbookRepository>(&store, &sessions, collections::logbookTrips);
    LogbookServer server(trips);
    store.failReads = true;
    EXPECT_THROW(runTask(server.fetchAll()), StateError);
    // The release cannot be told: none, not a guess.
    EXPECT_EQ(runTask(trips->releaseStatus()), std::nullopt);
}

TEST(LogbookServerOfflineTest, signed_out_the_server_is_out_of_reach_and_nothing_is_released)
{
    veyl::testing::TenantTestStore store;
    FixedSession nobody{std::nullopt};
    auto trips = std::make_shared<LogbookRepository>(&store, &nobody, collections::logbookTrips);
    LogbookServer server(trips);
    EXPECT_THROW(runTask(server.fetchAll()), StateError);
    EXPECT_THROW(runTask(server.save(QStringLiteral("a"), VeylMap())), StateError);
    EXPECT_EQ(runTask(trips->releaseStatus()), std::optional<bool>(false));
}

} // namespace
