// The start page's readers over the in-memory store: paths, filters, order
// and what they skip.
#include "home/start_cards/readers/home_readers.h"

#include "store/memory_store.h"

#include "run_task.h"

#include <gtest/gtest.h>

namespace veyl::start_cards::readers {
namespace {

VeylSession session(const char* tenant = "t1", const char* user = "u1")
{
    return VeylSession(TenantId(QString::fromLatin1(tenant)), UserId(QString::fromLatin1(user)),
                       {VeylRole::driver});
}

VeylMap day(const char* status, const char* start = nullptr)
{
    VeylMap map{{QStringLiteral("dayStatus"), status}};
    if (start)
        map.insert(QStringLiteral("shifts"),
                   VeylList{VeylMap{{QStringLiteral("scheduleStartTime"), start}}});
    return map;
}

template <typename T>
QList<T> firstDelivery(const VeylStream<QList<T>>& stream)
{
    std::optional<QList<T>> delivered;
    VeylSubscription subscription = stream.listen([&](const QList<T>& value) {
        if (!delivered)
            delivered = value;
    });
    EXPECT_TRUE(testing::waitUntil([&] { return delivered.has_value(); }));
    return delivered.value_or(QList<T>{});
}

QStringList idsOf(const QList<VeylRecord>& records)
{
    QStringList ids;
    for (const VeylRecord& record : records)
        ids.append(record.id);
    return ids;
}

TEST(HomeReadersStoreTest, roster_days_of_a_range_skip_unreadable_documents)
{
    MemoryStore store;
    store.seedAll(QStringLiteral("users/u1/dailyEntries"),
                  {{QStringLiteral("20260104"), day("none", "2026-01-04T06:00:00.000")},
                   {QStringLiteral("20260105"), day("urlaub")},
                   {QStringLiteral("20260106"),
                    VeylMap{{QStringLiteral("shifts"), VeylList{VeylValue("kein Dienst")}}}},
                   {QStringLiteral("20260107"), day("none", "2026-01-07T22:00:00.000")},
                   {QStringLiteral("20260108"), day("frei")}});
    store.seedAll(QStringLiteral("users/u2/dailyEntries"), {{QStringLiteral("20260105"), day("krank")}});
    const FixedSession sessions(session());
    DienstplanDaten roster(&store, &sessions);

    const RosterDays days = testing::runTask(roster.ladeZeitraum(QDate(2026, 1, 5), QDate(2026, 1, 8)));
    EXPECT_EQ(days.keys(), QList<QDate>({QDate(2026, 1, 5), QDate(2026, 1, 7)}));
    EXPECT_EQ(days.value(QDate(2026, 1, 5)).dayStatus, roster::RosterDayStatus::vacation);
    EXPECT_EQ(days.value(QDate(2026, 1, 7)).shifts.first().scheduleStartTime, DateTime::local(2026, 1, 7, 22));

    EXPECT_EQ(testing::runTask(roster.ladeMonat(2026, 1)).size(), 4);
    EXPECT_TRUE(testing::runTask(roster.ladeZeitraum(QDate(2026, 1, 8), QDate(2026, 1, 8))).isEmpty());

    const FixedSession nobody(std::nullopt);
    DienstplanDaten signedOut(&store, &nobody);
    EXPECT_TRUE(testing::runTask(signedOut.ladeMonat(2026, 1)).isEmpty());
}

// The reader goes through the roster day repository: a day stored under the
// user but stamped with another tenant is not the user's.
TEST(HomeReadersStoreTest, roster_days_of_another_tenant_are_left_out)
{
    MemoryStore store;
    VeylMap foreign = day("krank");
    foreign.insert(QStringLiteral("tenantId"), "t2");
    VeylMap own = day("urlaub");
    own.insert(QStringLiteral("tenantId"), "t1");
    store.seedAll(QStringLiteral("users/u1/dailyEntries"),
                  {{QStringLiteral("20260105"), foreign}, {QStringLiteral("20260106"), own}});
    const FixedSession sessions(session());
    DienstplanDaten roster(&store, &sessions);
    const RosterDays days = testing::runTask(roster.ladeMonat(2026, 1));
    EXPECT_EQ(days.keys(), QList<QDate>({QDate(2026, 1, 6)}));
}

TEST(HomeReadersStoreTest, chats_of_the_user_newest_first)
{
    MemoryStore store;
    const auto chat = [](const char* tenant, QStringList participants, std::optional<DateTime> last) {
        VeylMap map{{QStringLiteral("tenantId"), tenant}};
        VeylList members;
        for (const QString& id : participants)
            members.push_back(id);
        map.insert(QStringLiteral("participants"), members);
        if (last)
            map.insert(QStringLiteral("lastMessageTime"), *last);
        return map;
    };
    store.seedAll(QStringLiteral("chats"),
                  {{QStringLiteral("older"), chat("t1", {"u1", "u2"}, DateTime::local(2026, 1, 5, 8))},
                   {QStringLiteral("undated"), chat("t1", {"u1"}, std::nullopt)},
                   {QStringLiteral("newer"), chat("t1", {"u3", "u1"}, DateTime::local(2026, 1, 7, 8))},
                   {QStringLiteral("notMine"), chat("t1", {"u2", "u3"}, DateTime::local(2026, 1, 8, 8))},
                   {QStringLiteral("otherTenant"), chat("t2", {"u1"}, DateTime::local(2026, 1, 8, 8))}});
    const FixedSession sessions(session());
    StoreChatListReader chats(&store, &sessions);
    EXPECT_EQ(chats.ownId(), QStringLiteral("u1"));
    EXPECT_EQ(idsOf(firstDelivery(chats.watchMine())), QStringList({"newer", "older", "undated"}));
}

TEST(HomeReadersStoreTest, my_vehicles_are_the_active_ones_i_drive)
{
    MemoryStore store;
    const auto vehicle = [](const char* tenant, const char* driver, bool active) {
        return VeylMap{{QStringLiteral("tenantId"), tenant},
                       {QStringLiteral("currentDriverId"), driver},
                       {QStringLiteral("isActive"), active},
                       {QStringLiteral("currentMileage"), 1000}};
    };
    store.seedAll(QStringLiteral("vehicles"), {{QStringLiteral("mine"), vehicle("t1", "u1", true)},
                                               {QStringLiteral("retired"), vehicle("t1", "u1", false)},
                                               {QStringLiteral("colleague"), vehicle("t1", "u2", true)},
                                               {QStringLiteral("foreign"), vehicle("t2", "u1", true)}});
    const FixedSession sessions(session());
    MyVehicleRepository vehicles(&store, &sessions);
    EXPECT_EQ(idsOf(firstDelivery(vehicles.watchMine())), QStringList({"mine"}));

    const HomeReaders readers = HomeReaders::overStore(&store, &sessions);
    EXPECT_TRUE(readers.isSignedIn());
    const FixedSession nobody(std::nullopt);
    EXPECT_FALSE(HomeReaders::overStore(&store, &nobody).isSignedIn());
    EXPECT_TRUE(firstDelivery(MyVehicleRepository(&store, &nobody).watchMine()).isEmpty());
}

} // namespace
} // namespace veyl::start_cards::readers
