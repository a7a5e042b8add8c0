// The conflict check of a planner window: 2,000 runs of 150 drivers over
// 14 days, with locomotives, weights and a qualification basis.
#include "dispatch/conflict_engine.h"
#include "dispatch/train_run.h"
#include "staff/train_driver.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace veyl;

struct Window {
    std::vector<dispatch::TrainRun> runs;
    QList<staff::TrainDriver> drivers;
    staff::EinsatzQualiGrund grund;
};

Window makeWindow(int runCount, int driverCount, int days)
{
    std::mt19937 random(46);
    Window window;
    for (int d = 0; d < driverCount; ++d) {
        staff::TrainDriver driver;
        driver.id = QStringLiteral("d%1").arg(d);
        driver.firebaseUserId = QStringLiteral("u%1").arg(d);
        driver.licenseValidUntil = DateTime::local(2026, 3 + d % 6, 1 + d % 27);
        driver.medicalFitnessUntil = DateTime::local(2027, 1 + d % 12, 1);
        driver.vehicleSeries = {QStringLiteral("185"), QStringLiteral("189")};
        driver.tractionTypes = {QStringLiteral("Elektrisch")};
        window.drivers.append(driver);
    }
    const QMap<QString, QSet<QString>> orte{{QStringLiteral("u1"), {QStringLiteral("mannheim")}}};
    window.grund = staff::EinsatzQualiGrund::aus(window.drivers, staff::KenntnisPruefung::geprueft, orte);
    const QStringList stations{QStringLiteral("MH"), QStringLiteral("KA"), QStringLiteral("RB"), QStringLiteral("FF")};
    for (int i = 0; i < runCount; ++i) {
        dispatch::TrainRun run;
        run.id = QStringLiteral("r%1").arg(i);
        run.trainNumber = QString::number(40000 + i);
        const int day = int(random() % unsigned(days));
        const int hour = int(random() % 20u);
        run.scheduledDeparture = DateTime::local(2026, 3, 1 + day, hour, int(random() % 60u));
        run.scheduledArrival = run.scheduledDeparture.add(std::chrono::minutes(90 + random() % 240u));
        run.driverId = QStringLiteral("u%1").arg(random() % unsigned(driverCount));
        run.locoId = QStringLiteral("18%1 %2").arg(random() % 10u).arg(random() % 40u);
        run.startStation = stations[int(random() % 4u)];
        run.endStation = stations[int(random() % 4u)];
        run.grossWeightT = 1500;
        run.brakeWeightT = 900 + random() % 200u;
        window.runs.push_back(run);
    }
    return window;
}

void conflictsOfAWindow(benchmark::State& state)
{
    const Window window = makeWindow(2000, 150, 14);
    dispatch::ConflictCheck check;
    check.qualifikation = &window.grund;
    check.heute = DateTime::local(2026, 3, 1, 8);
    check.qualiMessage = [](const staff::AssignmentHint&, staff::EinsatzRolle, const DateTime&) { return QString(); };
    std::size_t records = 0;
    for (auto _ : state) {
        const auto found = dispatch::ConflictEngine::checkConflicts(window.runs, window.drivers, check);
        records = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["records"] = double(records);
}

BENCHMARK(conflictsOfAWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
