#include "tokens/veyl_typography.h"

#include "tokens/veyl_fonts.h"

#include <QFont>

namespace veyl {

QFont VeylTextStyle::toFont() const
{
    QFont font(VeylFonts::family(family));
    // Styles are in logical pixels; Qt's point sizes are 1/72 inch at 96 logical dpi.
    font.setPointSizeF(size * 72.0 / 96.0);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    if (family == VeylFontFamily::mono)
        font.setStyleHint(QFont::Monospace);
    font.setKerning(!fontFeatures.contains(QStringLiteral("tnum")));
    return font;
}

namespace {

VeylTextStyle style(VeylFontFamily family, double size, int weight, double spacing, double height,
                    const QColor& color, VeylTextWeight textWeight, double scale)
{
    VeylTextStyle s;
    s.family = family;
    s.size = size * scale;
    s.weight = VeylTextWeights::apply(textWeight, weight);
    s.letterSpacing = spacing;
    s.height = height;
    s.color = color;
    return s;
}

} // namespace

VeylTextTheme VeylTypography::textTheme(const QColor& text, const QColor& muted, VeylTextWeight weight,
                                        double textScale)
{
    using F = VeylFontFamily;
    const double k = textScale;
    VeylTextTheme t;
    t.displayLarge = style(F::condensed, 44, 600, -0.5, 1.15, text, weight, k);
    t.displayMedium = style(F::condensed, 36, 600, -0.25, 1.15, text, weight, k);
    t.displaySmall = style(F::condensed, 30, 600, 0, 1.15, text, weight, k);
    t.headlineLarge = style(F::condensed, 28, 600, 0, 1.15, text, weight, k);
    t.headlineMedium = style(F::condensed, 24, 600, 0, 1.15, text, weight, k);
    t.headlineSmall = style(F::condensed, 20, 600, 0, 1.15, text, weight, k);
    t.titleLarge = style(F::condensed, 19, 600, 0, 1.15, text, weight, k);
    t.titleMedium = style(F::body, 16, 600, 0, 1.3, text, weight, k);
    t.titleSmall = style(F::body, 14, 600, 0, 1.3, text, weight, k);
    t.bodyLarge = style(F::body, 16, 400, 0, 1.45, text, weight, k);
    t.bodyMedium = style(F::body, 14, 400, 0, 1.45, text, weight, k);
    t.bodySmall = style(F::body, 12.5, 400, 0, 1.45, muted, weight, k);
    t.labelLarge = style(F::body, 14.5, 500, 0.1, 1.2, text, weight, k);
    t.labelMedium = style(F::body, 12.5, 500, 0.3, 1.2, text, weight, k);
    t.labelSmall = style(F::body, 11, 500, 0.6, 1.2, muted, weight, k);
    return t;
}

VeylTextStyle VeylTypography::numeric(double size, const QColor& color, int weight)
{
    VeylTextStyle s;
    s.family = VeylFontFamily::mono;
    s.size = size;
    s.weight = weight;
    s.letterSpacing = 0;
    s.height = 1.2;
    s.color = color;
    s.fontFeatures = {QStringLiteral("tnum"), QStringLiteral("zero")};
    return s;
}

} // namespace veyl
