#include "dispatch/planner_data.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "errors/errors.h"
#include "identity/identity.h"
#include "personnel_file/train_driver.h"
#include "rail/train.h"
#include "store/veyl_store.h"

#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::dispatch;
using veyl::testing::isError;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::StreamProbe;
using veyl::testing::waitUntil;

namespace planner_data_test {
namespace {

QStringList keysOf(const QList<PlannerDay>& days)
{
    QStringList keys;
    for (const PlannerDay& day : days)
        keys.append(day.userId + u'/' + day.day.id());
    return keys;
}

template <typename F>
QString stateErrorOf(F call)
{
    try {
        call();
    } catch (const StateError& error) {
        return error.message();
    }
    return QString();
}

class PlannerDataTest : public veyl::testing::StoreSuite {
protected:
    void SetUp() override
    {
        for (const char* user : {"u1", "u2", "disp", "lead"})
            seed(QStringLiteral("users"), QString::fromLatin1(user), {{QStringLiteral("tenantId"), "t1"}});
        for (const char* key : {"20260228", "20260301", "20260315", "20260331", "20260401"})
            seedDay("u1", key);
        seedDay("u2", "20260310");
    }

    void seedDay(const char* user, const char* key)
    {
        seed(QStringLiteral("users/%1/dailyEntries").arg(QString::fromLatin1(user)), QString::fromLatin1(key),
             {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("date"), key}});
    }

    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    FixedSession nobody{std::nullopt};
    PlannerData data{&store(), &dispatcher};
};

TEST_P(PlannerDataTest, march_includes_its_last_day)
{
    const auto days = runTask(data.tage(QStringLiteral("u1"), DateTime::local(2026, 3, 1, 12), DateTime::local(2026, 3, 31)));
    QStringList keys;
    for (const auto& [key, document] : days)
        keys.append(key);
    EXPECT_EQ(keys, (QStringList{"20260301", "20260315", "20260331"}));
}

TEST_P(PlannerDataTest, acknowledges_valid_existing_days_only)
{
    EXPECT_EQ(runTask(data.quittieren(QStringLiteral("u1"), {"20260301", "2026-03-15", "20260302"}, true)), 1);
    EXPECT_TRUE(peek(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20260301"))->data().value(u"isAcknowledged").isTrue());
    EXPECT_FALSE(peek(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20260315"))->data().contains(u"isAcknowledged"));

    FixedSession nobody{std::nullopt};
    PlannerData signedOut(&store(), &nobody);
    EXPECT_EQ(runTask(signedOut.quittieren(QStringLiteral("u1"), {"2026-03-15"}, true)), 0);
    EXPECT_THROW(runTask(signedOut.quittieren(QStringLiteral("u1"), {"20260315"}, true)), StateError);
}

TEST_P(PlannerDataTest, all_drivers_days_follow_each_employee_once_within_the_range)
{
    StreamProbe<QList<PlannerDay>> probe(data.tageAllerLaufend(
        {QStringLiteral("u1"), QStringLiteral(" "), QStringLiteral("u1"), QStringLiteral("u2")},
        DateTime::local(2026, 3, 1, 18), DateTime::local(2026, 3, 31, 6)));
    ASSERT_TRUE(waitUntil([&] { return !probe.values.empty() && probe.values.back().size() == 4; }));
    QStringList keys = keysOf(probe.values.back());
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"u1/20260301", "u1/20260315", "u1/20260331", "u2/20260310"}));
    EXPECT_TRUE(probe.errors.empty());

    // A change of one day arrives with the latest days of both employees.
    const std::size_t before = probe.values.size();
    EXPECT_EQ(runTask(data.quittieren(QStringLiteral("u2"), {"20260310"}, true)), 1);
    ASSERT_TRUE(probe.waitForValues(before + 1));
    const QList<PlannerDay> latest = probe.values.back();
    ASSERT_EQ(latest.size(), 4);
    for (const PlannerDay& day : latest)
        EXPECT_EQ(day.day.data().value(u"isAcknowledged").isTrue(), day.userId == QStringLiteral("u2"));

    // Cancelling ends every employee's reading.
    probe.cancel();
    const std::size_t cancelledAt = probe.values.size();
    EXPECT_EQ(runTask(data.quittieren(QStringLiteral("u1"), {"20260315"}, true)), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(probe.values.size(), cancelledAt);
}

TEST_P(PlannerDataTest, all_drivers_days_without_ids_and_without_session)
{
    StreamProbe<QList<PlannerDay>> none(data.tageAllerLaufend({QStringLiteral(" "), QString()},
                                                              DateTime::local(2026, 3, 1), DateTime::local(2026, 3, 31)));
    ASSERT_EQ(none.values.size(), 1u);
    EXPECT_TRUE(none.values.front().isEmpty());

    // Before anyone listens nothing is checked; the listener gets the error.
    PlannerData signedOut(&store(), &nobody);
    const VeylStream<QList<PlannerDay>> stream =
        signedOut.tageLaufend(QStringLiteral("u1"), DateTime::local(2026, 3, 1), DateTime::local(2026, 3, 31));
    StreamProbe<QList<PlannerDay>> refused(stream);
    ASSERT_TRUE(refused.waitForError());
    EXPECT_TRUE(isError<StateError>(refused.errors.front()));
    EXPECT_TRUE(refused.values.empty());

    // Someone outside the office may not read other people's days; the
    // refusal arrives as the stream's error.
    FixedSession driver{sessionOf("t1", "u2", {VeylRole::driver})};
    PlannerData notOffice(&store(), &driver);
    StreamProbe<QList<PlannerDay>> denied(
        notOffice.tageAllerLaufend({QStringLiteral("u1")}, DateTime::local(2026, 3, 1), DateTime::local(2026, 3, 31)));
    ASSERT_TRUE(denied.waitForError());
    EXPECT_TRUE(denied.values.empty());
}

TEST_P(PlannerDataTest, one_day_once_and_live)
{
    const std::optional<VeylDocument> day = runTask(data.tag(QStringLiteral("u1"), DateTime::local(2026, 3, 15, 22)));
    ASSERT_TRUE(day);
    EXPECT_EQ(day->id(), QStringLiteral("20260315"));
    EXPECT_FALSE(runTask(data.tag(QStringLiteral("u1"), DateTime::local(2026, 3, 16))));

    StreamProbe<std::optional<VeylDocument>> live(data.tagLaufend(QStringLiteral("u1"), DateTime::local(2026, 3, 15)));
    ASSERT_TRUE(live.waitForValues(1));
    ASSERT_TRUE(live.values.front());
    EXPECT_EQ(runTask(data.quittieren(QStringLiteral("u1"), {"20260315"}, true)), 1);
    ASSERT_TRUE(waitUntil([&] {
        return live.values.back() && live.values.back()->data().value(u"isAcknowledged").isTrue();
    }));
}

TEST_P(PlannerDataTest, month_locks)
{
    StreamProbe<std::optional<VeylDocument>> lock(data.sperreLaufend(QStringLiteral("u1"), QStringLiteral("202603")));
    ASSERT_TRUE(lock.waitForValues(1));
    EXPECT_FALSE(lock.values.back());
    runTask(data.sperren(QStringLiteral("u1"), QStringLiteral("202603")));
    ASSERT_TRUE(waitUntil([&] { return lock.values.back() && lock.values.back()->data().value(u"gesperrt").isTrue(); }));
    EXPECT_EQ(lock.values.back()->id(), QStringLiteral("202603"));
    runTask(data.entsperren(QStringLiteral("u1"), QStringLiteral("202603")));
    EXPECT_FALSE(fieldsOf(QStringLiteral("users/u1/dienstplan_sperren"), QStringLiteral("202603")).value(u"gesperrt").isTrue());

    EXPECT_THROW(runTask(data.sperren(QStringLiteral("u1"), QStringLiteral("2026-03"))), ArgumentError);
    FixedSession driver{sessionOf("t1", "u2", {VeylRole::driver})};
    PlannerData notOffice(&store(), &driver);
    EXPECT_THROW(runTask(notOffice.sperren(QStringLiteral("u1"), QStringLiteral("202603"))), VeylWriteDenied);
    EXPECT_FALSE(fieldsOf(QStringLiteral("users/u1/dienstplan_sperren"), QStringLiteral("202603")).value(u"gesperrt").isTrue());
}

TEST_P(PlannerDataTest, accounts_and_the_empty_account_id)
{
    EXPECT_EQ(runTask(data.konten()).size(), 4);
    EXPECT_EQ(runTask(data.konto(QStringLiteral("u2")))->id(), QStringLiteral("u2"));
    EXPECT_FALSE(runTask(data.konto(QStringLiteral("gone"))));

    PlannerData noStore(nullptr, &nobody);
    EXPECT_FALSE(runTask(noStore.konto(QString())));
    EXPECT_EQ(stateErrorOf([&] { runTask(noStore.konto(QStringLiteral("u2"))); }), QStringLiteral("Kein Speicher eingetragen."));
    PlannerData signedOut(&store(), &nobody);
    EXPECT_EQ(stateErrorOf([&] { signedOut.kontenLaufend(); }), QStringLiteral("Fehler: Nutzer nicht angemeldet."));
    EXPECT_EQ(stateErrorOf([&] { signedOut.tagLaufend(QStringLiteral("u1"), DateTime::local(2026, 3, 1)); }),
              QStringLiteral("Fehler: Nutzer nicht angemeldet."));
}

TEST_P(PlannerDataTest, unreadable_records_are_counted_never_hide_the_others)
{
    seed(QStringLiteral("train_drivers"), QStringLiteral("d1"),
         {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("firstName"), "Anna"}, {QStringLiteral("firebaseUserId"), "u1"}});
    seed(QStringLiteral("train_drivers"), QStringLiteral("d2"), {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("firstName"), "Ben"}});
    seed(QStringLiteral("train_drivers"), QStringLiteral("bad"),
         {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("vehicleSeries"), "185"}});
    const PlannerRecords<personnel_file::TrainDriver> drivers = runTask(data.tf());
    ASSERT_EQ(drivers.records.size(), 2);
    EXPECT_EQ(drivers.unreadable, 1);

    seed(QStringLiteral("locomotives"), QStringLiteral("185204"),
         {{QStringLiteral("Loknummer"), "185 204-1"}, {QStringLiteral("Baureihennummer"), "185"}});
    seed(QStringLiteral("locomotives"), QStringLiteral("leer"), {{QStringLiteral("Loknummer"), ""}});
    const PlannerRecords<rail::LocomotiveRecord> locos = runTask(data.lokomotiven());
    ASSERT_EQ(locos.records.size(), 1);
    EXPECT_EQ(locos.records.front().series, QStringLiteral("185"));
    EXPECT_EQ(locos.unreadable, 1);

    StreamProbe<PlannerRecords<personnel_file::TrainDriver>> live(data.tfLaufend());
    ASSERT_TRUE(live.waitForValues(1));
    EXPECT_EQ(live.values.back().records.size(), 2);
    EXPECT_EQ(live.values.back().unreadable, 1);
    runTask(store().write(collections::trainDrivers, QStringLiteral("d3"),
                          VeylMap{{QStringLiteral("firstName"), "Cleo"}}, dispatcher.requireSession()));
    ASSERT_TRUE(waitUntil([&] { return live.values.back().records.size() == 3; }));
    EXPECT_EQ(live.values.back().unreadable, 1);

    StreamProbe<PlannerRecords<rail::LocomotiveRecord>> liveLocos(data.lokomotivenLaufend());
    ASSERT_TRUE(liveLocos.waitForValues(1));
    EXPECT_EQ(liveLocos.values.back().records.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, PlannerDataTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace planner_data_test
