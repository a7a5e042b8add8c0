#pragma once

#include <QtGlobal>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace veyl {

// The handle of a live read. Cancels the read when destroyed or on cancel();
// cancelling twice is harmless.
class VeylSubscription {
public:
    VeylSubscription() = default;
    explicit VeylSubscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    VeylSubscription(VeylSubscription&& other) noexcept : m_cancel(std::exchange(other.m_cancel, {})) {}
    VeylSubscription& operator=(VeylSubscription&& other) noexcept;
    VeylSubscription(const VeylSubscription&) = delete;
    VeylSubscription& operator=(const VeylSubscription&) = delete;
    ~VeylSubscription() { cancel(); }

    void cancel();
    bool isActive() const { return bool(m_cancel); }

private:
    std::function<void()> m_cancel;
};

// A live sequence of values (a document, a query result). Nothing happens
// until someone listens; every listener gets its own subscription. Values and
// errors are delivered on the thread that owns the source, the UI thread.
template <typename T>
class VeylStream {
public:
    using OnData = std::function<void(const T&)>;
    using OnError = std::function<void(std::exception_ptr)>;
    using ListenFn = std::function<VeylSubscription(OnData, OnError)>;

    VeylStream() = default;
    explicit VeylStream(ListenFn listen) : m_listen(std::move(listen)) {}

    bool isValid() const { return bool(m_listen); }

    VeylSubscription listen(OnData onData, OnError onError = {}) const
    {
        if (!m_listen)
            return {};
        return m_listen(std::move(onData), onError ? std::move(onError) : [](std::exception_ptr) {});
    }

    // A stream of f(value); an exception thrown by f reaches the error handler.
    template <typename F>
    auto map(F f) const -> VeylStream<std::invoke_result_t<F, const T&>>
    {
        using U = std::invoke_result_t<F, const T&>;
        ListenFn source = m_listen;
        return VeylStream<U>([source, f](typename VeylStream<U>::OnData onData,
                                         typename VeylStream<U>::OnError onError) {
            if (!source)
                return VeylSubscription();
            return source(
                [f, onData, onError](const T& value) {
                    std::exception_ptr failure;
                    try {
                        U mapped = f(value);
                        onData(mapped);
                        return;
                    } catch (...) {
                        failure = std::current_exception();
                    }
                    onError(failure);
                },
                onError);
        });
    }

private:
    ListenFn m_listen;
};

// The writing end of a broadcast stream: every listener gets each value that
// is added while it listens. A listener that cancels during delivery is not
// called again; one added during delivery waits for the next value.
template <typename T>
class VeylStreamController {
public:
    VeylStreamController() : m_state(std::make_shared<State>()) {}

    VeylStream<T> stream() const
    {
        std::weak_ptr<State> weak = m_state;
        return VeylStream<T>([weak](typename VeylStream<T>::OnData onData,
                                    typename VeylStream<T>::OnError onError) {
            auto state = weak.lock();
            if (!state)
                return VeylSubscription();
            const quint64 id = ++state->nextId;
            state->listeners.emplace(id, Listener{std::move(onData), std::move(onError)});
            if (state->onFirstListen && state->listeners.size() == 1)
                state->onFirstListen();
            return VeylSubscription([weak, id] {
                if (auto s = weak.lock()) {
                    s->listeners.erase(id);
                    if (s->listeners.empty() && s->onLastCancel)
                        s->onLastCancel();
                }
            });
        });
    }

    void add(const T& value) { deliver([&](const Listener& l) { l.onData(value); }); }
    void addError(std::exception_ptr error) { deliver([&](const Listener& l) { l.onError(error); }); }
    bool hasListener() const { return !m_state->listeners.empty(); }

    // Called when the first listener arrives and when the last one leaves.
    void setOnFirstListen(std::function<void()> f) { m_state->onFirstListen = std::move(f); }
    void setOnLastCancel(std::function<void()> f) { m_state->onLastCancel = std::move(f); }

private:
    struct Listener {
        typename VeylStream<T>::OnData onData;
        typename VeylStream<T>::OnError onError;
    };
    struct State {
        std::map<quint64, Listener> listeners;
        quint64 nextId = 0;
        std::function<void()> onFirstListen;
        std::function<void()> onLastCancel;
    };

    template <typename F>
    void deliver(F call)
    {
        auto state = m_state;
        std::vector<quint64> ids;
        ids.reserve(state->listeners.size());
        for (const auto& [id, _] : state->listeners)
            ids.push_back(id);
        for (quint64 id : ids) {
            auto it = state->listeners.find(id);
            if (it == state->listeners.end())
                continue;
            const Listener listener = it->second;
            call(listener);
        }
    }

    std::shared_ptr<State> m_state;
};

} // namespace veyl
