#pragma once

#include "living_painter.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace veyl::legacy::wagon_list_pro {

class LivingFrameLayer;

// The animated frame of one element (a field, a card, a button): while it
// runs, a layer of its own lies over the element, lets every touch through
// and is repainted alone on the shared ticker; it may draw beyond the
// element's edges, so it lies in the element's window (or scroll content),
// stacked just above the element's branch. It runs while the effects
// animate (`LivingUi::animates`), `enabled` holds and the element is shown;
// otherwise there is no layer and the element looks as without a frame.
// Each frame draws its phase and speed jitter once from one generator shared
// by all frames, so the frames of a screen do not pulse in step.
class LivingFrameEffect : public QObject {
    Q_OBJECT
public:
    LivingFrameEffect(QWidget* element, LivingMode mode, double radius, bool enabled);
    ~LivingFrameEffect() override;

    QWidget* element() const { return m_element; }
    LivingMode mode() const { return m_mode; }
    // A new mode computes the cycle again; a running frame continues from
    // where it stands.
    void setMode(LivingMode mode);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    bool isRunning() const { return m_running; }
    // The animation value 0..1 (0 while stopped).
    double value() const;
    int periodMs() const { return m_periodMs; }
    double phase() const { return m_phase; }
    double speedJitter() const { return m_speedJitter; }
    // The layer while running.
    LivingFrameLayer* layer() const { return m_layer; }
    // What the layer shows at this moment.
    living::EffectFrame currentFrame() const;

    // Decides again whether to run (the effects, the switch, the element's visibility).
    void sync();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setRunning(bool run);
    void recomputePeriod();
    void onTick();
    void dropLayer();

    QPointer<QWidget> m_element;
    LivingMode m_mode;
    double m_radius;
    bool m_enabled;
    double m_phase;
    double m_speedJitter;
    int m_periodMs = 0;
    bool m_running = false;
    qint64 m_anchorMs = 0;
    QPointer<LivingFrameLayer> m_layer;
};

// The layer that a running frame lies over its element.
class LivingFrameLayer : public QWidget {
    Q_OBJECT
public:
    LivingFrameLayer(LivingFrameEffect* effect, QWidget* host);
    // Follows the element: position in the host, size, visibility.
    void follow();
    // Where the element lies within the layer.
    QRect elementRect() const { return m_elementRect; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<LivingFrameEffect> m_effect;
    QRect m_elementRect;
    int m_margin = 0;
};

// The breathing background behind a page body: while the effects animate
// and the look's background is on, three nebulae drift over a base gradient
// (a 20-second cycle, whatever the speed); otherwise the still gradient of
// the given colours. The owner paints it from its paint event; the ticker
// repaints the owner about 30 times a second, enough for nebulae that cross
// the page in seconds. The aurora is drawn at a quarter of the resolution
// and scaled up: the nebulae are soft.
class LivingAuroraEffect : public QObject {
    Q_OBJECT
public:
    LivingAuroraEffect(QWidget* owner, bool dark, QList<QColor> stillColours);
    ~LivingAuroraEffect() override;

    void paint(QPainter& painter, const QRect& area);
    bool isRunning() const { return m_running; }
    double value() const;
    void setDark(bool dark) { m_dark = dark; }
    void sync();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setRunning(bool run);

    QPointer<QWidget> m_owner;
    bool m_dark;
    QList<QColor> m_still;
    bool m_running = false;
    double m_heldValue = 0;
    qint64 m_anchorMs = 0;
    QImage m_frame;
};

// Drives a small red warning marker with a steady pulse: 900 ms up, 900 ms
// down, eased in and out, from the first time it is shown. With reduced
// motion (or no screen) the marker gets 1.0 and stays still. Independent of
// the effects' switch: warnings pulse also while the decorations are off.
class RotPulsierend : public QObject {
    Q_OBJECT
public:
    RotPulsierend(QWidget* marker, std::function<void(double)> builder);
    ~RotPulsierend() override;
    double value() const;
    bool isRunning() const { return m_running; }
    void sync();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_marker;
    std::function<void(double)> m_builder;
    bool m_running = false;
    qint64 m_anchorMs = 0;
};

} // namespace veyl::legacy::wagon_list_pro
