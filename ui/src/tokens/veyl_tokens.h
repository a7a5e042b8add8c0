#pragma once

#include "appearance/veyl_appearance.h"

#include <QColor>

#include <array>
#include <cstddef>
#include <optional>

namespace veyl {

// Light or dark: which variant of every token a theme uses.
enum class VeylBrightness { light, dark };

// A pair of colours for one hue: the variant on light and on dark pages.
struct VeylTone {
    QColor light;
    QColor dark;

    QColor of(VeylBrightness brightness) const { return brightness == VeylBrightness::dark ? dark : light; }
    friend bool operator==(const VeylTone& a, const VeylTone& b) { return a.light == b.light && a.dark == b.dark; }
};
size_t qHash(const VeylTone& tone, size_t seed = 0);

// How far text colours are pushed towards black (light) or white (dark) and the
// contrast ratio a role's base colour must reach at each level.
struct VeylContrastLevels {
    static double blend(VeylContrastLevel level);
    static double targetRatio(VeylContrastLevel level);
    static QColor apply(VeylContrastLevel level, const QColor& color, VeylBrightness brightness);
    static QColor applyToOutline(VeylContrastLevel level, const QColor& color, VeylBrightness brightness);
    static const char* name(VeylContrastLevel level);
};

// The three colours of one role, derived from a tone against the page background.
struct VeylColorRole {
    QColor base;        // raised to the level's ratio against the page: icons, text, borders
    QColor container;   // opaque tint used as a background
    QColor onContainer; // foreground readable on the container

    static VeylColorRole from(const VeylTone& tone, VeylBrightness brightness, const QColor& pageBackground,
                              const QColor& text, VeylContrastLevel level);
    static VeylColorRole lerp(const VeylColorRole& a, const VeylColorRole& b, double t);
    friend bool operator==(const VeylColorRole& a, const VeylColorRole& b)
    {
        return a.base == b.base && a.container == b.container && a.onContainer == b.onContainer;
    }
};

struct VeylTextWeights {
    static int step(VeylTextWeight weight) { return weight == VeylTextWeight::strong ? 1 : 0; }
    // Moves a weight of the ladder 400/500/600/700 up by the step, never past 700;
    // weights outside the ladder stay as they are.
    static int apply(VeylTextWeight weight, int fontWeight);
    static const char* name(VeylTextWeight weight);
};

// What the toolkit itself calls its density; note the shifted mapping below.
enum class VeylVisualDensity { standard, comfortable, compact };

struct VeylDensities {
    static double spacing(VeylDensity density);    // factor for inner spacing and row heights
    static double textFactor(VeylDensity density); // factor for the user's text scale
    static VeylVisualDensity visualDensity(VeylDensity density);
    // Vertical adjustment of the visual density in steps of 4 px (0, -1, -2).
    static double verticalAdjustment(VeylVisualDensity density);
    static const char* name(VeylDensity density);
};

struct VeylRosterStatusColors {
    QColor strong;
    QColor background;
    QColor foreground;
    friend bool operator==(const VeylRosterStatusColors& a, const VeylRosterStatusColors& b)
    {
        return a.strong == b.strong && a.background == b.background && a.foreground == b.foreground;
    }
};

struct VeylRosterPaletteEntry {
    VeylTone tone;
    std::optional<VeylRosterStatusColors> status; // none for teal (duty)
};

// Corner radii; a QRect-free description so painters and style sheets share it.
struct VeylRadius {
    double topLeft = 0, topRight = 0, bottomLeft = 0, bottomRight = 0;

    static VeylRadius all(double r) { return {r, r, r, r}; }
    static VeylRadius top() { return {16, 16, 0, 0}; }
    friend bool operator==(const VeylRadius&, const VeylRadius&) = default;
};

// The fixed palette of the design system.
namespace VeylPalette {

inline QColor argb(quint32 value) { return QColor::fromRgba(value); }

VeylTone highlight();
VeylTone danger();
VeylTone warning();
VeylTone success();
VeylTone info();
VeylTone orange();
VeylTone violet();
VeylTone red();
VeylTone plain();
VeylTone deepRed();
VeylTone amber();
VeylTone deepTeal();
VeylTone slate();

VeylTone pageBackground();
VeylTone surfaceRaised();
VeylTone surfaceSunken();
VeylTone text();
VeylTone textMuted();
VeylTone outline();
VeylTone outlineStrong();
VeylTone divider();
QColor scrim();
QColor backdrop();
QColor onBackdrop();

QColor defaultAccent(); // 0xFF0E5F6B

VeylRosterPaletteEntry rosterTeal();
VeylRosterPaletteEntry rosterPurple();
VeylRosterPaletteEntry rosterGreen();
VeylRosterPaletteEntry rosterBlue();
VeylRosterPaletteEntry rosterOrange();

} // namespace VeylPalette

} // namespace veyl
