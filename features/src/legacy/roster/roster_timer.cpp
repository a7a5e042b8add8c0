#include "roster_timer.h"

#include <QTimer>

namespace veyl::legacy::roster {

namespace {

class QtRosterTimer final : public RosterTimer {
public:
    QtRosterTimer()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // The action may stop or restart this timer.
            const std::function<void()> action = m_action;
            if (action)
                action();
        });
    }
    void start(std::chrono::milliseconds delay, std::function<void()> action) override
    {
        m_action = std::move(action);
        m_timer.start(delay);
    }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
    std::function<void()> m_action;
};

} // namespace

std::unique_ptr<RosterTimer> qtRosterTimer() { return std::make_unique<QtRosterTimer>(); }

} // namespace veyl::legacy::roster
