#pragma once

#include "async/veyl_stream.h"

#include <QCoroTask>
#include <QList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace veyl {

namespace detail {

template <typename T>
struct DeferredListen {
    bool cancelled = false;
    VeylSubscription inner;
};

template <typename T>
QCoro::Task<void> listenWhenResolved(std::function<QCoro::Task<std::optional<VeylStream<T>>>()> resolve,
                                     std::shared_ptr<DeferredListen<T>> state, typename VeylStream<T>::OnData onData,
                                     typename VeylStream<T>::OnError onError)
{
    std::optional<VeylStream<T>> source;
    std::exception_ptr failure;
    try {
        source = co_await resolve();
    } catch (...) {
        failure = std::current_exception();
    }
    if (state->cancelled)
        co_return;
    if (failure) {
        onError(failure);
        co_return;
    }
    if (!source) {
        onData(T{});
        co_return;
    }
    state->inner = source->listen(std::move(onData), std::move(onError));
}

} // namespace detail

// A live list whose source is found first, on every listen (a path behind a
// check that reads). The resolver's none gives one empty list; its failure
// reaches the error handler. Cancelling before the source is found drops it.
template <typename T>
VeylStream<T> deferredStream(std::function<QCoro::Task<std::optional<VeylStream<T>>>()> resolve)
{
    return VeylStream<T>([resolve](typename VeylStream<T>::OnData onData, typename VeylStream<T>::OnError onError) {
        auto state = std::make_shared<detail::DeferredListen<T>>();
        // Catches everything: dropping the running task loses nothing.
        [[maybe_unused]] QCoro::Task<void> running
            = detail::listenWhenResolved<T>(resolve, state, std::move(onData), std::move(onError));
        return VeylSubscription([state] {
            state->cancelled = true;
            state->inner.cancel();
        });
    });
}

} // namespace veyl
