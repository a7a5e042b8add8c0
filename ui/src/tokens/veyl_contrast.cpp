#include "tokens/veyl_contrast.h"

#include <algorithm>
#include <cmath>

namespace veyl {

namespace {

double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int quantise(double component)
{
    return std::clamp(static_cast<int>(std::lround(component * 255.0)), 0, 255);
}

} // namespace

double VeylContrast::luminance(const QColor& color)
{
    const QRgb rgb = color.rgba();
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double VeylContrast::ratio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool VeylContrast::isReadable(const QColor& foreground, const QColor& background)
{
    return ratio(foreground, background) >= 4.5;
}

QColor VeylContrast::readableOn(const QColor& background, const QColor& fallback, const QColor& preferred)
{
    if (isReadable(preferred, background))
        return preferred;
    if (isReadable(fallback, background))
        return fallback;
    return ratio(fallback, background) > ratio(preferred, background) ? fallback : preferred;
}

QColor VeylContrast::ensureRatio(const QColor& color, const QColor& background, double targetRatio)
{
    if (ratio(color, background) >= targetRatio)
        return color;
    const QColor direction = luminance(color) >= luminance(background) ? QColor(Qt::white) : QColor(Qt::black);
    double low = 0.0;
    double high = 1.0;
    QColor best = color;
    for (int step = 0; step < 16; ++step) {
        const double t = (low + high) / 2.0;
        const QColor candidate = lerp(color, direction, t);
        if (ratio(candidate, background) >= targetRatio) {
            best = candidate;
            high = t;
        } else {
            low = t;
        }
    }
    return best;
}

QColor VeylContrast::tinted(const QColor& color, const QColor& tint, double strength)
{
    const double s = std::clamp(strength, 0.0, 1.0);
    if (!(s > 0.0))
        return color;
    const double target = luminance(color);
    const QColor mixed = lerp(color, tint, s);
    const double mixedLuminance = luminance(mixed);
    if (std::abs(mixedLuminance - target) < 0.0005)
        return mixed;
    const bool towardsBlack = target < mixedLuminance;
    const QColor direction = towardsBlack ? QColor(Qt::black) : QColor(Qt::white);
    double low = 0.0;
    double high = 1.0;
    QColor result = mixed;
    for (int step = 0; step < 20; ++step) {
        const double t = (low + high) / 2.0;
        result = lerp(mixed, direction, t);
        const double l = luminance(result);
        if (std::abs(l - target) < 0.0005)
            break;
        const bool stillFarSide = towardsBlack ? l > target : l < target;
        if (stillFarSide)
            low = t;
        else
            high = t;
    }
    return result;
}

QColor VeylContrast::lerp(const QColor& a, const QColor& b, double t)
{
    const QRgb ra = a.rgba();
    const QRgb rb = b.rgba();
    auto mix = [t](int x, int y) { return quantise((x + (y - x) * t) / 255.0); };
    return QColor(mix(qRed(ra), qRed(rb)), mix(qGreen(ra), qGreen(rb)), mix(qBlue(ra), qBlue(rb)),
                  mix(qAlpha(ra), qAlpha(rb)));
}

QColor VeylContrast::over(const QColor& a, const QColor& b)
{
    const double aa = a.alphaF();
    const double ab = b.alphaF();
    const double alpha = aa + ab * (1.0 - aa);
    if (alpha <= 0.0)
        return QColor(0, 0, 0, 0);
    auto comp = [&](double ca, double cb) { return quantise((ca * aa + cb * ab * (1.0 - aa)) / alpha); };
    return QColor(comp(a.redF(), b.redF()), comp(a.greenF(), b.greenF()), comp(a.blueF(), b.blueF()),
                  quantise(alpha));
}

} // namespace veyl
