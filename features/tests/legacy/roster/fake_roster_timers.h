#pragma once

#include "legacy/roster/roster_timer.h"

#include "time/date_time.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace veyl::testing {

// A clock and the roster's one-shot timers under the test's hand: advance
// moves the clock and fires every timer that became due, in order.
class FakeRosterTime {
public:
    explicit FakeRosterTime(DateTime start) : m_now(start) {}

    DateTime now() const { return m_now; }
    std::function<DateTime()> clock()
    {
        return [this] { return m_now; };
    }
    legacy::roster::RosterTimerFactory timers()
    {
        return [this] { return std::unique_ptr<legacy::roster::RosterTimer>(new Timer(this)); };
    }

    void advance(std::chrono::milliseconds step)
    {
        const DateTime until = m_now.add(std::chrono::duration_cast<std::chrono::microseconds>(step));
        while (true) {
            Timer* next = nullptr;
            for (Timer* timer : m_timers)
                if (timer->armed && !(until < timer->due) && (!next || timer->due < next->due))
                    next = timer;
            if (!next)
                break;
            m_now = next->due;
            next->armed = false;
            const std::function<void()> action = next->action;
            action();
        }
        m_now = until;
    }
    // Timers waiting to fire.
    int armed() const
    {
        int count = 0;
        for (const Timer* timer : m_timers)
            count += timer->armed ? 1 : 0;
        return count;
    }

private:
    struct Timer : legacy::roster::RosterTimer {
        explicit Timer(FakeRosterTime* time) : owner(time) { owner->m_timers.push_back(this); }
        ~Timer() override { std::erase(owner->m_timers, this); }
        void start(std::chrono::milliseconds delay, std::function<void()> run) override
        {
            due = owner->m_now.add(std::chrono::duration_cast<std::chrono::microseconds>(delay));
            action = std::move(run);
            armed = true;
        }
        void stop() override { armed = false; }

        FakeRosterTime* owner;
        DateTime due;
        std::function<void()> action;
        bool armed = false;
    };

    DateTime m_now;
    std::vector<Timer*> m_timers;
};

} // namespace veyl::testing
