#pragma once

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>

#include <memory>

namespace veyl::home {

// Passes one "it is over" on to a waiting coroutine. The coroutine owns it,
// so the wake-up survives the object that caused it (QCoro resumes a signal
// wait through a queued call, which dies with the emitting object).
class VeylCloseRelay : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Only the first call counts: a close followed by the deletion must not
    // wake the waiting coroutine twice.
    void fire()
    {
        if (m_fired)
            return;
        m_fired = true;
        Q_EMIT fired();
    }

Q_SIGNALS:
    void fired();

private:
    bool m_fired = false;
};

// Waits until the object emits the signal or is destroyed, whichever comes
// first; never hangs on a page or dialog that is deleted right after closing.
template <typename T, typename Signal>
[[nodiscard]] QCoro::Task<void> veylUntilClosed(T* object, Signal signal)
{
    auto relay = std::make_unique<VeylCloseRelay>();
    if (!object)
        co_return;
    QObject::connect(object, signal, relay.get(), &VeylCloseRelay::fire);
    QObject::connect(object, &QObject::destroyed, relay.get(), &VeylCloseRelay::fire);
    co_await qCoro(relay.get(), &VeylCloseRelay::fired);
}

} // namespace veyl::home
