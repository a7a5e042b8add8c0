#pragma once

#include <QColor>

namespace veyl {

// Contrast arithmetic on sRGB colours (WCAG 2 relative luminance, alpha ignored).
// Blends work on the four components in 0..1 and quantise back to 8 bits, so
// every colour these return is a real 32-bit colour whose ratio was checked.
struct VeylContrast {
    static double luminance(const QColor& color);
    static double ratio(const QColor& a, const QColor& b);
    static bool isReadable(const QColor& foreground, const QColor& background);
    static QColor readableOn(const QColor& background, const QColor& fallback, const QColor& preferred);
    static QColor ensureRatio(const QColor& color, const QColor& background, double targetRatio);
    static QColor tinted(const QColor& color, const QColor& tint, double strength);

    // Component-wise linear blend a → b by t, as the toolkit blends colours.
    static QColor lerp(const QColor& a, const QColor& b, double t);
    // a composited over b (ordinary alpha compositing).
    static QColor over(const QColor& a, const QColor& b);
};

} // namespace veyl
