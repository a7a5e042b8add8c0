#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace veyl {

// The end of an operation that several coroutines wait for: a page load that
// later loads of the same page join, the tail of a queue of writes. Finished
// once, with or without a failure; waiting never throws, the waiter reads the
// failure itself. The waiters resume inside finish, in the order they came.
// UI thread only.
class VeylCompletion {
public:
    bool isDone() const { return m_done; }
    std::exception_ptr failure() const { return m_failure; }

    void finish(std::exception_ptr failure = {})
    {
        if (m_done)
            return;
        m_done = true;
        m_failure = std::move(failure);
        const std::vector<std::coroutine_handle<>> waiting = std::exchange(m_waiting, {});
        for (std::coroutine_handle<> handle : waiting)
            handle.resume();
    }

    // co_await *completion (or co_await completion->done()) resumes once it
    // finished.
    struct Awaiter {
        VeylCompletion* completion;
        bool await_ready() const noexcept { return completion->m_done; }
        void await_suspend(std::coroutine_handle<> handle) { completion->m_waiting.push_back(handle); }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() { return Awaiter{this}; }

    static std::shared_ptr<VeylCompletion> finished()
    {
        auto done = std::make_shared<VeylCompletion>();
        done->finish();
        return done;
    }

private:
    bool m_done = false;
    std::exception_ptr m_failure;
    std::vector<std::coroutine_handle<>> m_waiting;
};

using VeylCompletionPtr = std::shared_ptr<VeylCompletion>;

} // namespace veyl
