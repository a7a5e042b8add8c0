#include "living_painter.h"

#include <QCache>
#include <QConicalGradient>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>
#include <cmath>
#include <numbers>

namespace veyl::legacy::wagon_list_pro::living {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

double clamp01(double v)
{
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

QColor withOpacity(const QColor& colour, double opacity)
{
    QColor c = colour;
    c.setAlphaF(float(clamp01(colour.alphaF() * opacity)));
    return c;
}

QColor lerp(const QColor& from, const QColor& to, double f)
{
    f = clamp01(f);
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * f),
                            float(from.greenF() + (to.greenF() - from.greenF()) * f),
                            float(from.blueF() + (to.blueF() - from.blueF()) * f),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * f));
}

bool emptyArea(QSizeF size)
{
    return !(size.width() > 0) || !(size.height() > 0);
}

// Masks and tinted sprites, shared by all frames; cost in bytes.
QCache<QString, QImage>& cache()
{
    static QCache<QString, QImage> images(48 * 1024 * 1024);
    return images;
}

const QImage* cached(const QString& key, const std::function<QImage()>& make)
{
    if (const QImage* hit = cache().object(key))
        return hit;
    auto* image = new QImage(make());
    const qsizetype cost = std::max<qsizetype>(1, image->sizeInBytes());
    cache().insert(key, image, cost);
    return cache().object(key);
}

// An alpha mask tinted with an opaque colour.
QImage tinted(const QImage& mask, QRgb rgb)
{
    QImage out(mask.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(QColor(rgb).rgb() | 0xFF000000u);
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, mask);
    return out;
}

// One box pass along rows (horizontal) or columns.
void boxPass(uchar* data, int width, int height, qsizetype stride, int r, bool horizontal)
{
    if (r <= 0)
        return;
    const int n = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    const qsizetype step = horizontal ? 1 : stride;
    const qsizetype lineStep = horizontal ? stride : 1;
    std::vector<int> src(size_t(n), 0);
    const int window = 2 * r + 1;
    for (int line = 0; line < lines; ++line) {
        uchar* base = data + line * lineStep;
        for (int i = 0; i < n; ++i)
            src[size_t(i)] = base[i * step];
        int sum = 0;
        for (int i = -r; i <= r; ++i)
            sum += (i >= 0 && i < n) ? src[size_t(i)] : 0;
        for (int i = 0; i < n; ++i) {
            base[i * step] = uchar((sum + window / 2) / window);
            const int out = i - r;
            const int in = i + r + 1;
            sum += (in < n ? src[size_t(in)] : 0) - (out >= 0 ? src[size_t(out)] : 0);
        }
    }
}

// The half-widths of three box passes that approximate a Gaussian of sigma.
std::array<int, 3> boxRadii(double sigma)
{
    const double ideal = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = std::round((12.0 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9.0) / (-4.0 * lower - 4.0));
    std::array<int, 3> radii{};
    for (int i = 0; i < 3; ++i)
        radii[size_t(i)] = ((i < m ? lower : upper) - 1) / 2;
    return radii;
}

QPainterPath roundedOutline(QSizeF size, double radius)
{
    QPainterPath path;
    const QRectF r(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    const double rr = std::clamp(radius, 0.0, std::max(0.0, std::min(r.width(), r.height()) / 2));
    path.addRoundedRect(r, rr, rr);
    return path;
}

// The blur sigma of a pulse frame, in steps of a quarter pixel.
double quarterStep(double v)
{
    return std::round(v * 4.0) / 4.0;
}

} // namespace

int durationForMode(LivingMode mode, double speedJitter, double speed)
{
    int base = 0;
    switch (mode) {
    case LivingMode::alertPulse:
        base = 1800;
        break;
    case LivingMode::beam:
        base = 3800;
        break;
    case LivingMode::success:
        base = 2400;
        break;
    case LivingMode::golden:
        base = 2200;
        break;
    }
    const double s = (std::isfinite(speed) && speed > 0) ? speed : 1.0;
    const double ms = std::round(base * speedJitter / s);
    // Never a cycle of nothing: a very high stored speed still animates.
    return int(std::clamp(ms, 1.0, 3600000.0));
}

// ---- the outline ------------------------------------------------------------

Outline::Outline(QSizeF size, double radius)
{
    if (emptyArea(size))
        return;
    const double left = 0.5, top = 0.5, right = size.width() - 0.5, bottom = size.height() - 0.5;
    const double w = std::max(0.0, right - left), h = std::max(0.0, bottom - top);
    const double r = std::clamp(std::isfinite(radius) ? radius : 0.0, 0.0, std::min(w, h) / 2);
    const int arcSteps = r > 0 ? std::clamp(int(std::ceil(r / 2.0)), 4, 24) : 0;
    auto corner = [&](double cx, double cy, double startAngle) {
        for (int i = 1; i <= arcSteps; ++i) {
            const double a = startAngle + (std::numbers::pi / 2) * i / arcSteps;
            m_points.append(QPointF(cx + r * std::cos(a), cy + r * std::sin(a)));
        }
    };
    // Clockwise on screen (y grows downwards), starting where the top-left corner ends.
    m_points.append(QPointF(left + r, top));
    m_points.append(QPointF(right - r, top));
    corner(right - r, top + r, -std::numbers::pi / 2);
    m_points.append(QPointF(right, bottom - r));
    corner(right - r, bottom - r, 0);
    m_points.append(QPointF(left + r, bottom));
    corner(left + r, bottom - r, std::numbers::pi / 2);
    m_points.append(QPointF(left, top + r));
    corner(left + r, top + r, std::numbers::pi);
    m_at.reserve(m_points.size());
    m_at.append(0);
    for (qsizetype i = 1; i < m_points.size(); ++i) {
        const QPointF d = m_points[i] - m_points[i - 1];
        m_at.append(m_at.last() + std::hypot(d.x(), d.y()));
    }
    m_length = m_at.last();
}

QPainterPath Outline::path() const
{
    QPainterPath p;
    if (m_points.isEmpty())
        return p;
    p.moveTo(m_points.first());
    for (qsizetype i = 1; i < m_points.size(); ++i)
        p.lineTo(m_points[i]);
    return p;
}

QPointF Outline::pointAt(double distance) const
{
    if (m_points.isEmpty())
        return {};
    const double d = std::clamp(distance, 0.0, m_length);
    const auto it = std::upper_bound(m_at.begin(), m_at.end(), d);
    const qsizetype i = std::clamp<qsizetype>(qsizetype(it - m_at.begin()), 1, m_points.size() - 1);
    const double span = m_at[i] - m_at[i - 1];
    const double f = span > 0 ? (d - m_at[i - 1]) / span : 0;
    return m_points[i - 1] + (m_points[i] - m_points[i - 1]) * f;
}

QPainterPath Outline::stretch(double from, double to) const
{
    QPainterPath p;
    p.moveTo(pointAt(from));
    for (qsizetype i = 0; i < m_points.size(); ++i) {
        if (m_at[i] > from && m_at[i] < to)
            p.lineTo(m_points[i]);
    }
    p.lineTo(pointAt(to));
    return p;
}

QList<QPainterPath> Outline::extractWrapped(double from, double to) const
{
    if (!(m_length > 0))
        return {};
    auto wrap = [this](double v) {
        double m = std::fmod(v, m_length);
        return m < 0 ? m + m_length : m;
    };
    const double a = wrap(from);
    const double b = wrap(to);
    if (a <= b)
        return {stretch(a, b)};
    return {stretch(a, m_length), stretch(0, b)};
}

// ---- one frame of a border --------------------------------------------------

EffectFrame effectFrame(LivingMode mode, double value, double phase, double radius, const LivingUiSettings& look)
{
    EffectFrame frame;
    const double x = value + phase;
    const double s = 0.5 + 0.5 * std::sin(kTau * x);
    const double g = look.glowIntensity;
    if (mode == LivingMode::beam) {
        if (look.beamEnabled) {
            frame.beam = Beam{x - std::floor(x), radius, QColor::fromRgba(look.beamColorA),
                              QColor::fromRgba(look.beamColorB), QColor::fromRgba(look.beamColorC),
                              look.beamBrightness};
        }
        return frame;
    }
    if (!look.pulseEnabled)
        return frame;
    quint32 colour = 0;
    double low = 0, high = 0;
    switch (mode) {
    case LivingMode::alertPulse:
        colour = look.alertColor, low = 0.35, high = 0.9;
        break;
    case LivingMode::success:
        colour = look.successColor, low = 0.3, high = 0.8;
        break;
    case LivingMode::golden:
        colour = look.goldenColor, low = 0.35, high = 0.85;
        break;
    case LivingMode::beam:
        break;
    }
    const QColor c = QColor::fromRgba(colour);
    frame.glow = Glow{withOpacity(c, clamp01((low + (high - low) * s) * g)), (1 + 2.5 * s) * g, (9 + 12 * s) * g, radius};
    frame.pulse = PulseFrame{c, s, radius, g};
    return frame;
}

int effectMargin(const LivingUiSettings& look)
{
    const double g = std::isfinite(look.glowIntensity) ? std::max(0.0, look.glowIntensity) : 1.0;
    const double b = std::isfinite(look.beamBrightness) ? std::max(0.0, look.beamBrightness) : 1.0;
    const double glow = 3.5 * g + 2.5 * sigmaOfBlurRadius(21 * g);
    const double beam = 3.5 * b + 2.5 * 8;
    return int(std::ceil(std::clamp(std::max(glow, beam), 4.0, 96.0)));
}

double sigmaOfBlurRadius(double blurRadius)
{
    return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0;
}

void blurAlpha(QImage& alpha, double sigma)
{
    if (!(sigma > 0.3) || alpha.isNull())
        return;
    if (alpha.format() != QImage::Format_Alpha8)
        alpha = alpha.convertToFormat(QImage::Format_Alpha8);
    for (const int r : boxRadii(sigma)) {
        boxPass(alpha.bits(), alpha.width(), alpha.height(), alpha.bytesPerLine(), r, true);
        boxPass(alpha.bits(), alpha.width(), alpha.height(), alpha.bytesPerLine(), r, false);
    }
}

void paintGlow(QPainter& painter, QPointF origin, QSizeF size, const Glow& glow)
{
    if (emptyArea(size) || glow.colour.alpha() == 0 || !std::isfinite(glow.spread) || !std::isfinite(glow.blur))
        return;
    // Steps of half a pixel keep the number of masks of a running glow small.
    const double spread = std::round(std::max(0.0, glow.spread) * 2) / 2;
    const double sigma = std::round(sigmaOfBlurRadius(std::max(0.0, glow.blur)) * 2) / 2;
    const int pad = int(std::ceil(spread + 3 * sigma)) + 1;
    const int w = int(std::ceil(size.width())), h = int(std::ceil(size.height()));
    const QString key = QStringLiteral("glow:%1:%2:%3:%4:%5:%6")
                            .arg(w)
                            .arg(h)
                            .arg(glow.radius)
                            .arg(spread)
                            .arg(sigma)
                            .arg(glow.colour.rgb(), 0, 16);
    const QImage* sprite = cached(key, [&] {
        QImage mask(w + 2 * pad, h + 2 * pad, QImage::Format_Alpha8);
        mask.fill(0);
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        const QRectF box(pad - spread, pad - spread, w + 2 * spread, h + 2 * spread);
        const double r = std::max(0.0, glow.radius) + spread;
        p.drawRoundedRect(box, r, r);
        p.end();
        blurAlpha(mask, sigma);
        return tinted(mask, glow.colour.rgb());
    });
    // The element lies over its glow: only what shows around it is drawn.
    QPainterPath around;
    around.addRect(QRectF(origin.x() - pad, origin.y() - pad, w + 2 * pad, h + 2 * pad));
    QPainterPath element;
    const double r = std::clamp(glow.radius, 0.0, std::min(size.width(), size.height()) / 2);
    element.addRoundedRect(QRectF(origin, size), r, r);
    painter.save();
    painter.setClipPath(around.subtracted(element), Qt::IntersectClip);
    painter.setOpacity(glow.colour.alphaF());
    painter.drawImage(QPointF(origin.x() - pad, origin.y() - pad), *sprite);
    painter.restore();
}

void paintPulseFrame(QPainter& painter, QPointF origin, QSizeF size, const PulseFrame& frame)
{
    if (emptyArea(size))
        return;
    const double opacity = clamp01((0.45 + 0.55 * frame.pulse) * frame.intensity);
    if (opacity <= 0)
        return;
    const double sigma = quarterStep(1.5 + 2.5 * clamp01(frame.pulse));
    const int pad = int(std::ceil(3 * sigma)) + 2;
    const int w = int(std::ceil(size.width())), h = int(std::ceil(size.height()));
    const QString key = QStringLiteral("pulse:%1:%2:%3:%4:%5").arg(w).arg(h).arg(frame.radius).arg(sigma).arg(
        frame.colour.rgb(), 0, 16);
    const QImage* sprite = cached(key, [&] {
        QImage mask(w + 2 * pad, h + 2 * pad, QImage::Format_Alpha8);
        mask.fill(0);
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(pad, pad);
        p.setPen(QPen(Qt::black, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(roundedOutline(QSizeF(w, h), frame.radius));
        p.end();
        blurAlpha(mask, sigma);
        return tinted(mask, frame.colour.rgb());
    });
    painter.save();
    painter.setOpacity(clamp01(opacity * frame.colour.alphaF()));
    painter.drawImage(QPointF(origin.x() - pad, origin.y() - pad), *sprite);
    painter.restore();
}

void paintBeam(QPainter& painter, QPointF origin, QSizeF size, const Beam& beam)
{
    if (emptyArea(size))
        return;
    const double b = std::isfinite(beam.brightness) ? beam.brightness : 1.0;
    painter.save();
    painter.translate(origin);
    painter.setRenderHint(QPainter::Antialiasing);

    // The thin ring, its sweep turned with the head.
    QConicalGradient sweep(QPointF(size.width() / 2, size.height() / 2), 0);
    // Qt's conical gradient runs counter-clockwise from 3 o'clock; mirrored
    // through the angle it runs clockwise like the beam.
    const double turn = 360.0 * (beam.position - std::floor(beam.position));
    sweep.setAngle(-turn);
    const QColor stops[] = {withOpacity(beam.a, 0.85), withOpacity(beam.b, 0.45), withOpacity(beam.c, 0.85),
                            withOpacity(beam.b, 0.45), withOpacity(beam.a, 0.85)};
    for (int i = 0; i < 5; ++i)
        sweep.setColorAt(1.0 - i * 0.25, stops[i]);
    painter.setPen(QPen(QBrush(sweep), 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedOutline(size, beam.radius));

    const Outline outline(size, beam.radius);
    const double length = outline.length();
    if (length > 0) {
        const double head = beam.position * length;
        const double softWidth = std::max(0.0, 7 * b);
        const double coreWidth = std::max(0.0, 2.2 * b);
        // The soft stroke: a blurred dot stamped along the piece; a line is
        // the sum of its dots, and the dots' opacity is scaled so that the
        // sum matches the blurred line.
        constexpr double kSigma = 8;
        constexpr double kStep = 2.5;
        for (int i = 4; i >= 0; --i) {
            const double o = 1.0 - i / 5.0;
            const double from = head - (i + 1) * 0.07 * length;
            const double to = head - i * 0.07 * length;
            const QColor soft = lerp(beam.c, beam.a, o);
            const double softOpacity = clamp01(0.55 * o * b);
            if (softWidth > 0 && softOpacity > 0) {
                const int d = std::max(1, int(std::ceil(softWidth)));
                const int pad = int(std::ceil(3 * kSigma));
                const QString key = QStringLiteral("dot:%1:%2").arg(d).arg(soft.rgb(), 0, 16);
                const QImage* dot = cached(key, [&] {
                    QImage mask(d + 2 * pad, d + 2 * pad, QImage::Format_Alpha8);
                    mask.fill(0);
                    QPainter p(&mask);
                    p.setRenderHint(QPainter::Antialiasing);
                    p.setPen(Qt::NoPen);
                    p.setBrush(Qt::black);
                    p.drawEllipse(QRectF(pad, pad, softWidth, softWidth));
                    p.end();
                    blurAlpha(mask, kSigma);
                    return tinted(mask, soft.rgb());
                });
                const double dotOpacity = clamp01(softOpacity * soft.alphaF() * 4 * kStep / (std::numbers::pi * softWidth));
                painter.save();
                painter.setOpacity(dotOpacity);
                const QPointF centre(dot->width() / 2.0, dot->height() / 2.0);
                const double span = to - from;
                const int stamps = std::max(1, int(std::ceil(span / kStep)));
                for (int k = 0; k < stamps; ++k) {
                    double at = std::fmod(from + (k + 0.5) * span / stamps, length);
                    if (at < 0)
                        at += length;
                    painter.drawImage(outline.pointAt(at) - centre, *dot);
                }
                painter.restore();
            }
            const QColor core = withOpacity(lerp(beam.a, QColor(Qt::white), 0.5 * o), clamp01(0.95 * o * b));
            if (coreWidth > 0 && core.alpha() > 0) {
                QPen pen(core, coreWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
                painter.setPen(pen);
                for (const QPainterPath& part : outline.extractWrapped(from, to))
                    painter.drawPath(part);
            }
        }
    }
    painter.restore();
}

// ---- the background ------------------------------------------------------------

Aurora auroraOf(double t, bool dark, const LivingUiSettings& look)
{
    return Aurora{t, dark, QColor::fromRgba(look.auroraColor1), QColor::fromRgba(look.auroraColor2),
                  QColor::fromRgba(look.auroraColor3), look.auroraStrength};
}

void paintAurora(QPainter& painter, QSizeF size, const Aurora& aurora)
{
    if (emptyArea(size))
        return;
    const QRectF area(QPointF(0, 0), size);
    QLinearGradient base(area.topLeft(), area.bottomRight());
    const QRgb dark[] = {0xFF02080E, 0xFF06202E, 0xFF0B2C40};
    const QRgb light[] = {0xFFEAF4FB, 0xFFE0F4F6, 0xFFECEAFB};
    for (int i = 0; i < 3; ++i)
        base.setColorAt(i / 2.0, QColor::fromRgba(aurora.dark ? dark[i] : light[i]));
    painter.fillRect(area, base);

    const double a = aurora.dark ? 0.2 : 0.26;
    const double opacity = clamp01(a * aurora.strength);
    if (opacity <= 0)
        return;
    struct Nebula {
        QColor colour;
        double p, r, q;
    };
    const Nebula nebulae[] = {{aurora.colour1, 0, 1.0, 0.95}, {aurora.colour2, 0.33, 0.7, 1.15},
                              {aurora.colour3, 0.66, 0.5, 0.85}};
    const double shorter = std::min(size.width(), size.height());
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const Nebula& n : nebulae) {
        const double d = aurora.t * n.r;
        const QPointF centre(size.width() * (0.5 + 0.42 * std::sin(kTau * (d + n.p))),
                             size.height() * (0.5 + 0.42 * std::cos(kTau * (0.8 * d + 1.7 * n.p))));
        const double radius = n.q * shorter;
        QRadialGradient glow(centre, radius);
        glow.setColorAt(0, withOpacity(n.colour, opacity));
        glow.setColorAt(1, withOpacity(n.colour, 0));
        painter.setBrush(glow);
        painter.drawEllipse(centre, radius, radius);
    }
    painter.restore();
}

void paintStrikeThrough(QPainter& painter, QSizeF size, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(3.5, 3.5), QPointF(size.width() - 3.5, size.height() - 3.5));
    painter.restore();
}

} // namespace veyl::legacy::wagon_list_pro::living
