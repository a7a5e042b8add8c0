#pragma once

#include "async/veyl_stream.h"

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace veyl {

// Joins live streams of the same kind into one: every listener subscribes to
// all sources; once each source has delivered a value, every further value
// of any source (and that first complete set) yields combine(latest values in
// source order). An error of a source, and one thrown by combine, reaches the
// listener's error handler and the join goes on. Cancelling the joined
// subscription cancels every source subscription, one after the other.
template <typename T, typename Combine>
auto veylJoinStreams(std::vector<VeylStream<T>> sources, Combine combine)
    -> VeylStream<std::invoke_result_t<Combine&, const std::vector<T>&>>
{
    using R = std::invoke_result_t<Combine&, const std::vector<T>&>;
    return VeylStream<R>([sources, combine](typename VeylStream<R>::OnData onData,
                                            typename VeylStream<R>::OnError onError) {
        struct State {
            std::vector<std::optional<T>> latest;
            std::vector<VeylSubscription> subscriptions;
        };
        auto state = std::make_shared<State>();
        state->latest.resize(sources.size());
        std::weak_ptr<State> weak = state;
        for (std::size_t position = 0; position < sources.size(); ++position) {
            state->subscriptions.push_back(sources[position].listen(
                [weak, position, combine, onData, onError](const T& value) {
                    const std::shared_ptr<State> current = weak.lock();
                    if (!current)
                        return;
                    current->latest[position] = value;
                    std::vector<T> values;
                    values.reserve(current->latest.size());
                    for (const std::optional<T>& latest : current->latest) {
                        if (!latest)
                            return;
                        values.push_back(*latest);
                    }
                    std::exception_ptr failure;
                    try {
                        R result = combine(values);
                        onData(result);
                        return;
                    } catch (...) {
                        failure = std::current_exception();
                    }
                    onError(failure);
                },
                [weak, onError](std::exception_ptr error) {
                    if (weak.lock())
                        onError(error);
                }));
        }
        return VeylSubscription([state] {
            for (VeylSubscription& subscription : state->subscriptions)
                subscription.cancel();
        });
    });
}

} // namespace veyl
