#include "firebase_pool_reservations.h"
#include "pool_functions.h"

#include "case_name.h"
#include "run_task.h"
#include "temp_folder.h"

#include "docdb/database.h"
#include "functions/function_host.h"
#include "identity/auth_client.h"
#include "identity/identity_store.h"
#include "prefs/preferences.h"
#include "service_failures/service_exceptions.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::fleet;
using veyl::service_failures::PoolFailure;
using veyl::service_failures::PoolReservationException;
using veyl::testing::runTask;

namespace {

// --- The adapter --------------------------------------------------------------

struct FailureCase {
    const char* name;
    const char* code;
    PoolFailure failure;
};

const FailureCase kFailures[] = {
    {"booked_already", "already-exists", PoolFailure::conflict},
    {"bad_window", "invalid-argument", PoolFailure::invalid},
    {"no_pool_car", "not-found", PoolFailure::notPool},
    {"refused", "permission-denied", PoolFailure::denied},
    {"signed_out", "unauthenticated", PoolFailure::denied},
    {"too_slow", "deadline-exceeded", PoolFailure::unavailable},
    {"anything_else", "internal", PoolFailure::unavailable},
};

class PoolAdapterFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PoolAdapterFailureTest, maps_the_call_failure_and_keeps_the_message)
{
    const FailureCase& c = GetParam();
    FirebasePoolReservations pool([code = QString::fromLatin1(c.code)](QString, VeylMap, std::optional<Duration>)
                                      -> QCoro::Task<VeylMap> {
        throw VeylCallableFailure(code, QStringLiteral("Nachricht des Servers"));
    });
    try {
        runTask(pool.reserve(QStringLiteral("car"), DateTime::local(2024, 5, 1, 10), DateTime::local(2024, 5, 1, 12)));
        FAIL() << "kein Fehler";
    } catch (const PoolReservationException& e) {
        EXPECT_EQ(e.failure(), c.failure);
        EXPECT_EQ(e.serverMessage(), QStringLiteral("Nachricht des Servers"));
    }
}

INSTANTIATE_TEST_SUITE_P(cases, PoolAdapterFailureTest, ::testing::ValuesIn(kFailures), veyl::testing::RowName());

TEST(PoolAdapterTest, sends_the_window_in_milliseconds_within_20_seconds)
{
    QString called;
    VeylMap sent;
    std::optional<Duration> limit;
    FirebasePoolReservations pool([&](QString name, VeylMap payload, std::optional<Duration> timeLimit) -> QCoro::Task<VeylMap> {
        called = name;
        sent = payload;
        limit = timeLimit;
        return [](QString n) -> QCoro::Task<VeylMap> {
            co_return n == QStringLiteral("poolReservieren") ? VeylMap{{"id", 42}} : VeylMap{{"fahrzeuge", VeylList{}}};
        }(name);
    });
    const DateTime from = DateTime::local(2024, 5, 1, 10);
    const DateTime to = DateTime::local(2024, 5, 1, 12);
    EXPECT_EQ(runTask(pool.reserve(QStringLiteral("car"), from, to)), QStringLiteral("42"));
    EXPECT_EQ(called, QStringLiteral("poolReservieren"));
    EXPECT_EQ(sent, (VeylMap{{"vehicleId", "car"}, {"von", from.millisecondsSinceEpoch()}, {"bis", to.millisecondsSinceEpoch()}}));
    EXPECT_EQ(limit, std::optional<Duration>(std::chrono::seconds(20)));
    EXPECT_TRUE(runTask(pool.overview(from, to)).isEmpty());
    EXPECT_EQ(called, QStringLiteral("poolUebersicht"));
    runTask(pool.cancel(QStringLiteral("r1")));
    EXPECT_EQ(called, QStringLiteral("poolStornieren"));
    EXPECT_EQ(sent, (VeylMap{{"id", "r1"}}));
}

TEST(PoolAdapterTest, other_failures_pass_unchanged)
{
    FirebasePoolReservations pool([](QString, VeylMap, std::optional<Duration>) -> QCoro::Task<VeylMap> {
        throw StateError(QStringLiteral("kaputt"));
    });
    EXPECT_THROW(runTask(pool.cancel(QStringLiteral("r1"))), StateError);
}

// --- The server functions -------------------------------------------------------

class PoolFunctionsTest : public ::testing::Test {
protected:
    struct Person {
        QString uid;
        prefs::MemoryPreferences device;
        std::unique_ptr<identity::AuthClient> auth;
        std::unique_ptr<FirebasePoolReservations> pool;
    };

    void SetUp() override
    {
        const QString file = dir.file(QStringLiteral("store.sqlite"));
        db = docdb::Database::open(file);
        accounts = identity::IdentityStore::open(file);
        host = std::make_unique<functions::FunctionHost>(*accounts);
        registerPoolFunctions(*host, *db);
        add(anna, "anna@example.org", VeylMap{{"tenantId", "t1"}, {"roles", VeylList{"driver"}}, {"displayName", "Anna"}});
        add(ben, "ben@example.org", VeylMap{{"tenantId", "t1"}, {"roles", VeylList{"driver"}}});
        add(chef, "chef@example.org", VeylMap{{"tenantId", "t1"}, {"roles", VeylList{"dispatcher"}}});
        add(fremd, "fremd@example.org", VeylMap{{"tenantId", "t2"}, {"roles", VeylList{"driver"}}});
        db->set(QStringLiteral("vehicles/pool"), VeylMap{{"tenantId", "t1"}, {"isPool", true}, {"isActive", true},
                                                         {"licensePlate", "HAL-P 1"}, {"make", "VW"}, {"model", "Golf"}});
        db->set(QStringLiteral("vehicles/dienst"), VeylMap{{"tenantId", "t1"}, {"isPool", "true"}, {"isActive", true}});
        db->set(QStringLiteral("vehicles/alt"), VeylMap{{"tenantId", "t1"}, {"isPool", true}, {"isActive", false}});
        db->set(QStringLiteral("vehicles/anderswo"), VeylMap{{"tenantId", "t2"}, {"isPool", true}, {"isActive", true}});
    }

    void add(Person& person, const char* email, VeylMap userDocument)
    {
        const QString address = QString::fromLatin1(email);
        person.uid = accounts->createAccount(address, QStringLiteral("geheim-123")).uid;
        db->set(QStringLiteral("users/") + person.uid, userDocument);
        person.auth = std::make_unique<identity::AuthClient>(*accounts, person.device);
        person.auth->start();
        person.auth->signIn(address, QStringLiteral("geheim-123"));
        person.pool = std::make_unique<FirebasePoolReservations>(functionHostCallable(*host, authTokenGetter(*person.auth)));
    }

    static DateTime at(int hour, int minute = 0) { return DateTime::local(2024, 5, 1, hour, minute); }

    static PoolFailure failureOf(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const PoolReservationException& e) {
            return e.failure();
        }
        ADD_FAILURE() << "kein Fehler";
        return PoolFailure::unavailable;
    }

    veyl::testing::TempFolder dir;
    std::unique_ptr<docdb::Database> db;
    std::unique_ptr<identity::IdentityStore> accounts;
    std::unique_ptr<functions::FunctionHost> host;
    Person anna, ben, chef, fremd;
};

TEST_F(PoolFunctionsTest, a_booking_is_shown_to_others_without_name_or_id)
{
    const QString id = runTask(anna.pool->reserve(QStringLiteral("pool"), at(10), at(12)));
    const docdb::DocSnapshot stored = db->get(QStringLiteral("tenants/t1/vehicle_reservations/") + id);
    ASSERT_TRUE(stored.exists);
    EXPECT_EQ(stored.data.value(u"userName").toText(), QStringLiteral("Anna"));
    EXPECT_EQ(stored.data.value(u"vehicleId").toText(), QStringLiteral("pool"));

    const QList<PoolVehicle> mine = runTask(anna.pool->overview(at(8), at(18)));
    ASSERT_EQ(mine.size(), 1);
    EXPECT_EQ(mine.first().plate, QStringLiteral("HAL-P 1"));
    EXPECT_EQ(mine.first().description, QStringLiteral("VW Golf"));
    ASSERT_EQ(mine.first().booked.size(), 1);
    EXPECT_EQ(mine.first().booked.first(), (PoolSlot{at(10), at(12), true, id}));

    const QList<PoolVehicle> theirs = runTask(ben.pool->overview(at(8), at(18)));
    ASSERT_EQ(theirs.first().booked.size(), 1);
    EXPECT_FALSE(theirs.first().booked.first().own);
    EXPECT_FALSE(theirs.first().booked.first().id);
    EXPECT_FALSE(theirs.first().isFree(at(11), at(13)));
    EXPECT_TRUE(theirs.first().isFree(at(12), at(13)));
    // Another tenant sees only its own pool.
    const QList<PoolVehicle> elsewhere = runTask(fremd.pool->overview(at(8), at(18)));
    ASSERT_EQ(elsewhere.size(), 1);
    EXPECT_EQ(elsewhere.first().id, QStringLiteral("anderswo"));
}

TEST_F(PoolFunctionsTest, a_conflicting_booking_is_refused_and_a_touching_one_taken)
{
    runTask(anna.pool->reserve(QStringLiteral("pool"), at(10), at(12)));
    EXPECT_EQ(failureOf([&] { runTask(ben.pool->reserve(QStringLiteral("pool"), at(11, 59), at(14))); }),
              PoolFailure::conflict);
    EXPECT_EQ(failureOf([&] { runTask(ben.pool->reserve(QStringLiteral("pool"), at(8), at(18))); }),
              PoolFailure::conflict);
    EXPECT_FALSE(runTask(ben.pool->reserve(QStringLiteral("pool"), at(12), at(14))).isEmpty());
    EXPECT_FALSE(runTask(ben.pool->reserve(QStringLiteral("pool"), at(8), at(10))).isEmpty());
    docdb::Query all;
    all.collectionPath = QStringLiteral("tenants/t1/vehicle_reservations");
    EXPECT_EQ(db->query(all).size(), 3);
}

TEST_F(PoolFunctionsTest, only_active_pool_cars_of_the_own_tenant_are_booked)
{
    for (const char* car : {"dienst", "alt", "anderswo", "fehlt"})
        EXPECT_EQ(failureOf([&] { runTask(anna.pool->reserve(QString::fromLatin1(car), at(10), at(12))); }),
                  PoolFailure::notPool)
            << car;
    EXPECT_EQ(failureOf([&] { runTask(anna.pool->reserve(QStringLiteral("pool"), at(12), at(10))); }),
              PoolFailure::invalid);
    EXPECT_EQ(failureOf([&] { runTask(anna.pool->reserve(QStringLiteral("a/b"), at(10), at(12))); }),
              PoolFailure::invalid);
}

TEST_F(PoolFunctionsTest, the_booker_or_the_management_cancels)
{
    const QString id = runTask(anna.pool->reserve(QStringLiteral("pool"), at(10), at(12)));
    EXPECT_EQ(failureOf([&] { runTask(ben.pool->cancel(id)); }), PoolFailure::denied);
    EXPECT_EQ(failureOf([&] { runTask(fremd.pool->cancel(id)); }), PoolFailure::notPool);
    runTask(chef.pool->cancel(id));
    const docdb::DocSnapshot stored = db->get(QStringLiteral("tenants/t1/vehicle_reservations/") + id);
    EXPECT_EQ(stored.data.value(u"status").toText(), QStringLiteral("cancelled"));
    EXPECT_EQ(stored.data.value(u"cancelledBy").toText(), chef.uid);
    runTask(anna.pool->cancel(id));
    // The span is free again.
    EXPECT_FALSE(runTask(ben.pool->reserve(QStringLiteral("pool"), at(10), at(12))).isEmpty());
    EXPECT_TRUE(runTask(anna.pool->overview(at(8), at(9))).first().booked.isEmpty());
}

TEST_F(PoolFunctionsTest, a_locked_account_books_nothing)
{
    db->set(QStringLiteral("users/") + anna.uid, VeylMap{{"isAccessLocked", true}}, true);
    EXPECT_EQ(failureOf([&] { runTask(anna.pool->overview(at(8), at(18))); }), PoolFailure::denied);
}

} // namespace
