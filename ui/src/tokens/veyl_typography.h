#pragma once

#include "tokens/veyl_tokens.h"

#include <QColor>
#include <QString>
#include <QStringList>

class QFont;

namespace veyl {

// The three font families of the design system.
enum class VeylFontFamily { body, condensed, mono };

// One text style in logical pixels, independent of any widget. toFont() turns
// it into a QFont; the line height is applied by the layouts that draw text.
struct VeylTextStyle {
    VeylFontFamily family = VeylFontFamily::body;
    double size = 14;          // logical pixels
    int weight = 400;          // CSS weight 100..900
    double letterSpacing = 0;  // logical pixels
    double height = 1.45;      // line height as a multiple of the size
    QColor color;
    QStringList fontFeatures;  // OpenType features the style asks for ("tnum", "zero")

    QFont toFont() const;
    VeylTextStyle withColor(const QColor& c) const { VeylTextStyle s = *this; s.color = c; return s; }
    VeylTextStyle withWeight(int w) const { VeylTextStyle s = *this; s.weight = w; return s; }
    VeylTextStyle withSize(double px) const { VeylTextStyle s = *this; s.size = px; return s; }
    VeylTextStyle withFamily(VeylFontFamily f) const { VeylTextStyle s = *this; s.family = f; return s; }
    friend bool operator==(const VeylTextStyle&, const VeylTextStyle&) = default;
};

// The fifteen styles of the type scale.
struct VeylTextTheme {
    VeylTextStyle displayLarge, displayMedium, displaySmall;
    VeylTextStyle headlineLarge, headlineMedium, headlineSmall;
    VeylTextStyle titleLarge, titleMedium, titleSmall;
    VeylTextStyle bodyLarge, bodyMedium, bodySmall;
    VeylTextStyle labelLarge, labelMedium, labelSmall;
    friend bool operator==(const VeylTextTheme&, const VeylTextTheme&) = default;
};

struct VeylTypography {
    static VeylTextTheme textTheme(const QColor& text, const QColor& muted, VeylTextWeight weight, double textScale);
    // Figures that line up: tabular, slashed zero, monospaced family.
    static VeylTextStyle numeric(double size, const QColor& color = QColor(), int weight = 400);
};

} // namespace veyl
