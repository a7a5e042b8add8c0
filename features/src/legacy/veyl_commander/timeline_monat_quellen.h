#pragma once

#include "async/veyl_stream.h"
#include "document/veyl_document.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace veyl::compat {
class Ruduvuza;
}

namespace veyl::dispatch {
struct PlannerDay;
struct TrainRunRange;
} // namespace veyl::dispatch

namespace veyl::working_time {
class WorkingTimeLimits;
}

namespace veyl::veyl_commander {

// What the timeline's month grid, month sidebar and day plan read, each
// replaceable in tests. Nothing here writes.
struct TimelineMonatQuellen {
    // The employee's roster days from the first to the last day, live.
    std::function<VeylStream<QList<dispatch::PlannerDay>>(QString, DateTime, DateTime)> tage;
    // The employee's roster day of a date, read once.
    std::function<QCoro::Task<std::optional<VeylDocument>>(QString, DateTime)> tag;
    // The employee's lock document of the month "yyyyMM", live.
    std::function<VeylStream<std::optional<VeylDocument>>(QString, QString)> sperre;
    // The tenant's planned runs departing from the first to the last moment.
    std::function<VeylStream<dispatch::TrainRunRange>(QString, DateTime, DateTime)> fahrten;
    // The tenant's working-time limits (the statutory ones when unreadable).
    std::function<QCoro::Task<working_time::WorkingTimeLimits>()> grenzen;
    // The tenant the planner acts for, "default" when none.
    std::function<QString()> mandant;
    std::function<DateTime()> uhr;
    // Calls the action once after the delay unless the handle is dropped or
    // cancelled first; tests hand in a timer they fire themselves.
    std::function<VeylSubscription(std::chrono::milliseconds, std::function<void()>)> frist;
    // The debug log.
    std::function<void(const QString&)> log;
};

// The store of the signed-in user, a real single-shot timer and the debug log.
TimelineMonatQuellen timelineMonatQuellen(const compat::Ruduvuza& basis);

// How long a read of the month sidebar and the day plan may take.
inline constexpr std::chrono::milliseconds kTimelineLeseFrist{20000};

// Awaits a read of these sources and hands its outcome to exactly one of
// the two callbacks.
template <typename T>
QCoro::Task<void> quelleAbwarten(QCoro::Task<T> lesen, std::function<void(T)> gut,
                                 std::function<void(std::exception_ptr)> schlecht)
{
    std::exception_ptr fehler;
    std::optional<T> wert;
    try {
        wert.emplace(co_await std::move(lesen));
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler)
        schlecht(fehler);
    else
        gut(std::move(*wert));
}

} // namespace veyl::veyl_commander
