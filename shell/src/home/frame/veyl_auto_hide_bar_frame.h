#pragma once

#include <QEvent>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QPropertyAnimation;
class QTimer;

namespace veyl {

// The frame of a page that uses the whole height: the content fills the area,
// and the bottom bar, when there is one, lies over its lower edge, hidden
// until it is asked for. A sensor strip along the bottom edge (32 pixels high
// plus the system's gesture inset) lets every hit through to the content;
// the mouse entering it, or an upward swipe of more than 12 pixels that
// starts on it, brings the bar up. The bar slides in (220 ms) and, unless the
// mouse rests on it, slides out again 3 seconds later (900 ms).
class VeylAutoHideBarFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int sensorHeight = 32;
    static constexpr int swipeDistance = 12;
    static constexpr int hideDelayMs = 3000;
    static constexpr int slideInMs = 220;
    static constexpr int slideOutMs = 900;

    explicit VeylAutoHideBarFrame(QWidget* content, QWidget* bar = nullptr, QWidget* parent = nullptr);
    ~VeylAutoHideBarFrame() override;

    QWidget* content() const { return m_content; }
    QWidget* bar() const { return m_bar; }
    // Replaces the bar (the frame owns it). Without a bar the timer stops and
    // nothing lies over the content; a new bar starts hidden.
    void setBar(QWidget* bar);
    // Takes the content out of the frame (for use elsewhere).
    QWidget* takeContent();

    // Whether the bar is up (or on its way up).
    bool isBarShown() const { return m_shown; }
    // Whether the mouse rests on the bar, which keeps it up.
    bool isHeld() const { return m_held; }
    QTimer* hideTimer() const { return m_timer; }
    // The sensor strip in the frame's coordinates; empty without a bar.
    QRect sensorRect() const;
    // The bar's place when shown and when hidden.
    QRect shownBarRect() const;
    QRect hiddenBarRect() const;

    // Brings the bar up; held: it stays while the mouse rests on it.
    void showBar(bool held = false);
    void hideBar();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void slideTo(const QRect& target, int durationMs, bool easeOut);
    void watchPointer(bool on);
    void pointerAt(const QPoint& framePos, QEvent::Type type, Qt::MouseButtons buttons);

    QWidget* m_content;
    QPointer<QWidget> m_bar;
    QTimer* m_timer;
    QPropertyAnimation* m_slide = nullptr;
    bool m_shown = false;
    bool m_held = false;
    bool m_pointerInSensor = false;
    bool m_watching = false;
    int m_dragStartY = 0;
    bool m_dragging = false;
};

} // namespace veyl
