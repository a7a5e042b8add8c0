#include "damage/wtu_protocols.h"

#include "collection/veyl_collections.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace veyl::wtu_protocols_test {
namespace {

using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;

const QString kPath = QStringLiteral("tenants/t1/wtu_protokolle/u1/eintraege");

damage::WtuProtocolEntry read(const VeylMap& data)
{
    return wtuProtocolCodec().read(VeylDocument(kPath, QStringLiteral("e1"), data));
}

TEST(WtuProtocolCodecTest, status_and_form_data_read_leniently)
{
    EXPECT_EQ(read({}).status, damage::WtuProtocolStatus::done);
    EXPECT_EQ(read({{"status", "fertig"}}).status, damage::WtuProtocolStatus::done);
    EXPECT_EQ(read({{"status", "entwurf"}}).status, damage::WtuProtocolStatus::draft);
    EXPECT_TRUE(read({{"data", VeylList{1, 2}}}).data.isEmpty());
    const damage::WtuProtocolEntry entry = read({{"data", VeylMap{{"feld", "x"}}}, {"zugnummer", " 4711 "}});
    EXPECT_EQ(entry.data.value(u"feld"), VeylValue("x"));
    EXPECT_EQ(entry.trainNumber, QStringLiteral("4711"));
    EXPECT_EQ(entry.evuName, QString());
    EXPECT_FALSE(entry.createdAt);
}

TEST(WtuProtocolCodecTest, every_write_stamps_the_server_time)
{
    damage::WtuProtocolEntry entry;
    entry.status = damage::WtuProtocolStatus::draft;
    const VeylMap map = wtuProtocolCodec().write(entry);
    EXPECT_TRUE(map.value(u"erstelltAm").isServerTime());
    EXPECT_EQ(map.value(u"status"), VeylValue("entwurf"));
    EXPECT_FALSE(map.contains(u"userId"));
}

class WtuProtocolRepositoryTest : public ::testing::TestWithParam<StoreKind> {
protected:
    // count entries saved a minute apart from 2026-01-01; the first one
    // without a readable time when withUndated.
    void seedHistory(int count, bool withUndated)
    {
        for (int i = 0; i < count; ++i) {
            VeylMap data{{"zugnummer", QString::number(i)}, {"userId", "u1"}};
            if (!(withUndated && i == 0))
                data.insert(QStringLiteral("erstelltAm"), DateTime::local(2026, 1, 1).add(std::chrono::minutes(i)));
            under->seed(kPath, QStringLiteral("e%1").arg(i, 2, 10, QLatin1Char('0')), data);
        }
    }

    std::unique_ptr<StoreUnderTest> under = GetParam().make();
    FixedSession sessions{sessionOf("t1", "u1", {VeylRole::kastelor})};
    WtuProtocolRepository history{&under->store(), &sessions};
};

TEST_P(WtuProtocolRepositoryTest, the_51st_save_removes_the_oldest_and_an_undated_entry_goes_first)
{
    seedHistory(50, true);
    damage::WtuProtocolEntry entry;
    entry.trainNumber = QStringLiteral("neu");
    const QString id = runTask(history.record(entry));
    const QList<VeylDocument> kept = under->peekAll(kPath);
    EXPECT_EQ(kept.size(), 50);
    EXPECT_FALSE(under->peek(kPath, QStringLiteral("e00"))) << "the entry without a time went first";
    EXPECT_TRUE(under->peek(kPath, QStringLiteral("e01")));
    const VeylMap stored = under->peek(kPath, id)->data();
    EXPECT_EQ(stored.value(u"userId"), VeylValue("u1"));
    EXPECT_EQ(runTask(history.newestFirst(3)).first().id, id);

    runTask(history.record(entry));
    EXPECT_EQ(under->peekAll(kPath).size(), 50);
    EXPECT_FALSE(under->peek(kPath, QStringLiteral("e01"))) << "then the oldest dated one";
}

TEST_P(WtuProtocolRepositoryTest, a_save_within_50_removes_nothing)
{
    seedHistory(49, false);
    runTask(history.record(damage::WtuProtocolEntry{}));
    EXPECT_EQ(under->peekAll(kPath).size(), 50);
}

TEST_P(WtuProtocolRepositoryTest, saving_an_entry_again_moves_it_to_the_top_of_the_live_list)
{
    seedHistory(3, false);
    QList<QStringList> emitted;
    VeylSubscription subscription = history.watchNewestFirst().listen([&](const QList<damage::WtuProtocolEntry>& list) {
        QStringList ids;
        for (const damage::WtuProtocolEntry& entry : list)
            ids.append(entry.id);
        emitted.append(ids);
    });
    ASSERT_TRUE(testing::waitUntil([&] { return !emitted.isEmpty(); }));
    EXPECT_EQ(emitted.last(), (QStringList{"e02", "e01", "e00"}));
    damage::WtuProtocolEntry again = runTask(history.byId(QStringLiteral("e00"))).value();
    runTask(history.record(again));
    ASSERT_TRUE(testing::waitUntil([&] { return emitted.last().first() == QStringLiteral("e00"); }));
    EXPECT_EQ(emitted.last(), (QStringList{"e00", "e02", "e01"}));
}

TEST_P(WtuProtocolRepositoryTest, each_user_sees_only_his_own_history)
{
    under->seed(QStringLiteral("tenants/t1/wtu_protokolle/u2/eintraege"), QStringLiteral("x"), {{"zugnummer", "1"}});
    seedHistory(1, false);
    const QList<damage::WtuProtocolEntry> listed = runTask(history.newestFirst(50));
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().id, QStringLiteral("e00"));
}

INSTANTIATE_TEST_SUITE_P(Stores, WtuProtocolRepositoryTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace
} // namespace veyl::wtu_protocols_test
