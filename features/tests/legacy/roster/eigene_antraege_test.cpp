#include "legacy/roster/eigene_antraege.h"

#include "legacy/compat/legacy_di.h"

#include "document/veyl_document.h"
#include "identity/identity.h"
#include "time_off/time_off_request_repository.h"
#include "store/veyl_store.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"
#include "store_suite.h"

#include <gtest/gtest.h>

namespace veyl::legacy::roster {
namespace eigene_antraege_test {

using testing::runTask;
using testing::sessionOf;
using time_off::TimeOffKind;
using time_off::TimeOffRequest;

const QString kPath = QStringLiteral("time_off_requests");

class EigeneAntraegeTest : public ::testing::TestWithParam<testing::StoreKind> {
protected:
    void SetUp() override { stores = GetParam().make(); }

    void seed(const QString& id, const char* user, const char* status, const DateTime& start,
              std::optional<DateTime> created, const char* tenant = "t1")
    {
        VeylMap map{{"tenantId", tenant}, {"userId", user},     {"userName", user}, {"type", "urlaub"},
                    {"startDate", start}, {"endDate", start}, {"status", status}};
        if (created)
            map.insert(QStringLiteral("createdAt"), *created);
        stores->seed(kPath, id, map);
    }
    bool stored(const char* id) { return stores->peek(kPath, QString::fromLatin1(id)).has_value(); }

    std::unique_ptr<testing::StoreUnderTest> stores;
    const FixedSession anna{sessionOf("t1", "anna", {VeylRole::kastelor})};
};

TEST_P(EigeneAntraegeTest, a_submitted_request_is_pending_under_the_users_name)
{
    int changes = 0;
    EigeneAntraege antraege(DienstplanDaten(&stores->store(), &anna), [] { return QStringLiteral("  Anna Berg "); },
                            [&] { ++changes; });
    runTask(antraege.submitTimeOffRequest(TimeOffKind::wishOff, DateTime::local(2025, 3, 7, 15, 30),
                                          DateTime::local(2025, 3, 7, 8)));
    EXPECT_EQ(changes, 1);
    const QList<VeylDocument> all = stores->peekAll(kPath);
    ASSERT_EQ(all.size(), 1);
    const VeylMap& data = all.first().data();
    EXPECT_EQ(data.value(u"userId").toText(), QStringLiteral("anna"));
    EXPECT_EQ(data.value(u"userName").toText(), QStringLiteral("Anna Berg"));
    EXPECT_EQ(data.value(u"type").toText(), QStringLiteral("wunschfrei"));
    EXPECT_EQ(data.value(u"status").toText(), QStringLiteral("pending"));
    EXPECT_EQ(data.value(u"startDate").toTimestamp(), data.value(u"endDate").toTimestamp());
    EXPECT_TRUE(data.value(u"createdAt").toTimestamp());
}

TEST_P(EigeneAntraegeTest, an_end_before_the_start_is_refused_and_nothing_is_stored)
{
    int changes = 0;
    EigeneAntraege antraege(DienstplanDaten(&stores->store(), &anna), {}, [&] { ++changes; });
    try {
        runTask(antraege.submitTimeOffRequest(TimeOffKind::vacation, DateTime::local(2025, 3, 7),
                                              DateTime::local(2025, 3, 6)));
        FAIL() << "stored";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Ende vor Beginn"));
        EXPECT_EQ(e.name(), QStringLiteral("end"));
    }
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(stores->peekAll(kPath).isEmpty());
}

TEST_P(EigeneAntraegeTest, without_sign_in_a_request_fails_and_nothing_is_stored)
{
    const FixedSession nobody{std::nullopt};
    compat::LegacyDi::clear();
    for (const DienstplanDaten& daten : {DienstplanDaten(&stores->store(), &nobody), DienstplanDaten()}) {
        EigeneAntraege antraege(daten, {});
        try {
            runTask(antraege.submitTimeOffRequest(TimeOffKind::sick, DateTime::local(2025, 3, 7),
                                                  DateTime::local(2025, 3, 7)));
            FAIL() << "reported as stored";
        } catch (const StateError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Fehler: Nutzer nicht angemeldet."));
        }
        EXPECT_FALSE(runTask(antraege.zieheAntragZurueck(QStringLiteral("x"))));
        testing::StreamProbe<QList<TimeOffRequest>> probe(antraege.meineAntraege());
        ASSERT_EQ(probe.values.size(), 1u);
        EXPECT_TRUE(probe.values.front().isEmpty());
    }
    EXPECT_TRUE(stores->peekAll(kPath).isEmpty());
}

TEST_P(EigeneAntraegeTest, the_list_holds_the_twenty_newest_own_requests)
{
    for (int i = 1; i <= 25; ++i)
        seed(QStringLiteral("r%1").arg(i, 2, 10, QLatin1Char('0')), "anna", "pending", DateTime::local(2025, 1, i),
             i == 24 ? std::nullopt : std::optional(DateTime::local(2025, 1, i, 12)));
    seed(QStringLiteral("colleague"), "ben", "pending", DateTime::local(2025, 2, 1), DateTime::local(2025, 2, 1));
    seed(QStringLiteral("foreign"), "anna", "pending", DateTime::local(2025, 2, 1), DateTime::local(2025, 2, 1), "t2");
    EigeneAntraege antraege(DienstplanDaten(&stores->store(), &anna), {});
    testing::StreamProbe<QList<TimeOffRequest>> probe(antraege.meineAntraege());
    ASSERT_TRUE(probe.waitForValues(1));
    const QList<TimeOffRequest>& list = probe.values.back();
    ASSERT_EQ(list.size(), 20);
    EXPECT_EQ(list.first().id, QStringLiteral("r25"));
    // Without a creation time the request sorts by its first day.
    EXPECT_EQ(list[1].id, QStringLiteral("r24"));
    EXPECT_EQ(list.last().id, QStringLiteral("r06"));
}

TEST_P(EigeneAntraegeTest, withdrawing_deletes_only_an_own_pending_request)
{
    seed(QStringLiteral("open"), "anna", "pending", DateTime::local(2025, 3, 7), DateTime::local(2025, 3, 1));
    seed(QStringLiteral("decided"), "anna", "approved", DateTime::local(2025, 3, 8), DateTime::local(2025, 3, 1));
    seed(QStringLiteral("colleague"), "ben", "pending", DateTime::local(2025, 3, 9), DateTime::local(2025, 3, 1));
    seed(QStringLiteral("foreign"), "anna", "pending", DateTime::local(2025, 3, 9), DateTime::local(2025, 3, 1), "t2");
    EigeneAntraege antraege(DienstplanDaten(&stores->store(), &anna), {});

    EXPECT_FALSE(runTask(antraege.zieheAntragZurueck(QStringLiteral("colleague"))));
    EXPECT_FALSE(runTask(antraege.zieheAntragZurueck(QStringLiteral("foreign"))));
    EXPECT_FALSE(runTask(antraege.zieheAntragZurueck(QStringLiteral("missing"))));
    try {
        runTask(antraege.zieheAntragZurueck(QStringLiteral("decided")));
        FAIL() << "withdrew a decided request";
    } catch (const time_off::TimeOffAlreadyDecided& e) {
        EXPECT_EQ(e.requestId(), QStringLiteral("decided"));
    }
    EXPECT_TRUE(runTask(antraege.zieheAntragZurueck(QStringLiteral("open"))));
    EXPECT_FALSE(stored("open"));
    EXPECT_TRUE(stored("decided"));
    EXPECT_TRUE(stored("colleague"));
    EXPECT_TRUE(stored("foreign"));
}

INSTANTIATE_TEST_SUITE_P(Stores, EigeneAntraegeTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace eigene_antraege_test
} // namespace veyl::legacy::roster
