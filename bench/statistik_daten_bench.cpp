// One tenant month of the dispatch statistics: 200 accounts with 6,000
// roster days (30 each, one shift with two train runs) and 3,000 planner
// runs. Measures the pure computation over days already read, and the whole
// month read from the in-memory store and computed.
#include "statistics/veyl_statistik_daten.h"

#include "identity/identity.h"
#include "store/memory_store.h"

#include "day_document/day_data.h"
#include "day_document/legacy_store_values.h"
#include "dispatch/train_run.h"
#include "dispatch_statistics/monats_statistik.h"

#include "run_task.h"
#include "session_of.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace veyl;

constexpr int kStatistikKonten = 200;
constexpr int kStatistikTage = 30;
constexpr int kStatistikFahrten = 3000;

day_document::ShiftSpecificData benchSchicht(int account, int day)
{
    day_document::ShiftSpecificData shift;
    const int startHour = (account + day) % 2 == 0 ? 6 : 20;
    shift.startTime = DateTime::local(2026, 6, day, startHour);
    shift.endTime = DateTime::local(2026, 6, day, (startHour + 10) % 24);
    shift.serviceType = day_document::ServiceType((account + day) % 12);
    shift.evuCustomer = QStringLiteral("Kunde %1").arg(account % 15);
    for (int r = 0; r < 2; ++r) {
        day_document::TrainRunEntry run;
        run.trainNumber = QString::number(40000 + account * 100 + day * 2 + r);
        run.locoNumber = QStringLiteral("185 %1").arg(account % 40, 3, 10, QLatin1Char('0'));
        run.departureLocation = QStringLiteral("Ort %1").arg(day % 7);
        run.arrivalLocation = QStringLiteral("Ort %1").arg((day + r + 1) % 7);
        run.startMileage = 1000.0 * day;
        run.endMileage = 1000.0 * day + 120 + r * 35;
        shift.trainRuns.push_back(run);
    }
    return shift;
}

dispatch::TrainRun benchFahrt(int i)
{
    dispatch::TrainRun run;
    run.id = QStringLiteral("run%1").arg(i);
    run.tenantId = QStringLiteral("t1");
    run.trainNumber = QString::number(90000 + i);
    run.driverName = QStringLiteral("Fahrer %1").arg(i % kStatistikKonten);
    run.partnerId = QStringLiteral("Partner %1").arg(i % 9);
    run.locoId = QStringLiteral("193 %1").arg(i % 30, 3, 10, QLatin1Char('0'));
    run.scheduledDeparture = DateTime::local(2026, 6, 1 + i % 30, i % 24, (i * 7) % 60);
    run.scheduledArrival = run.scheduledDeparture.add(std::chrono::minutes(90 + i % 120));
    run.startMileage = 0;
    run.endMileage = 150 + i % 200;
    if (i % 17 == 0)
        run.status = dispatch::TrainRunStatus::cancelled;
    return run;
}

void monthComputation(benchmark::State& state)
{
    std::vector<std::vector<std::pair<QString, day_document::DayData>>> accounts(kStatistikKonten);
    for (int a = 0; a < kStatistikKonten; ++a)
        for (int d = 1; d <= kStatistikTage; ++d)
            accounts[a].emplace_back(dayKeyOf(QDate(2026, 6, d)),
                                     day_document::DayData(day_document::DayData::Args{
                                         .initialShifts = {benchSchicht(a, d)}}));
    QList<dispatch::TrainRun> runs;
    for (int i = 0; i < kStatistikFahrten; ++i)
        runs.append(benchFahrt(i));
    for (auto _ : state) {
        dispatch_statistics::MonatsRechnung rechnung(2026, 6, nullptr);
        for (int a = 0; a < kStatistikKonten; ++a)
            rechnung.konto(QStringLiteral("u%1").arg(a), QStringLiteral("Fahrer %1").arg(a), {}, accounts[a]);
        rechnung.planerFahrten(runs);
        benchmark::DoNotOptimize(rechnung.ergebnis(false));
    }
}
BENCHMARK(monthComputation)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

class BenchStore final : public MemoryStore {
public:
    void put(const QString& path, const QString& id, const VeylMap& map) { testing::runTask(rawSet(path, id, map)); }
};

void monthReadAndComputed(benchmark::State& state)
{
    BenchStore store;
    store.put(QStringLiteral("tenants"), QStringLiteral("t1"), {{QStringLiteral("name"), "Bahn GmbH"}});
    for (int a = 0; a < kStatistikKonten; ++a) {
        const QString user = QStringLiteral("u%1").arg(a);
        store.put(QStringLiteral("users"), user,
                  {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("displayName"), QStringLiteral("Fahrer %1").arg(a)}});
        MemoryStore::Seed days;
        for (int d = 1; d <= kStatistikTage; ++d) {
            day_document::DayData day(day_document::DayData::Args{.initialShifts = {benchSchicht(a, d)}});
            VeylMap map = day_document::fuerSpeicher(day.toJson());
            map.insert(QStringLiteral("tenantId"), "t1");
            map.insert(QStringLiteral("date"), dayKeyOf(QDate(2026, 6, d)));
            days.append({dayKeyOf(QDate(2026, 6, d)), map});
        }
        store.seedAll(QStringLiteral("users/%1/dailyEntries").arg(user), days);
    }
    MemoryStore::Seed runs;
    for (int i = 0; i < kStatistikFahrten; ++i) {
        const dispatch::TrainRun run = benchFahrt(i);
        runs.append({run.id, day_document::fuerSpeicher(run.toMap())});
    }
    store.seedAll(QStringLiteral("train_runs"), runs);

    FixedSession dispatcher(testing::sessionOf("t1", "u0", {VeylRole::dispatcher}));
    const statistics::VeylStatistikDaten daten(&store, &dispatcher);
    for (auto _ : state) {
        const dispatch_statistics::VeylStatistik result =
            testing::runTask(daten.getCombinedVeylStats(QDate(2026, 6, 1)), std::chrono::minutes(5));
        // Every roster run (two per day, also on cancelled shifts) and every
        // planner run that was not cancelled.
        const qint64 expected = 2 * kStatistikKonten * kStatistikTage + kStatistikFahrten - (kStatistikFahrten + 16) / 17;
        if (result.figures.runCount != expected) {
            const std::string message = "runs counted: " + std::to_string(result.figures.runCount);
            state.SkipWithError(message.c_str());
            return;
        }
    }
}
BENCHMARK(monthReadAndComputed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
