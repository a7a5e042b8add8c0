#pragma once

#include "async/veyl_stream.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>

namespace veyl {

namespace detail {

template <typename T>
class FirstValueAwaiter {
public:
    explicit FirstValueAwaiter(VeylStream<T> stream) : m_stream(std::move(stream)), m_state(std::make_shared<State>())
    {
    }

    bool await_ready()
    {
        std::weak_ptr<State> weak = m_state;
        m_state->subscription = m_stream.listen([weak](const T& value) { settle(weak, value, nullptr); },
                                         [weak](std::exception_ptr error) { settle(weak, std::nullopt, error); });
        if (!m_stream.isValid() && !m_state->settled())
            m_state->value = T{};
        return m_state->settled();
    }

    void await_suspend(std::coroutine_handle<> waiter) { m_state->waiter = waiter; }

    T await_resume()
    {
        m_state->subscription.cancel();
        if (m_state->error)
            std::rethrow_exception(m_state->error);
        return std::move(*m_state->value);
    }

private:
    struct State {
        std::optional<T> value;
        std::exception_ptr error;
        std::coroutine_handle<> waiter;
        VeylSubscription subscription;
        bool settled() const { return value.has_value() || bool(error); }
    };

    // The first value or error settles; the waiting coroutine resumes from
    // the event loop, never inside the stream's delivery.
    static void settle(const std::weak_ptr<State>& weak, const std::optional<T>& value, std::exception_ptr error)
    {
        const std::shared_ptr<State> state = weak.lock();
        if (!state || state->settled())
            return;
        if (error)
            state->error = error;
        else
            state->value = value;
        if (std::coroutine_handle<> waiter = std::exchange(state->waiter, {}))
            QMetaObject::invokeMethod(QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }

    VeylStream<T> m_stream;
    std::shared_ptr<State> m_state;
};

} // namespace detail

// Awaits the first value of a live read (the stream's error is thrown) and
// then cancels it. A stream that is not valid gives an empty value at once.
// Needs a running event loop when the value arrives later.
template <typename T>
detail::FirstValueAwaiter<T> veylFirstValue(VeylStream<T> stream)
{
    return detail::FirstValueAwaiter<T>(std::move(stream));
}

} // namespace veyl
