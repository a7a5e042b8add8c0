// The dispatch timeline with 100 driver lanes, 14 days and 2,000 run bars
// plus a roster day per driver and day: the placement alone, one painted
// frame, a zoom step, new inputs for the same window and a scroll step
// (each with its painted frame).
// Medians over the repetitions.
#include "legacy/veyl_commander/timeline_dienst_balken.h"
#include "legacy/veyl_commander/timeline_kopfspalte.h"
#include "legacy/veyl_commander/timeline_leinwand.h"
#include "legacy/veyl_commander/train_timeline_view.h"

#include "dispatch/planner_data.h"
#include "document/veyl_document.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace veyl;
using namespace veyl::veyl_commander;
using veyl::dispatch::PlannerDay;
using veyl::dispatch::TrainRun;
using veyl::personnel_file::TrainDriver;

constexpr int kLanes = 100;
constexpr int kRuns = 2000;
const QDate kTag(2025, 3, 12);

struct Daten {
    QList<TrainDriver> fahrer;
    QList<TrainRun> fahrten;
    QList<PlannerDay> tage;

    Daten()
    {
        const DateTime start = dispatch_timeline::fensterStart(kTag);
        for (int i = 0; i < kLanes; ++i) {
            TrainDriver d;
            d.id = QStringLiteral("r%1").arg(i);
            d.firebaseUserId = QStringLiteral("u%1").arg(i);
            d.firstName = QStringLiteral("Fahrer");
            d.lastName = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
            fahrer.append(d);
            for (int tag = 0; tag < 14; ++tag) {
                const DateTime beginn = start.add(std::chrono::hours(24 * tag + 5 + i % 6));
                const VeylMap schicht{
                    {QStringLiteral("startTime"), beginn.toIso8601String()},
                    {QStringLiteral("endTime"), beginn.add(std::chrono::hours(9)).toIso8601String()},
                    {QStringLiteral("clientName"), QStringLiteral("Kunde %1").arg(i % 9)},
                    {QStringLiteral("trainRuns"),
                     VeylList{VeylMap{{QStringLiteral("trainNumber"), QStringLiteral("%1").arg(60000 + i)},
                                      {QStringLiteral("departureTime"),
                                       beginn.add(std::chrono::minutes(40)).toIso8601String()},
                                      {QStringLiteral("arrivalTime"), beginn.add(std::chrono::hours(3)).toIso8601String()}}}}};
                const QString schluessel = start.add(std::chrono::hours(24 * tag)).toLocal().date().toString(
                    QStringLiteral("yyyyMMdd"));
                tage.append(PlannerDay{d.firebaseUserId,
                                       VeylDocument(QStringLiteral("dailyEntries"), schluessel,
                                                    VeylMap{{QStringLiteral("dayStatus"), QStringLiteral("none")},
                                                            {QStringLiteral("shifts"), VeylList{schicht}}})});
            }
        }
        for (int i = 0; i < kRuns; ++i) {
            TrainRun r;
            r.id = QStringLiteral("f%1").arg(i);
            r.trainNumber = QStringLiteral("%1").arg(40000 + i);
            r.startStation = QStringLiteral("Halle");
            r.endStation = QStringLiteral("Leipzig");
            r.scheduledDeparture = start.add(std::chrono::minutes((i * 241) % (14 * 24 * 60 - 300)));
            r.scheduledArrival = r.scheduledDeparture.add(std::chrono::minutes(60 + i % 180));
            r.driverId = QStringLiteral("u%1").arg(i % kLanes);
            r.locoId = QStringLiteral("185 %1").arg(i % 40, 3, 10, QLatin1Char('0'));
            fahrten.append(r);
        }
    }
};

const Daten& daten()
{
    static const Daten d;
    return d;
}

struct Ansicht {
    TimelineEingaben eingaben;
    std::unique_ptr<TrainTimelineView> view;

    Ansicht()
    {
        eingaben.runs = daten().fahrten;
        eingaben.drivers = daten().fahrer;
        eingaben.selectedDate = DateTime::local(kTag.year(), kTag.month(), kTag.day(), 9);
        eingaben.onZoomChanged = [](double, double) {};
        TimelineDienste dienste;
        dienste.tage = [](QStringList, DateTime, DateTime) {
            return VeylStream<QList<PlannerDay>>([](auto onData, auto) {
                onData(daten().tage);
                return VeylSubscription();
            });
        };
        view = std::make_unique<TrainTimelineView>(eingaben, dienste, timelineTakt());
        view->resize(1600, 1000);
        view->show();
        QApplication::processEvents();
        view->scrollTo(6 * 24 * eingaben.hourWidth);
    }
};

// Lanes, roster layer and header blocks of the driver lanes.
void platzierung(benchmark::State& state)
{
    Ansicht a;
    const VeylMap& tage = a.view->state().driverDayDataByDate;
    const QSet<QString> eingeteilt = a.view->state().rosteredUids;
    DienstLage lage;
    lage.fensterStart = a.view->windowStart();
    for (auto _ : state) {
        const dispatch_timeline::SpurBelegung belegung =
            dispatch_timeline::fahrerSpuren(daten().fahrten, daten().fahrer, eingeteilt);
        QList<DienstElement> dienste = dienstBalken(belegung.spuren, tage, daten().fahrer, lage);
        int bloecke = 0;
        for (const dispatch_timeline::Spur& spur : belegung.spuren)
            bloecke += kopfFahrerBlock(spur, daten().fahrer, &tage, kTag).has_value();
        benchmark::DoNotOptimize(dienste);
        benchmark::DoNotOptimize(bloecke);
    }
}
BENCHMARK(platzierung)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One painted frame of the canvas (the offscreen platform exposes no window).
void bild(benchmark::State& state)
{
    Ansicht a;
    for (auto _ : state)
        benchmark::DoNotOptimize(a.view->canvas()->grab());
}
BENCHMARK(bild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The planner's new hour width (a rebuild with the new placement) and its frame.
void zoom(benchmark::State& state)
{
    Ansicht a;
    bool breit = false;
    for (auto _ : state) {
        breit = !breit;
        a.eingaben.hourWidth = breit ? 280 : 140;
        a.view->setEingaben(a.eingaben);
        benchmark::DoNotOptimize(a.view->canvas()->grab());
    }
}
BENCHMARK(zoom)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The planner hands the same window again (its data changed elsewhere):
// lanes and bars are placed anew, the roster layer is kept; and the frame.
void neueEingaben(benchmark::State& state)
{
    Ansicht a;
    for (auto _ : state) {
        a.view->setEingaben(a.eingaben);
        benchmark::DoNotOptimize(a.view->canvas()->grab());
    }
}
BENCHMARK(neueEingaben)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One step of horizontal scrolling (a quarter screen) and its frame.
void scrollen(benchmark::State& state)
{
    Ansicht a;
    double x = 0;
    for (auto _ : state) {
        x += 400;
        if (x > a.view->maxOffset())
            x = 0;
        a.view->canvas()->setScroll(x, 0);
        benchmark::DoNotOptimize(a.view->canvas()->grab());
    }
}
BENCHMARK(scrollen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
