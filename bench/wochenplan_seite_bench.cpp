// The weekly plan page with 200 employees: a week opened, all rows scrolled
// through and a page flipped (14 days read), and a 31-day month scrolled
// through. The figure is the time of one painted frame of the grid's day
// surface and names column.
#include "bench_support.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/weekly_plan/admin_shift_overview_page.h"
#include "legacy/weekly_plan/wochenplan_stand.h"

#include "prefs/preferences.h"
#include "store/memory_store.h"

#include "session_of.h"
#include "switchable_session.h"

#include <QApplication>


#include <memory>

namespace {

using namespace veyl;
using namespace veyl::legacy::weekly_plan;
using ::veyl::roster_admin::WochenplanAnsicht;

constexpr int kSeiteMitarbeiter = 200;
const DateTime kSeiteHeute = DateTime::local(2025, 3, 12, 9);

// 200 employees with a status or a shift on most days of March 2025.
struct SeitenPlan {
    MemoryStore store;
    prefs::MemoryPreferences geraet;
    veyl::testing::SwitchableSession sitzung{veyl::testing::sessionOf("t1", "disp", {VeylRole::dispatcher})};
    std::unique_ptr<AdminShiftOverviewPage> seite;

    SeitenPlan()
    {
        bench::maerzDienstplanSaeen(store, kSeiteMitarbeiter);
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store);
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sitzung);
        AdminShiftOverviewPage::Optionen optionen;
        optionen.jetzt = [] { return kSeiteHeute; };
        optionen.einstellungen = &geraet;
        seite = std::make_unique<AdminShiftOverviewPage>(kSeiteHeute, AdminShiftOverviewPage::DienstplanVerwaltungDaten(
                                                                          compat::Ruduvuza(&sitzung)),
                                                         optionen);
        seite->resize(1400, 900);
        seite->show();
    }
    ~SeitenPlan()
    {
        seite.reset();
        compat::LegacyDi::clear();
    }

    bool geladen()
    {
        return bench::bisDann([&] {
            WochenplanSeite* raster = seite->raster();
            return raster && raster->seiteGeladen() && raster->zeilen().size() == kSeiteMitarbeiter;
        });
    }

    // Scrolls through every row, painting each step; the frames painted.
    int durchscrollen()
    {
        WochenplanSeite* raster = seite->raster();
        int bilder = 0;
        for (double y = 0; y <= raster->rasterMax(); y += 120) {
            raster->rasterScrollen(y);
            benchmark::DoNotOptimize(raster->tagesFlaeche()->grab());
            benchmark::DoNotOptimize(raster->namenSpalte()->grab());
            ++bilder;
        }
        raster->rasterScrollen(0);
        return bilder;
    }
};

void zaehlen(benchmark::State& state, int bilder)
{
    state.counters["frames"] = benchmark::Counter(bilder, benchmark::Counter::kAvgIterations);
    // Seconds per painted frame (both painted widgets; a flip counts its first frame).
    state.counters["s_per_frame"] =
        benchmark::Counter(double(bilder), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A week: every row, then one page on (its first frame after the read) and
// every row again, then back.
void seite_woche_und_blaettern(benchmark::State& state)
{
    SeitenPlan plan;
    if (!plan.geladen()) {
        state.SkipWithError("the page did not load");
        return;
    }
    int bilder = 0;
    for (auto _ : state) {
        bilder += plan.durchscrollen();
        plan.seite->vor();
        if (!plan.geladen()) {
            state.SkipWithError("the next page did not load");
            return;
        }
        benchmark::DoNotOptimize(plan.seite->raster()->tagesFlaeche()->grab());
        ++bilder;
        bilder += plan.durchscrollen();
        plan.seite->zurueck();
        plan.geladen();
    }
    zaehlen(state, bilder);
}
BENCHMARK(seite_woche_und_blaettern)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The month view: 31 days of 200 rows.
void seite_monat31(benchmark::State& state)
{
    SeitenPlan plan;
    plan.seite->ansichtWechseln(WochenplanAnsicht::monat);
    if (!plan.geladen()) {
        state.SkipWithError("the month did not load");
        return;
    }
    int bilder = 0;
    for (auto _ : state)
        bilder += plan.durchscrollen();
    zaehlen(state, bilder);
}
BENCHMARK(seite_monat31)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return veyl::bench::widgetBenchmarksAusfuehren(argc, argv);
}
