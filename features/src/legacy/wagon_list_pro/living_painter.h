#pragma once

#include "living_ui_settings.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

#include <optional>

class QImage;
class QPainter;

namespace veyl::legacy::wagon_list_pro {

// The modes of an animated frame, in their order.
enum class LivingMode { alertPulse, beam, success, golden };

// The drawing of the animated effects, apart from the widgets that show
// them: each painter takes a plain description, and two descriptions that
// compare equal paint the same (the repaint test is inequality). Blurs come
// from masks that are computed once per geometry and blur step and kept in a
// shared cache, so a running frame only blends cached images.
namespace living {

// Cycle time of a frame in milliseconds: the mode's base time × the frame's
// jitter ÷ speed (a speed of 0 or below counts as 1), rounded.
int durationForMode(LivingMode mode, double speedJitter, double speed);
// The background's cycle, whatever the speed.
inline constexpr int kAuroraCycleMs = 20000;

// The outline of a frame: the rounded rectangle from (0.5, 0.5) to
// (width − 0.5, height − 0.5), walked clockwise from the end of the top-left
// corner, as a polyline with its length.
class Outline {
public:
    Outline(QSizeF size, double radius);
    double length() const { return m_length; }
    QPainterPath path() const;
    QPointF pointAt(double distance) const;
    // The stretch from `from` to `to` (both taken modulo the length); when
    // `from` lies beyond `to` it crosses the start point and comes as two
    // parts.
    QList<QPainterPath> extractWrapped(double from, double to) const;

private:
    QPainterPath stretch(double from, double to) const;
    QList<QPointF> m_points;
    QList<double> m_at;
    double m_length = 0;
};

// The glow under a frame (a box shadow that follows the corners).
struct Glow {
    QColor colour; // opacity included
    double spread = 0;
    double blur = 0;
    double radius = 0;
    bool operator==(const Glow&) const = default;
};
struct PulseFrame {
    QColor colour;
    double pulse = 0;
    double radius = 0;
    double intensity = 1;
    bool operator==(const PulseFrame&) const = default;
};
struct Beam {
    double position = 0;
    double radius = 0;
    QColor a, b, c;
    double brightness = 1;
    bool operator==(const Beam&) const = default;
};
// What one frame of a running border shows at animation value v.
struct EffectFrame {
    std::optional<Glow> glow;
    std::optional<PulseFrame> pulse;
    std::optional<Beam> beam;
    bool isEmpty() const { return !glow && !pulse && !beam; }
};
EffectFrame effectFrame(LivingMode mode, double value, double phase, double radius, const LivingUiSettings& look);

// Paints around an element of the given size whose top left corner is at
// `origin`; nothing for an element of zero width or height.
void paintGlow(QPainter& painter, QPointF origin, QSizeF size, const Glow& glow);
void paintPulseFrame(QPainter& painter, QPointF origin, QSizeF size, const PulseFrame& frame);
void paintBeam(QPainter& painter, QPointF origin, QSizeF size, const Beam& beam);
// How far the effects of this look reach beyond the element's edges.
int effectMargin(const LivingUiSettings& look);

struct Aurora {
    double t = 0;
    bool dark = false;
    QColor colour1, colour2, colour3;
    double strength = 1;
    bool operator==(const Aurora&) const = default;
};
Aurora auroraOf(double t, bool dark, const LivingUiSettings& look);
// The base gradient and the three nebulae over the whole area.
void paintAurora(QPainter& painter, QSizeF size, const Aurora& aurora);

// The strike-through of a brake-position letter.
void paintStrikeThrough(QPainter& painter, QSizeF size, const QColor& colour);

// A Gaussian blur (three box passes) of an alpha image in place; tests and
// the mask cache.
void blurAlpha(QImage& alpha, double sigma);
// The blur sigma of a shadow's blur radius.
double sigmaOfBlurRadius(double blurRadius);

} // namespace living
} // namespace veyl::legacy::wagon_list_pro
