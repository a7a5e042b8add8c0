#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace veyl::veyl_commander {

// Arms a time limit: calls `abgelaufen` once `limit` has run out, unless
// `kontext` is gone by then. The planner's loads take one of these so tests
// can run the limit on a fake clock.
using PlanerFrist =
    std::function<void(std::chrono::milliseconds limit, QObject* kontext, std::function<void()> abgelaufen)>;

// The real clock: a single-shot timer on the event loop.
inline PlanerFrist planerFrist()
{
    return [](std::chrono::milliseconds limit, QObject* kontext, std::function<void()> abgelaufen) {
        QTimer::singleShot(limit, kontext, std::move(abgelaufen));
    };
}

// A load that did not answer within its time limit.
class FristUeberschritten : public std::runtime_error {
public:
    explicit FristUeberschritten(std::chrono::milliseconds limit)
        : std::runtime_error(("Zeitlimit von " + std::to_string(limit.count() / 1000) + " s überschritten").c_str())
    {
    }
};

namespace frist_detail {

// One race between a load and its limit: the first to finish decides, the
// later one changes nothing (a late answer is dropped).
template <typename T>
struct Rennen {
    bool fertig = false;
    std::optional<T> wert;
    std::exception_ptr fehler;
    std::vector<std::coroutine_handle<>> wartende;

    void beenden(std::optional<T> w, std::exception_ptr f)
    {
        if (fertig)
            return;
        fertig = true;
        wert = std::move(w);
        fehler = std::move(f);
        for (std::coroutine_handle<> h : std::exchange(wartende, {}))
            h.resume();
    }
};

template <typename T>
struct WarteAuf {
    Rennen<T>* rennen;
    bool await_ready() const noexcept { return rennen->fertig; }
    void await_suspend(std::coroutine_handle<> h) { rennen->wartende.push_back(h); }
    void await_resume() const noexcept {}
};

template <typename T>
QCoro::Task<void> laufen(QCoro::Task<T> aufgabe, std::shared_ptr<Rennen<T>> rennen)
{
    try {
        T wert = co_await std::move(aufgabe);
        rennen->beenden(std::optional<T>(std::move(wert)), nullptr);
    } catch (...) {
        rennen->beenden(std::nullopt, std::current_exception());
    }
}

} // namespace frist_detail

// The load's value, its failure, or FristUeberschritten when `frist` runs
// out first. The load runs on after a time-out; its answer is dropped.
// Coroutines here follow core/src/async/README.md#coroutine-rules.
template <typename T>
QCoro::Task<T> mitFrist(QCoro::Task<T> aufgabe, std::chrono::milliseconds limit, PlanerFrist frist, QObject* kontext)
{
    auto rennen = std::make_shared<frist_detail::Rennen<T>>();
    if (frist)
        frist(limit, kontext, [rennen, limit] {
            rennen->beenden(std::nullopt, std::make_exception_ptr(FristUeberschritten(limit)));
        });
    [[maybe_unused]] QCoro::Task<void> laeuft = frist_detail::laufen<T>(std::move(aufgabe), rennen);
    co_await frist_detail::WarteAuf<T>{rennen.get()};
    if (rennen->fehler)
        std::rethrow_exception(rennen->fehler);
    co_return T(*rennen->wert);
}

} // namespace veyl::veyl_commander
