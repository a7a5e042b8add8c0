// The weekly plan grid with 200 employees: 14 days and a 31-day month
// open, and scrolling through all rows with a repaint at every step. The
// figure is the time of one painted frame of the day surface and the names.
#include "bench_support.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/weekly_plan/wochenplan_raster.h"
#include "legacy/weekly_plan/wochenplan_stand.h"

#include "store/memory_store.h"

#include "session_of.h"
#include "switchable_session.h"

#include <QApplication>


#include <memory>

namespace {

using namespace veyl;
using namespace veyl::legacy::weekly_plan;
using ::veyl::roster_admin::WochenplanAnsicht;
namespace WochenplanDatum = ::veyl::roster_admin::WochenplanDatum;

constexpr int kEmployees = 200;
const DateTime kHeute = DateTime::local(2025, 3, 12, 9);

struct Plan {
    MemoryStore store;
    veyl::testing::SwitchableSession sitzung{veyl::testing::sessionOf("t1", "disp", {VeylRole::dispatcher})};
    std::unique_ptr<WochenplanStand> stand;

    Plan()
    {
        bench::maerzDienstplanSaeen(store, kEmployees);
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store);
        stand = std::make_unique<WochenplanStand>(WochenplanStand::DienstplanVerwaltungDaten(compat::Ruduvuza(&sitzung)),
                                                  [] { return kHeute; });
        bool fertig = false;
        auto laden = [](WochenplanStand* s, bool* f) -> QCoro::Task<void> {
            co_await s->mitarbeiterLaden(false, WochenplanStand::MitarbeiterRollen::einsatzpersonal);
            *f = true;
        };
        auto task = laden(stand.get(), &fertig);
        bench::bisDann([&] { return fertig; });
    }
    ~Plan()
    {
        stand.reset();
        compat::LegacyDi::clear();
    }

    std::unique_ptr<WochenplanSeite> oeffnen(WochenplanAnsicht ansicht, QList<DateTime> tage)
    {
        constexpr double breite = 1400;
        WochenplanSeite::Eingaben e;
        e.stand = stand.get();
        e.ansicht = ansicht;
        e.tage = tage;
        e.titel = QStringLiteral("Plan");
        e.breite = breite;
        e.masse = WochenplanMasse::berechne(ansicht, e.einstellungen, int(tage.size()), breite, 1.0);
        e.heute = kHeute;
        auto seite = std::make_unique<WochenplanSeite>(e);
        seite->resize(int(breite), 900);
        seite->show();
        bench::bisDann([&] { return seite->seiteGeladen() && seite->zeilen().size() == kEmployees; });
        return seite;
    }
};

void scrollen(benchmark::State& state, WochenplanAnsicht ansicht, QList<DateTime> tage)
{
    Plan plan;
    auto seite = plan.oeffnen(ansicht, tage);
    if (!seite->seiteGeladen()) {
        state.SkipWithError("the page did not load");
        return;
    }
    int bilder = 0;
    for (auto _ : state) {
        for (double y = 0; y <= seite->rasterMax(); y += 120) {
            seite->rasterScrollen(y);
            // Paint what the grid shows now (the offscreen platform exposes no window).
            benchmark::DoNotOptimize(seite->tagesFlaeche()->grab());
            benchmark::DoNotOptimize(seite->namenSpalte()->grab());
            ++bilder;
        }
        seite->rasterScrollen(0);
    }
    state.counters["frames"] = benchmark::Counter(bilder, benchmark::Counter::kAvgIterations);
    // Seconds per painted frame (both painted widgets).
    state.counters["s_per_frame"] =
        benchmark::Counter(double(bilder), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void woche14(benchmark::State& state)
{
    QList<DateTime> tage;
    for (int i = 0; i < 14; ++i)
        tage << WochenplanDatum::tag(DateTime::local(2025, 3, 10), i);
    scrollen(state, WochenplanAnsicht::woche, tage);
}
BENCHMARK(woche14)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void monat31(benchmark::State& state)
{
    scrollen(state, WochenplanAnsicht::monat,
             WochenplanDatum::tageDerSeite(WochenplanAnsicht::monat, kHeute, WochenplanDatum::kAnkerIndex));
}
BENCHMARK(monat31)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Opening a page: reading 200 rows and the first painted frame.
void oeffnen(benchmark::State& state)
{
    Plan plan;
    QList<DateTime> tage;
    for (int i = 0; i < 14; ++i)
        tage << WochenplanDatum::tag(DateTime::local(2025, 3, 10), i);
    for (auto _ : state) {
        plan.stand->alleVeraltet();
        auto seite = plan.oeffnen(WochenplanAnsicht::woche, tage);
        benchmark::DoNotOptimize(seite->grab());
    }
}
BENCHMARK(oeffnen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return veyl::bench::widgetBenchmarksAusfuehren(argc, argv);
}
