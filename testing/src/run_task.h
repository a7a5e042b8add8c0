#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace veyl::testing {

// Default time a test waits for a coroutine: long enough for any local work,
// short enough that a task that never resumes fails one test only.
inline constexpr std::chrono::milliseconds kTaskTimeout{10000};

class TaskTimeout : public std::runtime_error {
public:
    TaskTimeout() : std::runtime_error("task did not finish in time") {}
};

namespace detail {
template <typename T>
struct TaskState {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    QEventLoop* loop = nullptr;
};

template <typename T>
QCoro::Task<void> drive(QCoro::Task<T> task, std::shared_ptr<TaskState<T>> state)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            state->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
    if (state->loop)
        state->loop->quit();
}

template <>
struct TaskState<void> {
    std::optional<bool> value;
    std::exception_ptr error;
    bool done = false;
    QEventLoop* loop = nullptr;
};
} // namespace detail

// Runs a task in a local event loop and returns its value or rethrows its
// failure. Unlike QCoro::waitFor it never hangs on a task that throws.
template <typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds timeout = kTaskTimeout)
{
    auto state = std::make_shared<detail::TaskState<T>>();
    auto driver = detail::drive<T>(std::move(task), state);
    if (!state->done) {
        QEventLoop loop;
        state->loop = &loop;
        QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
        loop.exec();
        state->loop = nullptr;
    }
    if (!state->done)
        throw TaskTimeout();
    if (state->error)
        std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*state->value);
}

// Processes events until the condition holds or the time is up.
template <typename Pred>
bool waitUntil(Pred pred, std::chrono::milliseconds timeout = kTaskTimeout)
{
    QElapsedTimer timer;
    timer.start();
    while (!pred()) {
        if (timer.elapsed() > timeout.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace veyl::testing
