// The planner state's merge of planned and reported runs: 1,000 planned runs
// of 150 drivers over the fourteen-day window, with the runs their roster
// days report (most of them joining a planned run, some by link, some
// driverless, some on their own).
#include "legacy/veyl_commander/planer_stand_regeln.h"

#include "day_document/day_data.h"
#include "dispatch/planner_data.h"
#include "document/veyl_document.h"
#include "personnel_file/train_driver.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace veyl;
using namespace veyl::veyl_commander;
using veyl::dispatch::TrainRun;

namespace {

constexpr int kFahrer = 150;
constexpr int kFahrten = 1000;

struct Bestand {
    QList<personnel_file::TrainDriver> fahrer;
    std::vector<TrainRun> geplant;
    std::vector<TrainRun> gemeldet;
    MeldeVerweise verweise;
    QList<dispatch::PlannerDay> tage;
    DateTime jetzt = DateTime::local(2026, 3, 10, 12);
};

Bestand bestand()
{
    Bestand b;
    const PlanerFenster fenster = planerFenster(QDate(2026, 3, 10));
    for (int i = 0; i < kFahrer; ++i) {
        personnel_file::TrainDriver f;
        f.id = QStringLiteral("akte-%1").arg(i);
        f.firebaseUserId = QStringLiteral("konto-%1").arg(i);
        b.fahrer.append(f);
    }
    // Per day of each driver the runs that the roster reports, as documents.
    QHash<QString, VeylList> schichtenJeTag;
    for (int i = 0; i < kFahrten; ++i) {
        const int person = i % kFahrer;
        const DateTime ab = fenster.start.add(std::chrono::hours(i % (14 * 24)));
        TrainRun run;
        run.id = QStringLiteral("plan-%1").arg(i);
        run.trainNumber = QString::number(40000 + i);
        if (i % 10 != 0)
            run.driverId = i % 2 ? QStringLiteral("akte-%1").arg(person) : QStringLiteral("konto-%1").arg(person);
        run.scheduledDeparture = ab;
        run.scheduledArrival = ab.add(std::chrono::hours(3));
        run.status = dispatch::TrainRunStatus::approved;
        b.geplant.push_back(run);
        if (i % 4 == 3)
            continue;
        const QString konto = QStringLiteral("konto-%1").arg(person);
        const QString tagId = ab.dayKey();
        TrainRun meldung;
        meldung.id = QStringLiteral("inherited_%1_%2").arg(tagId, run.trainNumber);
        meldung.trainNumber = i % 20 == 1 ? QString::number(90000 + i) : run.trainNumber;
        meldung.driverId = konto;
        meldung.scheduledDeparture = ab.add(std::chrono::minutes(5));
        meldung.scheduledArrival = ab.add(std::chrono::hours(3));
        meldung.status = dispatch::TrainRunStatus::approved;
        meldung.isInherited = true;
        if (i % 20 == 1)
            b.verweise.insert(konto + u'|' + meldung.id, run.id);
        b.gemeldet.push_back(meldung);

        VeylMap eintrag{{QStringLiteral("trainNumber"), meldung.trainNumber},
                        {QStringLiteral("departureTime"), meldung.scheduledDeparture.toIso8601String()},
                        {QStringLiteral("arrivalTime"), meldung.scheduledArrival.toIso8601String()}};
        if (i % 20 == 1)
            eintrag.insert(QStringLiteral("trainRunId"), run.id);
        schichtenJeTag[konto + u'/' + tagId].push_back(VeylMap{{QStringLiteral("trainRuns"), VeylList{eintrag}}});
    }
    for (auto it = schichtenJeTag.cbegin(); it != schichtenJeTag.cend(); ++it) {
        const QString konto = it.key().section(u'/', 0, 0);
        const QString tagId = it.key().section(u'/', 1, 1);
        b.tage.append({konto, VeylDocument(QStringLiteral("users/") + konto + QStringLiteral("/dailyEntries"), tagId,
                                           VeylMap{{QStringLiteral("shifts"), it.value()}})});
    }
    return b;
}

void BM_Zusammenfuehren(benchmark::State& state)
{
    const Bestand b = bestand();
    for (auto _ : state) {
        std::vector<TrainRun> merged = zusammenfuehren(b.geplant, b.gemeldet, b.fahrer, b.jetzt, b.verweise);
        benchmark::DoNotOptimize(merged);
    }
    state.counters["gemeldet"] = double(b.gemeldet.size());
}
BENCHMARK(BM_Zusammenfuehren)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GemeldeteFahrtenUndZusammenfuehren(benchmark::State& state)
{
    const Bestand b = bestand();
    for (auto _ : state) {
        GemeldeteFahrten g = gemeldeteFahrten(b.tage, b.jetzt);
        std::vector<TrainRun> merged = zusammenfuehren(b.geplant, g.fahrten, b.fahrer, b.jetzt, g.verweise);
        benchmark::DoNotOptimize(merged);
    }
    state.counters["tage"] = double(b.tage.size());
}
BENCHMARK(BM_GemeldeteFahrtenUndZusammenfuehren)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
