#pragma once

#include <coroutine>
#include <utility>

namespace veyl::testing {

// A point a test coroutine stops at until the test opens it: lets a test
// change the store while a task or a transaction's handler is waiting.
struct Latch {
    bool open = false;
    std::coroutine_handle<> waiter;

    void release()
    {
        open = true;
        if (std::coroutine_handle<> h = std::exchange(waiter, {}))
            h.resume();
    }
};

// co_await LatchWait{&latch}: goes on at once when the latch is open.
struct LatchWait {
    Latch* latch;
    bool await_ready() const noexcept { return latch->open; }
    void await_suspend(std::coroutine_handle<> h) { latch->waiter = h; }
    void await_resume() const noexcept {}
};

} // namespace veyl::testing
