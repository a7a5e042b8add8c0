#include "legacy/compat/legacy_di.h"
#include "legacy/personal_kern/daily_data_service.h"
#include "legacy/personal_kern/personalakte_zugang.h"

#include "json/veyl_json.h"
#include "store/veyl_store.h"

#include "run_task.h"
#include "store_suite.h"
#include "session_of.h"
#include "tenant_test_store.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace veyl::personal_kern {
namespace {

using compat::LegacyDi;
using day_document::DayData;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

QStringList& logged()
{
    static QStringList lines;
    return lines;
}

void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    logged().append(message);
}

VeylMap jsonMap(const char* text)
{
    return VeylJson::parseObject(QString::fromUtf8(text).replace(u'\'', u'"'));
}

class DailyDataServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<VeylStore>(&store);
        LegacyDi::registerSingleton<VeylSessionSource>(&own);
        for (const char* user : {"u1", "emp"})
            store.seedAll(QStringLiteral("users"), {{QString::fromLatin1(user), {{QStringLiteral("tenantId"), "t1"}}}});
        logged().clear();
    }
    void TearDown() override { LegacyDi::clear(); }

    veyl::testing::TenantTestStore store;
    FixedSession own{sessionOf("t1", "u1", {VeylRole::driver})};
    const DailyDataService service{};
};

// The same service over each store implementation (the embedded database
// store included).
class DailyDataServiceStoresTest : public veyl::testing::StoreSuite {
protected:
    DailyDataServiceStoresTest()
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<VeylStore>(&store());
        LegacyDi::registerSingleton<VeylSessionSource>(&own);
        for (const char* user : {"u1", "emp"})
            seed(QStringLiteral("users"), QString::fromLatin1(user), {{QStringLiteral("tenantId"), "t1"}});
        logged().clear();
    }
    ~DailyDataServiceStoresTest() override { LegacyDi::clear(); }

    void seedDays(const QString& user, const QList<std::pair<QString, VeylMap>>& days)
    {
        for (const auto& [id, data] : days)
            seed(QStringLiteral("users/") + user + QStringLiteral("/dailyEntries"), id, data);
    }
    static QList<DateTime> datesOf(DailyDataService::Month& month)
    {
        QList<DateTime> dates;
        for (auto& [date, day] : month) {
            dates.append(date);
            day.disposeControllers();
        }
        return dates;
    }

    FixedSession own{sessionOf("t1", "u1", {VeylRole::driver})};
    FixedSession office{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    const DailyDataService service{};
};

TEST_F(DailyDataServiceTest, an_empty_id_reads_nothing)
{
    const int before = store.reads + store.fetches;
    EXPECT_TRUE(runTask(service.loadMonthDataForSpecificUser(QString(), 2025, 3)).empty());
    EXPECT_EQ(store.reads + store.fetches, before);
}

TEST_P(DailyDataServiceStoresTest, month_reads_open_only_the_own_file)
{
    EXPECT_THROW(runTask(service.loadMonthDataForSpecificUser(QStringLiteral("emp"), 2025, 3)), NurEigeneAkte);
    EXPECT_THROW(runTask(service.gatherUserAttachments(QStringLiteral("emp"), 2025, 3)), NurEigeneAkte);
}

TEST_F(DailyDataServiceTest, a_failing_month_is_logged_and_empty_or_passed_on_with_warnen)
{
    store.failReads = true;
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    DailyDataService::Month month = runTask(service.loadMonthDataForSpecificUser(QStringLiteral("u1"), 2025, 3));
    qInstallMessageHandler(previous);
    EXPECT_TRUE(month.empty());
    ASSERT_EQ(logged().size(), 1);
    EXPECT_TRUE(logged()[0].startsWith(QStringLiteral("Personalakte: Monat 2025-3 nicht lesbar: "))) << logged()[0].toStdString();
    QStringList warnings;
    EXPECT_THROW(runTask(service.loadMonthDataForSpecificUser(QStringLiteral("u1"), 2025, 3,
                                                              [&](const QString& w) { warnings.append(w); })),
                 StateError);
}

TEST_P(DailyDataServiceStoresTest, an_unreadable_day_is_skipped_and_named)
{
    seedDays(QStringLiteral("u1"), {{QStringLiteral("2025030"), jsonMap("{'remarks': 'kurz'}")},
                                    {QStringLiteral("20250305"), jsonMap("{'remarks': 'ok'}")},
                                    {QStringLiteral("20250306"), jsonMap("{'remarks': 5}")}});
    QStringList warnings;
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    DailyDataService::Month month = runTask(service.loadMonthDataForSpecificUser(
        QStringLiteral("u1"), 2025, 3, [&](const QString& w) { warnings.append(w); }));
    qInstallMessageHandler(previous);
    ASSERT_EQ(month.size(), 1u);
    EXPECT_EQ(month[0].first, DateTime::local(2025, 3, 5));
    EXPECT_EQ(warnings, (QStringList{"Tagesdaten 2025030 konnten nicht gelesen werden.",
                                     "Tagesdaten 20250306 konnten nicht gelesen werden."}));
    EXPECT_EQ(logged().size(), 2);
    datesOf(month);
}

TEST_P(DailyDataServiceStoresTest, attachments_of_the_day_or_any_shift_in_date_order)
{
    seedDays(QStringLiteral("u1"),
             {{QStringLiteral("20250320"),
               jsonMap("{'shifts': [{}, {'attachments': [{'url': 'u', 'fileName': 'a.pdf', 'uploadedAt': '2025-03-20T10:00:00.000'}]}]}")},
              {QStringLiteral("20250310"), jsonMap("{'attachments': [{'url': 'v', 'fileName': 'b.pdf', 'uploadedAt': '2025-03-10T10:00:00.000'}]}")},
              {QStringLiteral("20250312"), jsonMap("{'attachments': [], 'shifts': [{'attachments': []}]}")}});
    DailyDataService::Month days = runTask(service.gatherUserAttachments(QStringLiteral("u1"), 2025, 3));
    EXPECT_EQ(datesOf(days), (QList<DateTime>{DateTime::local(2025, 3, 10), DateTime::local(2025, 3, 20)}));
}

TEST_P(DailyDataServiceStoresTest, day_access_is_the_offices_and_never_another_tenants)
{
    try {
        runTask(service.loadDayDataForSpecificUser(QStringLiteral("emp"), DateTime::local(2025, 3, 5)));
        FAIL() << "a driver may not open another file";
    } catch (const StateError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Fremde Akten oeffnet nur die Verwaltung. Vorhanden: ")));
    }
    LegacyDi::registerSingleton<VeylSessionSource>(&office);
    seedDays(QStringLiteral("emp"), {{QStringLiteral("20250305"), jsonMap("{'tenantId': 't2', 'remarks': 'fremd'}")}});
    DayData day = DayData::fromJson({});
    EXPECT_THROW(runTask(service.saveDayDataForSpecificUser(QStringLiteral("emp"), DateTime::local(2025, 3, 5), day)),
                 VeylWriteDenied);
    EXPECT_EQ(peek(QStringLiteral("users/emp/dailyEntries"), QStringLiteral("20250305"))->data().value(u"remarks"),
              VeylValue("fremd"));
    EXPECT_FALSE(runTask(service.loadDayDataForSpecificUser(QStringLiteral("emp"), DateTime::local(2025, 3, 5))));
    day.disposeControllers();
}

TEST_P(DailyDataServiceStoresTest, a_saved_day_is_read_back_with_a_raised_revision)
{
    LegacyDi::registerSingleton<VeylSessionSource>(&office);
    DayData day = DayData::fromJson(jsonMap("{'remarks': 'Frühschicht'}"));
    runTask(service.saveDayDataForSpecificUser(QStringLiteral("emp"), DateTime::local(2025, 3, 7), day, QStringLiteral(" Emma ")));
    day.disposeControllers();
    const VeylMap stored = peek(QStringLiteral("users/emp/dailyEntries"), QStringLiteral("20250307"))->data();
    EXPECT_EQ(stored.value(u"dispoRevision"), VeylValue(1));
    EXPECT_EQ(stored.value(u"userName"), VeylValue("Emma"));
    EXPECT_EQ(stored.value(u"tenantId"), VeylValue("t1"));
    std::optional<DayData> back = runTask(service.loadDayDataForSpecificUser(QStringLiteral("emp"), DateTime::local(2025, 3, 7)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toJson().value(u"remarks"), VeylValue("Frühschicht"));
    back->disposeControllers();
}

TEST_P(DailyDataServiceStoresTest, day_operations_need_a_store_and_a_session_source)
{
    LegacyDi::unregister<VeylStore>();
    try {
        runTask(service.loadDayDataForSpecificUser(QStringLiteral("emp"), DateTime::local(2025, 3, 5)));
        FAIL();
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Kein Speicher eingetragen."));
    }
    LegacyDi::registerSingleton<VeylStore>(&store());
    LegacyDi::unregister<VeylSessionSource>();
    try {
        runTask(service.loadDayDataForSpecificUser(QStringLiteral("emp"), DateTime::local(2025, 3, 5)));
        FAIL();
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Fehler: Nutzer nicht angemeldet."));
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, DailyDataServiceStoresTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::personal_kern
