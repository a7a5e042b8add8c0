#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace veyl::legacy::roster {

// A one-shot timer of the roster's save debounce. The roster takes a factory
// of them so that tests drive time themselves instead of waiting.
class RosterTimer {
public:
    virtual ~RosterTimer() = default;
    // (Re)starts the timer; the action runs once after the delay on the UI
    // thread unless the timer is stopped or started again first.
    virtual void start(std::chrono::milliseconds delay, std::function<void()> action) = 0;
    virtual void stop() = 0;
};

using RosterTimerFactory = std::function<std::unique_ptr<RosterTimer>()>;

// Timers of the Qt event loop.
std::unique_ptr<RosterTimer> qtRosterTimer();

} // namespace veyl::legacy::roster
