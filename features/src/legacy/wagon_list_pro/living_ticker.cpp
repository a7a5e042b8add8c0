#include "living_ticker.h"

#include <QElapsedTimer>

#include <algorithm>

namespace veyl::legacy::wagon_list_pro {

LivingTicker::LivingTicker()
{
    m_timer.setInterval(kFrameMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &LivingTicker::tick);
}

LivingTicker& LivingTicker::instance()
{
    static LivingTicker ticker;
    return ticker;
}

qint64 LivingTicker::now() const
{
    if (m_clock)
        return m_clock();
    static QElapsedTimer steady = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return steady.elapsed();
}

void LivingTicker::subscribe(QObject* owner, std::function<void()> frame, int every)
{
    unsubscribe(owner);
    m_subscribers.push_back({owner, std::move(frame), std::max(1, every)});
    // A layer that goes away unannounced leaves the ticker with it.
    connect(owner, &QObject::destroyed, this, [this, owner] { unsubscribe(owner); });
    startOrStop();
}

void LivingTicker::unsubscribe(QObject* owner)
{
    const auto gone = std::remove_if(m_subscribers.begin(), m_subscribers.end(), [owner](const Subscriber& s) {
        return s.owner.isNull() || s.owner.data() == owner;
    });
    if (gone != m_subscribers.end()) {
        m_subscribers.erase(gone, m_subscribers.end());
        disconnect(owner, &QObject::destroyed, this, nullptr);
    }
    startOrStop();
}

bool LivingTicker::isSubscribed(const QObject* owner) const
{
    return std::any_of(m_subscribers.begin(), m_subscribers.end(),
                       [owner](const Subscriber& s) { return s.owner.data() == owner; });
}

void LivingTicker::reportPaintTime(qint64 micros)
{
    m_paintMicros += std::max<qint64>(0, micros);
    m_painted = true;
}

void LivingTicker::setFrameTimingsListener(std::function<void(const QList<qint64>&)> listener)
{
    m_listener = std::move(listener);
    m_paintMicros = 0;
    m_painted = false;
}

void LivingTicker::tick()
{
    if (m_painted && m_listener) {
        const QList<qint64> frame{m_paintMicros};
        // The listener may remove itself: call a copy.
        const auto listener = m_listener;
        listener(frame);
    }
    m_paintMicros = 0;
    m_painted = false;
    ++m_ticks;
    // A callback may sign layers on or off: walk a copy.
    const std::vector<Subscriber> now = m_subscribers;
    for (const Subscriber& s : now) {
        if (!s.owner.isNull() && m_ticks % s.every == 0)
            s.frame();
    }
}

void LivingTicker::startOrStop()
{
    const bool wanted = !m_subscribers.empty();
    if (wanted && !m_timer.isActive())
        m_timer.start();
    else if (!wanted && m_timer.isActive())
        m_timer.stop();
}

} // namespace veyl::legacy::wagon_list_pro
