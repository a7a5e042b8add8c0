#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

namespace veyl::legacy::wagon_list_pro {

// The one clock of the animated effects. Every running effect layer signs on
// with a callback that repaints that layer alone; while anyone is signed on a
// timer ticks about 60 times a second and calls them. The layers report how
// long their painting took, and the ticker hands those times, one per frame,
// to the frame-time listener (the performance probe of `LivingUi`): Qt
// Widgets reports no frame timings of its own. UI thread only.
class LivingTicker : public QObject {
    Q_OBJECT
public:
    static constexpr int kFrameMs = 16;

    static LivingTicker& instance();

    // Milliseconds on a steady clock (or the clock a test set).
    qint64 now() const;
    // Tests: a clock of their own; empty gives the steady clock back.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    // `frame` is called on every `every`-th tick while `owner` lives.
    void subscribe(QObject* owner, std::function<void()> frame, int every = 1);
    void unsubscribe(QObject* owner);
    bool isSubscribed(const QObject* owner) const;
    int subscribers() const { return int(m_subscribers.size()); }
    bool isTicking() const { return m_timer.isActive(); }

    // An effect layer's paint time in microseconds, added to the frame.
    void reportPaintTime(qint64 micros);
    // The frame-time listener; empty removes it.
    void setFrameTimingsListener(std::function<void(const QList<qint64>&)> listener);
    bool hasFrameTimingsListener() const { return bool(m_listener); }

    // One frame: the last frame's paint time goes to the listener, then the
    // subscribers repaint. The timer calls it; tests may call it directly.
    void tick();

private:
    LivingTicker();
    void startOrStop();

    struct Subscriber {
        QPointer<QObject> owner;
        std::function<void()> frame;
        int every = 1;
    };

    QTimer m_timer;
    std::function<qint64()> m_clock;
    std::vector<Subscriber> m_subscribers;
    std::function<void(const QList<qint64>&)> m_listener;
    qint64 m_ticks = 0;
    qint64 m_paintMicros = 0;
    bool m_painted = false;
};

} // namespace veyl::legacy::wagon_list_pro
