#include "statistics/statistik_abrechnung.h"
#include "statistics/veyl_statistik_daten.h"

#include "identity/identity.h"
#include "store/veyl_store.h"

#include "day_document/day_data.h"
#include "day_document/legacy_store_values.h"
#include "dispatch/train_run.h"
#include "dispatch_statistics/abrechnungs_monat.h"
#include "errors/errors.h"

#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::statistics;
using veyl::dispatch_statistics::RevenueEstimateCause;
using veyl::dispatch_statistics::VeylStatistik;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

namespace veyl_statistik_daten_test {
namespace {

DateTime t(const char* text)
{
    return DateTime::tryParse(QString::fromLatin1(text)).value();
}

day_document::TrainRunEntry rosterRun(const char* train, double startKm, double endKm)
{
    day_document::TrainRunEntry run;
    run.trainNumber = QString::fromLatin1(train);
    run.startMileage = startKm;
    run.endMileage = endKm;
    run.departureLocation = QStringLiteral("Basel");
    run.arrivalLocation = QStringLiteral("Mannheim");
    run.locoNumber = QStringLiteral("185 001");
    return run;
}

// A tenant of June 2026: Anna (contract window 20 to 23) with an evening
// shift and a day that cannot be read, Ben (e-mail only, tenant window) with
// a night shift, an account whose name is no text, a dispatcher without
// days, and the planner's runs.
class StatistikDatenTest : public veyl::testing::StoreSuite {
protected:
    void SetUp() override
    {
        seed(QStringLiteral("tenants"), QStringLiteral("t1"),
             {{QStringLiteral("name"), "Bahn GmbH"}, {QStringLiteral("surchargeStartHour"), 22},
              {QStringLiteral("surchargeEndHour"), 6}});
        seed(QStringLiteral("users"), QStringLiteral("anna"),
             {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("displayName"), "Anna Berg"}});
        seed(QStringLiteral("users"), QStringLiteral("ben"),
             {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("email"), "ben@bahn.de"}});
        seed(QStringLiteral("users"), QStringLiteral("broken"),
             {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("displayName"), 5}});
        seed(QStringLiteral("users"), QStringLiteral("disp"),
             {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("displayName"), "Disponent"}});
        seed(QStringLiteral("users/anna/hr_details"), QStringLiteral("contract_data"),
             {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("surchargeStartHour"), 20},
              {QStringLiteral("surchargeEndHour"), 23}});

        day_document::ShiftSpecificData evening;
        evening.startTime = t("2026-06-03T19:00");
        evening.endTime = t("2026-06-04T01:00");
        evening.serviceType = day_document::ServiceType::planzug;
        evening.evuCustomer = QStringLiteral("RailCargo");
        // The end mileage lies below the start: 0 km. The same train twice: one run.
        evening.trainRuns = {rosterRun("4711", 500, 400), rosterRun("4711", 0, 80)};
        seedDay("anna", "20260603", {evening});
        seed(QStringLiteral("users/anna/dailyEntries"), QStringLiteral("20260604"),
             {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("dayStatus"), 7}});

        day_document::ShiftSpecificData night;
        night.startTime = t("2026-06-10T22:00");
        night.endTime = t("2026-06-10T06:00");
        seedDay("ben", "20260610", {night});

        // Already counted from Anna's roster.
        seedRun("dup", plannerRun("Anna Berg", "4711", "2026-06-03T19:30", "2026-06-03T21:00", 0, 0));
        seedRun("far", plannerRun("Carl", "800", "2026-06-15T08:00", "2026-06-15T10:00", 0, 20000));
        dispatch::TrainRun cancelled = plannerRun("Carl", "801", "2026-06-16T08:00", "2026-06-16T10:00", 0, 300);
        cancelled.status = dispatch::TrainRunStatus::cancelled;
        seedRun("cancelled", cancelled);
        VeylMap broken = day_document::fuerSpeicher(
            plannerRun("Carl", "802", "2026-06-17T08:00", "2026-06-17T09:00", 0, 0).toMap());
        broken.insert(QStringLiteral("grossWeightT"), "schwer");
        seed(QStringLiteral("train_runs"), QStringLiteral("broken"), broken);
    }

    void seedDay(const char* user, const char* key, std::vector<day_document::ShiftSpecificData> shifts)
    {
        day_document::DayData day(day_document::DayData::Args{.initialShifts = std::move(shifts)});
        VeylMap map = day_document::fuerSpeicher(day.toJson());
        map.insert(QStringLiteral("tenantId"), "t1");
        map.insert(QStringLiteral("date"), key);
        seed(QStringLiteral("users/%1/dailyEntries").arg(QString::fromLatin1(user)), QString::fromLatin1(key), map);
    }

    dispatch::TrainRun plannerRun(const char* driver, const char* train, const char* from, const char* to,
                                  double startKm, double endKm)
    {
        dispatch::TrainRun run;
        run.tenantId = QStringLiteral("t1");
        run.driverName = QString::fromLatin1(driver);
        run.trainNumber = QString::fromLatin1(train);
        run.scheduledDeparture = t(from);
        run.scheduledArrival = t(to);
        run.startMileage = startKm;
        run.endMileage = endKm;
        return run;
    }

    void seedRun(const char* id, const dispatch::TrainRun& run)
    {
        seed(QStringLiteral("train_runs"), QString::fromLatin1(id), day_document::fuerSpeicher(run.toMap()));
    }

    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    FixedSession owner{sessionOf("t1", "disp", {VeylRole::owner})};
};

TEST_P(StatistikDatenTest, computes_every_figure_of_the_month)
{
    const VeylStatistikDaten daten(&store(), &dispatcher);
    const VeylStatistik result = runTask(daten.getCombinedVeylStats(QDate(2026, 6, 20)));
    const auto& f = result.figures;

    EXPECT_DOUBLE_EQ(f.totalKm, 0 + 10000);
    EXPECT_DOUBLE_EQ(f.totalHours, 6 + 8 + 2);
    EXPECT_DOUBLE_EQ(f.totalRevenue, (6 + 8 + 2) * 55.0);
    // Anna's window 20 to 23 counts 20:00 … 22:59; Ben's night is all night.
    EXPECT_DOUBLE_EQ(f.totalNightHours, 3 + 8);
    EXPECT_DOUBLE_EQ(f.totalSundayHours, 0);
    EXPECT_EQ(f.runCount, 2);
    EXPECT_EQ(f.workDays, 2);
    EXPECT_EQ(f.driverStats.keys(), (QStringList{"Anna Berg", "Carl", "ben@bahn.de"}));
    EXPECT_DOUBLE_EQ(f.driverStats.value(QStringLiteral("ben@bahn.de")).nightHours, 8);
    EXPECT_DOUBLE_EQ(f.driverStats.value(QStringLiteral("ben@bahn.de")).revenue, 440.0);
    EXPECT_EQ(f.driverStats.value(QStringLiteral("Anna Berg")).runs, 1);
    EXPECT_EQ(f.locoStats.keys(), (QStringList{"185 001"}));
    EXPECT_DOUBLE_EQ(f.customerRevenue.value(QStringLiteral("RailCargo")), 6 * 55.0);
    EXPECT_TRUE(f.customerRuns.isEmpty());
    EXPECT_EQ(f.routeCounts.value(QStringLiteral("Basel → Mannheim")), 1);
    EXPECT_EQ(f.serviceTypeCounts, (QMap<QString, qint64>{{"Planzug", 1}, {"Sonstiges", 1}}));
    EXPECT_EQ(f.toFigures().size(), 13);

    EXPECT_EQ(result.uebersprungen, (dispatch_statistics::UebersprungeneQuellen{1, 1, 1}));
    EXPECT_EQ(result.estimate.cause(), RevenueEstimateCause::priceListsUnavailable);
    EXPECT_EQ(result.estimate.estimatedShifts(), 2);
    EXPECT_EQ(result.estimate.estimatedRuns(), 1);
    EXPECT_FALSE(result.mayOpenPriceLists);
}

TEST_P(StatistikDatenTest, a_month_without_work_is_empty)
{
    const VeylStatistikDaten daten(&store(), &dispatcher);
    const VeylStatistik result = runTask(daten.getCombinedVeylStats(QDate(2026, 2, 1)));
    EXPECT_EQ(result.figures.runCount, 0);
    EXPECT_TRUE(result.figures.driverStats.isEmpty());
    EXPECT_TRUE(result.estimate.isEmpty());
}

TEST_P(StatistikDatenTest, trend_of_january_runs_from_august)
{
    const VeylStatistikDaten daten(&store(), &dispatcher);
    const QList<dispatch_statistics::TrendEintrag> trend = runTask(daten.getVeylStatsTrend(QDate(2026, 1, 9)));
    ASSERT_EQ(trend.size(), 6);
    EXPECT_EQ(trend.front().month, DateTime::local(2025, 8, 1));
    EXPECT_EQ(trend.back().month, DateTime::local(2026, 1, 1));
    EXPECT_EQ(trend.back().label, QStringLiteral("Jan."));
    const QList<dispatch_statistics::TrendEintrag> june = runTask(daten.getVeylStatsTrend(QDate(2026, 6, 1)));
    EXPECT_DOUBLE_EQ(june.back().km, 10000);
    EXPECT_TRUE(june.back().revenueEstimated);
    EXPECT_FALSE(june.front().revenueEstimated);
}

TEST_P(StatistikDatenTest, failures_pass_on)
{
    FixedSession nobody{std::nullopt};
    const VeylStatistikDaten signedOut(&store(), &nobody);
    try {
        runTask(signedOut.getCombinedVeylStats(QDate(2026, 6, 1)));
        ADD_FAILURE() << "no failure";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Fehler: Nutzer nicht angemeldet."));
    }
    const VeylStatistikDaten noStore(nullptr, &dispatcher);
    EXPECT_THROW(runTask(noStore.getVeylStatsTrend(QDate(2026, 6, 1))), StateError);
}

// Staffing billing that prices the customer "RailCargo"; fails on request.
class FakeBilling final : public StatistikAbrechnungsQuelle {
public:
    class Month final : public dispatch_statistics::AbrechnungsMonat {
    public:
        std::optional<QString> kundeFuerSchicht(const day_document::ShiftSpecificData& shift, const QString&,
                                                const QString&) const override
        {
            if (shift.evuCustomer == QStringLiteral("RailCargo"))
                return shift.evuCustomer;
            return std::nullopt;
        }
        std::optional<QString> kundeFuerZugfahrt(const dispatch::TrainRun&) const override { return std::nullopt; }
        QList<dispatch_statistics::AbgerechneterPosten> posten() const override { return {}; }
        dispatch_statistics::AbrechnungsStatistik statistik() const override
        {
            dispatch_statistics::AbrechnungsStatistik s;
            s.hours = 6;
            s.revenue = 480;
            s.customers = {{{}, QStringLiteral("RailCargo"), 6, 480, {}}};
            s.workers = {{QStringLiteral("anna"), QStringLiteral("Anna Berg"), 6, 480, {{"RailCargo", 480}}}};
            return s;
        }
        std::optional<QString> anzeigeName(const QString&) const override { return std::nullopt; }
    };

    QCoro::Task<std::optional<QList<PreislistenKunde>>> preislisten(VeylSession) override
    {
        ++asked;
        if (failPriceLists)
            throw StateError(QStringLiteral("Preislisten kaputt"));
        co_return QList<PreislistenKunde>{{QStringLiteral("k1"), QStringLiteral("RailCargo")}};
    }
    QCoro::Task<std::shared_ptr<const dispatch_statistics::AbrechnungsMonat>> monat(QDate, QString,
                                                                                   QList<PreislistenKunde>) override
    {
        co_return std::shared_ptr<const dispatch_statistics::AbrechnungsMonat>(std::make_shared<Month>());
    }

    bool failPriceLists = false;
    int asked = 0;
};

TEST_P(StatistikDatenTest, price_lists_by_role_and_their_failures)
{
    const auto shared = std::make_shared<FakeBilling>();
    FakeBilling& billing = *shared;
    // A dispatcher may not read price lists: they are not asked.
    runTask(VeylStatistikDaten(&store(), &dispatcher, shared).getCombinedVeylStats(QDate(2026, 6, 1)));
    EXPECT_EQ(billing.asked, 0);

    const VeylStatistikDaten daten(&store(), &owner, shared);
    const VeylStatistik priced = runTask(daten.getCombinedVeylStats(QDate(2026, 6, 1)));
    EXPECT_EQ(priced.estimate.cause(), RevenueEstimateCause::customersWithoutPriceList);
    EXPECT_FALSE(priced.estimate.coversCustomer(QStringLiteral("RailCargo")));
    EXPECT_DOUBLE_EQ(priced.figures.customerRevenue.value(QStringLiteral("RailCargo")), 480);
    EXPECT_DOUBLE_EQ(priced.figures.totalRevenue, (8 + 2) * 55.0 + 480);
    EXPECT_TRUE(priced.mayOpenPriceLists);

    billing.failPriceLists = true;
    const VeylStatistik estimated = runTask(daten.getCombinedVeylStats(QDate(2026, 6, 1)));
    EXPECT_EQ(estimated.estimate.cause(), RevenueEstimateCause::priceListsUnavailable);
    EXPECT_DOUBLE_EQ(estimated.figures.totalRevenue, (6 + 8 + 2) * 55.0);
    EXPECT_TRUE(estimated.mayOpenPriceLists);
}

INSTANTIATE_TEST_SUITE_P(Stores, StatistikDatenTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl_statistik_daten_test
