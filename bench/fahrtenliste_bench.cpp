// The run list's filtering pass: 1,000 planned runs of 150 drivers over the
// planner's fourteen-day window with their conflicts; one pass yields the
// shown runs of the chosen day and every chip count. Measured with the
// default filter, with a two-word search, and with every criterion on.
#include "legacy/veyl_commander/planer_stand_regeln.h"
#include "legacy/veyl_commander/rc_zugfahrten_filter.h"

#include "dispatch/conflict_engine.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace veyl;
using namespace veyl::veyl_commander;
using veyl::dispatch::TrainRun;
using veyl::dispatch::TrainRunStatus;

namespace {

constexpr int kFahrer = 150;
constexpr int kFahrten = 1000;

struct Bestand {
    std::vector<TrainRun> fahrten;
    std::vector<dispatch::ConflictRecord> konflikte;
    DateTime tag = DateTime::local(2026, 3, 10);
};

const Bestand& bestand()
{
    static const Bestand b = [] {
        Bestand neu;
        const PlanerFenster fenster = planerFenster(QDate(2026, 3, 10));
        const char* const kunden[] = {"Rheinfracht Köln", "Koeln Cargo", "Nordbahn Logistik", "Hafenbahn Süd"};
        for (int i = 0; i < kFahrten; ++i) {
            const int person = i % kFahrer;
            // Sorted by departure, as the planner state keeps them.
            const DateTime ab = fenster.start.add(std::chrono::minutes(i * 14 * 24 * 60 / kFahrten));
            TrainRun run;
            run.id = QStringLiteral("plan-%1").arg(i);
            run.trainNumber = (i % 3 ? QStringLiteral("DGS ") : QStringLiteral("ICE ")) + QString::number(40000 + i);
            run.startStation = QStringLiteral("KKDZ");
            run.endStation = QStringLiteral("MH");
            run.partnerId = QString::fromUtf8(kunden[i % 4]);
            if (i % 10 != 0) {
                run.driverId = QStringLiteral("konto-%1").arg(person);
                run.driverName = QStringLiteral("Fahrer %1").arg(person);
            }
            run.locoId = QStringLiteral("185 %1").arg(i % 60);
            run.scheduledDeparture = ab;
            run.scheduledArrival = ab.add(std::chrono::hours(3));
            run.status = TrainRunStatus(i % 6);
            neu.fahrten.push_back(run);
            if (i % 7 == 0) {
                dispatch::ConflictRecord k;
                k.trainRunId = run.id;
                k.severity = i % 2 ? dispatch::ConflictSeverity::warning : dispatch::ConflictSeverity::info;
                neu.konflikte.push_back(k);
            }
        }
        return neu;
    }();
    return b;
}

void lauf(benchmark::State& state, const RcZugfahrtenFilter& filter)
{
    const Bestand& b = bestand();
    for (auto _ : state) {
        RcZugfahrtenAuswahl auswahl = RcZugfahrtenAuswahl::berechnen(b.fahrten, filter, b.konflikte, b.tag);
        benchmark::DoNotOptimize(auswahl);
    }
}

void BM_ChipZahlenStandard(benchmark::State& state)
{
    lauf(state, rcStandardFilter());
}
BENCHMARK(BM_ChipZahlenStandard)->Unit(benchmark::kMicrosecond);

void BM_ChipZahlenSuche(benchmark::State& state)
{
    lauf(state, rcStandardFilter().mitSuche(QStringLiteral("ice köln")));
}
BENCHMARK(BM_ChipZahlenSuche)->Unit(benchmark::kMicrosecond);

void BM_ChipZahlenAlleKriterien(benchmark::State& state)
{
    lauf(state, rcStandardFilter()
                    .mitSuche(QStringLiteral("dgs fahrer"))
                    .statusUmschalten(TrainRunStatus::draft)
                    .statusUmschalten(TrainRunStatus::approved)
                    .mitNurKonflikten(true)
                    .mitOhneLokfuehrer(true));
}
BENCHMARK(BM_ChipZahlenAlleKriterien)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
