#include "legacy/veyl_commander/veyl_commander_provider.h"

#include "dispatch/planner_data.h"
#include "dispatch/planner_service.h"
#include "document/veyl_document.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace veyl;
using namespace veyl::veyl_commander;
using veyl::dispatch::PlannerDay;
using veyl::dispatch::TrainRun;
using veyl::dispatch::TrainRunRange;
using veyl::dispatch::TrainRunStatus;
using veyl::personnel_file::TrainDriver;

namespace veyl_commander_provider_test {
namespace {

DateTime at(int day, int hour, int minute = 0)
{
    return DateTime::local(2026, 3, day, hour, minute);
}

QCoro::Task<QMap<QString, DateTime>> providerFitness(QMap<QString, DateTime> fitness)
{
    co_return fitness;
}

QCoro::Task<staff::EinsatzQualiGrund> providerGrund()
{
    co_return staff::EinsatzQualiGrund();
}

TrainDriver driver(const char* id, const char* konto)
{
    TrainDriver f;
    f.id = QString::fromUtf8(id);
    f.firebaseUserId = QString::fromUtf8(konto);
    return f;
}

TrainRun plannedRun(const char* id, const char* zug, const char* fahrer, DateTime ab, DateTime an)
{
    TrainRun run;
    run.id = QString::fromUtf8(id);
    run.trainNumber = QString::fromUtf8(zug);
    run.driverId = QString::fromUtf8(fahrer);
    run.scheduledDeparture = ab;
    run.scheduledArrival = an;
    run.status = TrainRunStatus::approved;
    return run;
}

PlannerDay dayOf(const char* user, const char* id, const char* zug, DateTime ab, DateTime an)
{
    VeylMap fahrt;
    fahrt.insert(QStringLiteral("trainNumber"), QString::fromUtf8(zug));
    fahrt.insert(QStringLiteral("departureTime"), ab.toIso8601String());
    fahrt.insert(QStringLiteral("arrivalTime"), an.toIso8601String());
    VeylMap schicht;
    schicht.insert(QStringLiteral("trainRuns"), VeylList{VeylValue(fahrt)});
    VeylMap tag;
    tag.insert(QStringLiteral("shifts"), VeylList{VeylValue(schicht)});
    return {QString::fromUtf8(user), VeylDocument(QStringLiteral("dailyEntries"), QString::fromUtf8(id), tag)};
}

class VeylCommanderProviderTest : public ::testing::Test {
protected:
    PlanerQuellen quellen()
    {
        PlanerQuellen q;
        q.fahrten = [this](QString tenant, DateTime start, DateTime ende) {
            ++fahrtenAufrufe;
            lastTenant = tenant;
            lastStart = start;
            lastEnde = ende;
            return (fahrtenAufrufe == 1 ? runs : laterRuns).stream();
        };
        q.tage = [this](QStringList ids, DateTime, DateTime) {
            ++tageAufrufe;
            lastIds = ids;
            return days.stream();
        };
        q.tauglichkeit = [this] {
            ++fitnessAufrufe;
            return providerFitness(fitness);
        };
        q.qualiGrund = [this](QList<TrainDriver>, QMap<QString, DateTime>) {
            ++grundAufrufe;
            return providerGrund();
        };
        q.stationen = [this]() -> QList<data_files::OperatingPoint> {
            ++stationsAufrufe;
            if (stationenKaputt)
                throw std::runtime_error("kaputt");
            return {{QStringLiteral("Hamburg Hbf"), QStringLiteral("AH"), {}, {}}};
        };
        q.uhr = [this] { return jetzt; };
        return q;
    }

    VeylStreamController<TrainRunRange> runs;
    VeylStreamController<TrainRunRange> laterRuns;
    VeylStreamController<QList<PlannerDay>> days;
    QMap<QString, DateTime> fitness{{QStringLiteral("konto-1"), at(30, 0)}};
    bool stationenKaputt = false;
    int fahrtenAufrufe = 0, tageAufrufe = 0, fitnessAufrufe = 0, grundAufrufe = 0, stationsAufrufe = 0;
    QString lastTenant;
    DateTime lastStart, lastEnde;
    QStringList lastIds;
    DateTime jetzt = at(10, 7);
    const PlanerFenster fenster = planerFenster(QDate(2026, 3, 10));
    const QList<TrainDriver> fahrer{driver("akte-1", "konto-1"), driver("akte-2", " "), driver("akte-3", "konto-1")};
};

TEST_F(VeylCommanderProviderTest, merges_planned_and_reported_runs_and_checks_the_merge)
{
    VeylCommanderProvider provider(quellen());
    QSignalSpy spy(&provider, &VeylCommanderProvider::changed);
    provider.updateDateRange(QStringLiteral("t1"), fenster.start, fenster.ende, fahrer);

    EXPECT_TRUE(provider.isLoading());
    EXPECT_EQ(lastTenant, QStringLiteral("t1"));
    EXPECT_EQ(lastStart, fenster.start);
    EXPECT_EQ(lastEnde, fenster.ende);
    EXPECT_EQ(lastIds, (QStringList{QStringLiteral("konto-1"), QStringLiteral(" "), QStringLiteral("konto-1")}));

    runs.add({{plannedRun("p1", "4711", "konto-1", at(10, 8), at(10, 11))}, 2});
    EXPECT_FALSE(provider.isLoading());
    EXPECT_EQ(provider.unreadableRuns(), 2);
    ASSERT_EQ(provider.mergedRuns().size(), 1u);

    // The roster reports 4711 and a second train overlapping it.
    days.add({dayOf("konto-1", "20260310", "4711", at(10, 8, 5), at(10, 11)),
              dayOf("konto-1", "20260310b", "99", at(10, 9), at(10, 10))});
    ASSERT_EQ(provider.mergedRuns().size(), 2u);
    EXPECT_EQ(provider.mergedRuns()[0].id, QStringLiteral("p1"));
    EXPECT_EQ(provider.mergedRuns()[0].actualDeparture, at(10, 8, 5));
    const auto doppelt = [&provider] {
        int n = 0;
        for (const dispatch::ConflictRecord& k : provider.conflicts())
            n += k.type == QLatin1String(dispatch::ConflictType::doubleBookingDriver);
        return n;
    };
    EXPECT_GT(doppelt(), 0);

    // The same window with another driver list reads nothing anew and still
    // checks the merged runs (the report-only run included).
    const int signale = spy.count();
    provider.updateDateRange(QStringLiteral("t1"), fenster.start, fenster.ende, {driver("akte-1", "konto-1")});
    EXPECT_EQ(fahrtenAufrufe, 1);
    EXPECT_EQ(tageAufrufe, 1);
    EXPECT_GT(doppelt(), 0);
    EXPECT_GT(spy.count(), signale);
}

TEST_F(VeylCommanderProviderTest, only_the_latest_window_applies)
{
    VeylCommanderProvider provider(quellen());
    provider.updateDateRange(QStringLiteral("t1"), fenster.start, fenster.ende, fahrer);
    const PlanerFenster naechstes = planerFenster(QDate(2026, 3, 11));
    provider.updateDateRange(QStringLiteral("t1"), naechstes.start, naechstes.ende, fahrer);
    EXPECT_EQ(fahrtenAufrufe, 2);
    EXPECT_FALSE(runs.hasListener());

    laterRuns.add({{plannedRun("neu", "1", "akte-1", at(11, 8), at(11, 9))}, 0});
    ASSERT_EQ(provider.mergedRuns().size(), 1u);
    EXPECT_EQ(provider.mergedRuns()[0].id, QStringLiteral("neu"));
    EXPECT_EQ(provider.rangeStart(), naechstes.start);
}

TEST_F(VeylCommanderProviderTest, read_errors_keep_or_clear_what_they_concern)
{
    VeylCommanderProvider provider(quellen());
    provider.updateDateRange(QStringLiteral("t1"), fenster.start, fenster.ende, fahrer);
    runs.add({{plannedRun("p1", "4711", "akte-1", at(10, 8), at(10, 11))}, 0});
    days.add({dayOf("konto-1", "20260312", "12", at(12, 8), at(12, 9))});
    ASSERT_EQ(provider.mergedRuns().size(), 2u);

    // Unreadable planned runs: loading ends, the lists stay.
    runs.addError(std::make_exception_ptr(std::runtime_error("weg")));
    EXPECT_FALSE(provider.isLoading());
    EXPECT_EQ(provider.mergedRuns().size(), 2u);

    // Unreadable roster days: the planned runs alone remain.
    days.addError(std::make_exception_ptr(std::runtime_error("weg")));
    EXPECT_TRUE(provider.reportedRuns().empty());
    ASSERT_EQ(provider.mergedRuns().size(), 1u);
    EXPECT_EQ(provider.mergedRuns()[0].id, QStringLiteral("p1"));
}

TEST_F(VeylCommanderProviderTest, qualification_basis_loads_once_per_driver_data)
{
    VeylCommanderProvider provider(quellen());
    provider.updateDateRange(QStringLiteral("t1"), fenster.start, fenster.ende, fahrer);
    EXPECT_EQ(fitnessAufrufe, 1);
    EXPECT_EQ(grundAufrufe, 1);
    EXPECT_TRUE(provider.qualificationBasis().has_value());
    ASSERT_TRUE(provider.tauglichkeitFuer(QStringLiteral("t1")).has_value());
    EXPECT_EQ(provider.tauglichkeitFuer(QStringLiteral("t1"))->value(QStringLiteral("konto-1")), at(30, 0));
    EXPECT_FALSE(provider.tauglichkeitFuer(QStringLiteral("t2")).has_value());

    // Same drivers in another order, another window: no new load.
    QList<TrainDriver> umgestellt = fahrer;
    std::reverse(umgestellt.begin(), umgestellt.end());
    const PlanerFenster naechstes = planerFenster(QDate(2026, 3, 11));
    provider.updateDateRange(QStringLiteral("t1"), naechstes.start, naechstes.ende, umgestellt);
    EXPECT_EQ(fitnessAufrufe, 1);

    // A changed licence date loads again; an empty register keeps the dates.
    umgestellt[0].licenseValidUntil = at(20, 0);
    fitness.clear();
    provider.updateDateRange(QStringLiteral("t1"), naechstes.start, naechstes.ende, umgestellt);
    EXPECT_EQ(fitnessAufrufe, 2);
    EXPECT_EQ(grundAufrufe, 2);
    EXPECT_TRUE(provider.tauglichkeitFuer(QStringLiteral("t1")).has_value());
}

TEST_F(VeylCommanderProviderTest, stations_are_read_once_and_a_failure_leaves_none)
{
    VeylCommanderProvider provider(quellen());
    QSignalSpy spy(&provider, &VeylCommanderProvider::changed);
    provider.init();
    provider.init();
    EXPECT_EQ(stationsAufrufe, 1);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(provider.isLoadingStations());
    EXPECT_EQ(provider.langname(QStringLiteral("ah")), QStringLiteral("Hamburg Hbf"));

    stationenKaputt = true;
    VeylCommanderProvider ohne(quellen());
    ohne.init();
    EXPECT_TRUE(ohne.stations().isEmpty());
    EXPECT_FALSE(ohne.isLoadingStations());
    EXPECT_EQ(ohne.langname(QStringLiteral("AH")), std::nullopt);
}

} // namespace
} // namespace veyl_commander_provider_test
