#pragma once

#include "store/veyl_store.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace veyl {

// The task's result, or VeylTimeout (classified as unavailable) when it has
// not finished within the limit. A task that runs late goes on by itself;
// its result is then dropped. The task is taken by reference from a named
// variable of the caller (a class temporary in a co_await expression that
// throws is destroyed twice by g++ 12: core/src/async/README.md).
template <typename T>
QCoro::Task<T> withTimeLimit(QCoro::Task<T>&& task, std::chrono::milliseconds limit)
{
    struct State {
        bool finished = false;
        std::exception_ptr error;
        std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    };
    auto state = std::make_shared<State>();
    // Fires when time is up, or at once when the task finishes first.
    auto deadline = std::make_shared<QTimer>();
    deadline->setSingleShot(true);
    deadline->start(limit);
    auto work = [](QCoro::Task<T> t, std::shared_ptr<State> st, std::shared_ptr<QTimer> timer) -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(t);
            else
                st->value = co_await std::move(t);
        } catch (...) {
            st->error = std::current_exception();
        }
        st->finished = true;
        timer->start(0);
    };
    [[maybe_unused]] QCoro::Task<void> pending = work(std::move(task), state, deadline);
    if (!state->finished)
        co_await qCoro(deadline.get(), &QTimer::timeout);
    if (!state->finished)
        throw VeylTimeout(QStringLiteral("Zeitlimit überschritten"));
    if (state->error)
        std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*state->value);
}

} // namespace veyl
