// The absence overview's year view for 200 employees with a day document for
// every day of the year: reading them through the loader, building the
// model, and counting and painting the whole grid.
#include "bench_support.h"
#include "features/absence_overview/absence_grid.h"
#include "features/absence_overview/dispo_absence_loader.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"

#include "roster/roster_day.h"
#include "store/memory_store.h"

#include "run_task.h"
#include "session_of.h"
#include "switchable_session.h"

#include <QApplication>
#include <QImage>
#include <QPainter>


namespace {

using namespace veyl;
using namespace veyl::absence_overview;

constexpr int kAbwBenchMitarbeiter = 200;
const DateTime kAbwBenchErster = DateTime::local(2026, 1, 1);
const DateTime kAbwBenchLetzter = DateTime::local(2026, 12, 31);

// Every employee has a document for each day: mostly working days, with
// blocks of vacation, single sick and wish-off days spread over the year,
// and a pending request every few employees.
struct AbwBenchFirma {
    MemoryStore store;
    veyl::testing::SwitchableSession sitzung{veyl::testing::sessionOf("t1", "disp", {VeylRole::dispatcher})};

    AbwBenchFirma()
    {
        MemoryStore::Seed users;
        MemoryStore::Seed antraege;
        for (int i = 0; i < kAbwBenchMitarbeiter; ++i) {
            const QString uid = QStringLiteral("u%1").arg(i);
            users.append({uid, VeylMap{{QStringLiteral("tenantId"), "t1"},
                                       {QStringLiteral("displayName"),
                                        QStringLiteral("Mitarbeiter %1").arg(i, 3, 10, QLatin1Char('0'))},
                                       {QStringLiteral("roles"), VeylList{i % 3 == 0 ? "kastelor" : "driver"}}}});
            MemoryStore::Seed tage;
            for (QDate tag(2026, 1, 1); tag.year() == 2026; tag = tag.addDays(1)) {
                const int n = tag.dayOfYear();
                roster::RosterDayStatus status = roster::RosterDayStatus::none;
                if ((n + i * 7) % 60 < 5)
                    status = roster::RosterDayStatus::vacation;
                else if ((n * 3 + i) % 97 == 0)
                    status = roster::RosterDayStatus::sick;
                else if ((n + i) % 41 == 0)
                    status = roster::RosterDayStatus::wishOff;
                else if (tag.dayOfWeek() >= 6)
                    status = roster::RosterDayStatus::off;
                tage.append({tag.toString(QStringLiteral("yyyyMMdd")),
                             VeylMap{{QStringLiteral("tenantId"), "t1"},
                                     {QStringLiteral("dayStatus"), roster::code(status)},
                                     {QStringLiteral("remarks"), "Dienst"}}});
            }
            store.seedAll(QStringLiteral("users/") + uid + QStringLiteral("/dailyEntries"), tage);
            if (i % 4 == 0) {
                const QDate von = QDate(2026, 1, 1).addDays((i * 11) % 350);
                const DateTime erster = DateTime::local(von.year(), von.month(), von.day());
                antraege.append({QStringLiteral("r%1").arg(i),
                                 VeylMap{{QStringLiteral("tenantId"), "t1"},
                                         {QStringLiteral("userId"), uid},
                                         {QStringLiteral("type"), "urlaub"},
                                         {QStringLiteral("status"), "pending"},
                                         {QStringLiteral("startDate"), erster},
                                         {QStringLiteral("endDate"), erster.add(std::chrono::hours(24 * 6))}}});
            }
        }
        users.append({QStringLiteral("disp"), VeylMap{{QStringLiteral("tenantId"), "t1"},
                                                      {QStringLiteral("displayName"), "Dora Dispo"},
                                                      {QStringLiteral("roles"), VeylList{"dispatcher"}}}});
        store.seedAll(QStringLiteral("users"), users);
        store.seedAll(QStringLiteral("time_off_requests"), antraege);
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store);
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sitzung);
    }
    ~AbwBenchFirma() { compat::LegacyDi::clear(); }

    AbsenceLoad laden() const
    {
        const DispoAbsenceLoader loader{compat::Ruduvuza()};
        return veyl::testing::runTask(loader.load(kAbwBenchErster, kAbwBenchLetzter));
    }
};

absence::AbsenceOverview modell(const AbsenceLoad& load)
{
    return absence::AbsenceOverview::build(load.days, load.people, load.requests, load.sickVisible, kAbwBenchErster,
                                           kAbwBenchLetzter);
}

// Reads every day document of the year of all 200 employees.
void yearIsRead(benchmark::State& state)
{
    AbwBenchFirma firma;
    for (auto _ : state) {
        const AbsenceLoad load = firma.laden();
        if (load.people.size() != kAbwBenchMitarbeiter) {
            state.SkipWithError("not every employee was read");
            return;
        }
        benchmark::DoNotOptimize(load.days.size());
    }
}
BENCHMARK(yearIsRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The model and the threshold queries the page asks for.
void yearModelIsBuilt(benchmark::State& state)
{
    AbwBenchFirma firma;
    const AbsenceLoad load = firma.laden();
    for (auto _ : state) {
        const absence::AbsenceOverview overview = modell(load).filtered(absence::AbsenceGroup::all, QString());
        benchmark::DoNotOptimize(overview.overThreshold(3).size() + overview.overThresholdWithRequests(3).size());
    }
}
BENCHMARK(yearModelIsBuilt)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The grid takes the overview (counts and spoken labels) and paints all of
// it: 200 rows by 365 days, header and counts.
void yearGridIsPainted(benchmark::State& state)
{
    AbwBenchFirma firma;
    const absence::AbsenceOverview overview = modell(firma.laden());
    AbsenceGrid grid([](const QDate&) {});
    grid.resize(1400, 800);
    for (auto _ : state) {
        grid.zeigen(overview, absence::AbsenceRange::year, 3, QDate(2026, 6, 15));
        AbsenceGridCanvas* canvas = grid.canvas();
        QImage bild(canvas->size(), QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::white);
        canvas->render(&bild);
        benchmark::DoNotOptimize(bild.constBits());
    }
}
BENCHMARK(yearGridIsPainted)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)
    ->ReportAggregatesOnly(true);

// All of it, as one reload of the year view.
void yearViewReadAndPainted(benchmark::State& state)
{
    AbwBenchFirma firma;
    AbsenceGrid grid([](const QDate&) {});
    grid.resize(1400, 800);
    for (auto _ : state) {
        grid.zeigen(modell(firma.laden()), absence::AbsenceRange::year, 3, QDate(2026, 6, 15));
        QImage bild(grid.canvas()->size(), QImage::Format_ARGB32_Premultiplied);
        grid.canvas()->render(&bild);
        benchmark::DoNotOptimize(bild.constBits());
    }
}
BENCHMARK(yearViewReadAndPainted)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return veyl::bench::widgetBenchmarksAusfuehren(argc, argv);
}
