// The roster administration hub with 200 employees, each with a live day
// status: opening until every entry shows its status, and scrolling the
// list from top to bottom with a repaint at every step.
#include "bench_support.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/roster_admin/admin_dienstplan_verwaltung_page.h"

#include "store/memory_store.h"

#include "session_of.h"
#include "switchable_session.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>


#include <memory>

namespace {

using namespace veyl;
using namespace veyl::legacy::roster_admin;

constexpr int kEmployees = 200;

struct Tenant {
    MemoryStore store;
    veyl::testing::SwitchableSession sitzung{veyl::testing::sessionOf("t1", "disp", {VeylRole::dispatcher})};
    QTemporaryDir bahnhoefe;

    Tenant()
    {
        MemoryStore::Seed users;
        users.append({QStringLiteral("disp"),
                      VeylMap{{QStringLiteral("tenantId"), "t1"},
                              {QStringLiteral("displayName"), "Dora Dispo"},
                              {QStringLiteral("roles"), VeylList{"dispatcher"}}}});
        const char* rollen[] = {"driver", "kastelor", "dispatcher", "accounting"};
        const char* status[] = {"none", "urlaub", "krank", "frei"};
        for (int i = 0; i < kEmployees; ++i) {
            const QString uid = QStringLiteral("u%1").arg(i);
            users.append({uid, VeylMap{{QStringLiteral("tenantId"), "t1"},
                                       {QStringLiteral("displayName"), QStringLiteral("Mitarbeiter %1").arg(i, 3, 10, QLatin1Char('0'))},
                                       {QStringLiteral("email"), QStringLiteral("m%1@firma.de").arg(i)},
                                       {QStringLiteral("roles"), VeylList{rollen[i % 4]}}}});
            VeylMap tag{{QStringLiteral("tenantId"), "t1"},
                        {QStringLiteral("date"), "20250305"},
                        {QStringLiteral("dayStatus"), status[i % 4]}};
            if (i % 4 == 0)
                tag.insert(QStringLiteral("shifts"),
                           VeylList{VeylMap{{QStringLiteral("locationName"), "Leipzig Hbf"},
                                            {QStringLiteral("scheduleStartTime"), "2025-03-05T06:30:00.000"}}});
            MemoryStore::Seed tage;
            tage.append({QStringLiteral("20250305"), tag});
            store.seedAll(QStringLiteral("users/") + uid + QStringLiteral("/dailyEntries"), tage);
        }
        store.seedAll(QStringLiteral("users"), users);
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store);
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sitzung);
    }
    ~Tenant() { compat::LegacyDi::clear(); }

    std::unique_ptr<AdminDienstplanVerwaltungPage> hub()
    {
        AdminDienstplanVerwaltungPage::Optionen optionen;
        optionen.datum = QDate(2025, 3, 5);
        optionen.bahnhofsOrdner = bahnhoefe.path();
        auto seite = std::make_unique<AdminDienstplanVerwaltungPage>(DienstplanVerwaltungDaten(), optionen);
        seite->resize(900, 800);
        seite->show();
        return seite;
    }
};

bool allesGeladen(const AdminDienstplanVerwaltungPage& seite)
{
    const QStringList ids = seite.angezeigteIds();
    if (ids.size() != kEmployees + 1)
        return false;
    for (const QString& id : ids) {
        if (seite.karte(id)->status()->laedt())
            return false;
    }
    return true;
}

void hubOpensWithLiveStatus(benchmark::State& state)
{
    Tenant tenant;
    for (auto _ : state) {
        auto seite = tenant.hub();
        if (!bench::bisDann([&] { return allesGeladen(*seite); }, 30000)) {
            state.SkipWithError("the hub did not load");
            return;
        }
        seite.reset();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(hubOpensWithLiveStatus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void hubScrollsTopToBottom(benchmark::State& state)
{
    Tenant tenant;
    auto seite = tenant.hub();
    if (!bench::bisDann([&] { return allesGeladen(*seite); }, 30000)) {
        state.SkipWithError("the hub did not load");
        return;
    }
    QScrollBar* leiste = seite->liste()->verticalScrollBar();
    int schritte = 0;
    for (auto _ : state) {
        for (int wert = 0; wert <= leiste->maximum(); wert += 120) {
            leiste->setValue(wert);
            // Render what the viewport shows now (the offscreen platform exposes no window).
            benchmark::DoNotOptimize(seite->liste()->viewport()->grab());
            ++schritte;
        }
        leiste->setValue(0);
    }
    state.counters["steps"] = benchmark::Counter(schritte, benchmark::Counter::kAvgIterations);
}
BENCHMARK(hubScrollsTopToBottom)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return veyl::bench::widgetBenchmarksAusfuehren(argc, argv);
}
