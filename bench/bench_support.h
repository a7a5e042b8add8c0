#pragma once

// What the widget benchmarks share: waiting on the event loop, the roster
// month they read, and their main.

#include "store/memory_store.h"
#include "time/date_time.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace veyl::bench {

// Runs the event loop until the condition holds; false after `grenzeMs`.
template <typename Pred>
bool bisDann(Pred pred, qint64 grenzeMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!pred()) {
        if (timer.elapsed() > grenzeMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// `mitarbeiter` employees "u000" … of tenant "t1" (every third a Kastelor,
// the others drivers) with a status or an early shift on every day of
// March 2025.
inline void maerzDienstplanSaeen(MemoryStore& store, int mitarbeiter)
{
    MemoryStore::Seed users;
    const char* status[] = {"none", "none", "urlaub", "none", "krank", "frei", "none"};
    for (int i = 0; i < mitarbeiter; ++i) {
        const QString uid = QStringLiteral("u%1").arg(i, 3, 10, QLatin1Char('0'));
        users.append({uid, VeylMap{{QStringLiteral("tenantId"), "t1"},
                                   {QStringLiteral("displayName"), QStringLiteral("Mitarbeiter %1").arg(uid)},
                                   {QStringLiteral("roles"), VeylList{i % 3 ? "driver" : "kastelor"}}}});
        MemoryStore::Seed tage;
        for (int d = 1; d <= 31; ++d) {
            const DateTime tag = DateTime::local(2025, 3, d);
            VeylMap eintrag{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("dayStatus"), status[(i + d) % 7]}};
            if ((i + d) % 7 == 0 || (i + d) % 7 == 3)
                eintrag.insert(QStringLiteral("shifts"),
                               VeylList{VeylMap{{QStringLiteral("locationName"), "Leipzig Hbf"},
                                                {QStringLiteral("activity"), "Rangierdienst"},
                                                {QStringLiteral("clientName"), "Rhein Cargo"},
                                                {QStringLiteral("scheduleStartTime"),
                                                 DateTime::local(2025, 3, d, 6).toIso8601String()},
                                                {QStringLiteral("scheduleEndTime"),
                                                 DateTime::local(2025, 3, d, 14).toIso8601String()}}});
            tage.append({tag.dayKey(), eintrag});
        }
        store.seedAll(QStringLiteral("users/") + uid + QStringLiteral("/dailyEntries"), tage);
    }
    store.seedAll(QStringLiteral("users"), users);
}

// The main of a benchmark that needs widgets: an offscreen application.
inline int widgetBenchmarksAusfuehren(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}

} // namespace veyl::bench
