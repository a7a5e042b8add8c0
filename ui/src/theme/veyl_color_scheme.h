#pragma once

#include "tokens/veyl_tokens.h"

#include <QColor>

namespace veyl {

// The colour scheme of a theme: the Material 3 colour roles. Generated from a
// seed colour with the "tonal spot" method; the theme then overrides the
// neutral roles with the design system's own palette.
struct VeylColorScheme {
    VeylBrightness brightness = VeylBrightness::light;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, onSurfaceVariant;
    QColor surfaceDim, surfaceBright;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    QColor outline, outlineVariant;
    QColor shadow, scrim;
    QColor inverseSurface, onInverseSurface, inversePrimary;
    QColor surfaceTint;

    static VeylColorScheme fromSeed(const QColor& seed, VeylBrightness brightness);
    friend bool operator==(const VeylColorScheme&, const VeylColorScheme&) = default;
};

// Hue, chroma and tone of the Material colour system: CAM16 hue and chroma
// under the standard viewing conditions, and CIE L* as tone.
struct VeylHct {
    double hue = 0;
    double chroma = 0;
    double tone = 0;

    static VeylHct fromColor(const QColor& color);
    // The colour of this hue and tone with the chroma closest to the asked one
    // that sRGB can show.
    static QColor toColor(double hue, double chroma, double tone);
};

// The tones of one hue and chroma (0 black … 100 white).
struct VeylTonalPalette {
    double hue = 0;
    double chroma = 0;
    QColor tone(double t) const { return VeylHct::toColor(hue, chroma, t); }
};

} // namespace veyl
