#include "tokens/veyl_tokens.h"

#include "tokens/veyl_contrast.h"

#include <QHashFunctions>

namespace veyl {

size_t qHash(const VeylTone& tone, size_t seed)
{
    return qHashMulti(seed, tone.light.rgba(), tone.dark.rgba());
}

double VeylContrastLevels::blend(VeylContrastLevel level)
{
    switch (level) {
    case VeylContrastLevel::standard: return 0.0;
    case VeylContrastLevel::high: return 0.5;
    case VeylContrastLevel::maximum: return 1.0;
    }
    return 0.0;
}

double VeylContrastLevels::targetRatio(VeylContrastLevel level)
{
    switch (level) {
    case VeylContrastLevel::standard: return 4.5;
    case VeylContrastLevel::high: return 7.0;
    case VeylContrastLevel::maximum: return 9.0;
    }
    return 4.5;
}

namespace {
QColor pushed(const QColor& color, VeylBrightness brightness, double t)
{
    if (t == 0.0)
        return color;
    const QColor target = brightness == VeylBrightness::dark ? QColor(Qt::white) : QColor(Qt::black);
    return VeylContrast::lerp(color, target, t);
}
} // namespace

QColor VeylContrastLevels::apply(VeylContrastLevel level, const QColor& color, VeylBrightness brightness)
{
    return pushed(color, brightness, blend(level));
}

QColor VeylContrastLevels::applyToOutline(VeylContrastLevel level, const QColor& color, VeylBrightness brightness)
{
    return pushed(color, brightness, blend(level) * 0.6);
}

const char* VeylContrastLevels::name(VeylContrastLevel level)
{
    switch (level) {
    case VeylContrastLevel::standard: return "standard";
    case VeylContrastLevel::high: return "high";
    case VeylContrastLevel::maximum: return "maximum";
    }
    return "standard";
}

VeylColorRole VeylColorRole::from(const VeylTone& tone, VeylBrightness brightness, const QColor& pageBackground,
                                  const QColor& text, VeylContrastLevel level)
{
    const bool dark = brightness == VeylBrightness::dark;
    VeylColorRole role;
    role.base = VeylContrast::ensureRatio(tone.of(brightness), pageBackground, VeylContrastLevels::targetRatio(level));
    QColor translucent = role.base;
    translucent.setAlphaF(dark ? 0.22 : 0.11);
    role.container = VeylContrast::over(translucent, pageBackground);
    role.container.setAlpha(255);
    role.onContainer = VeylContrast::readableOn(role.container, text, role.base);
    return role;
}

VeylColorRole VeylColorRole::lerp(const VeylColorRole& a, const VeylColorRole& b, double t)
{
    return {VeylContrast::lerp(a.base, b.base, t), VeylContrast::lerp(a.container, b.container, t),
            VeylContrast::lerp(a.onContainer, b.onContainer, t)};
}

int VeylTextWeights::apply(VeylTextWeight weight, int fontWeight)
{
    const int s = step(weight);
    if (s == 0)
        return fontWeight;
    if (fontWeight != 400 && fontWeight != 500 && fontWeight != 600 && fontWeight != 700)
        return fontWeight;
    return std::min(700, fontWeight + 100 * s);
}

const char* VeylTextWeights::name(VeylTextWeight weight)
{
    return weight == VeylTextWeight::strong ? "strong" : "normal";
}

double VeylDensities::spacing(VeylDensity density)
{
    switch (density) {
    case VeylDensity::comfortable: return 1.0;
    case VeylDensity::standard: return 0.875;
    case VeylDensity::compact: return 0.75;
    }
    return 1.0;
}

double VeylDensities::textFactor(VeylDensity density)
{
    return density == VeylDensity::compact ? 0.95 : 1.0;
}

VeylVisualDensity VeylDensities::visualDensity(VeylDensity density)
{
    // The design system's "standard" is the toolkit's comfortable density and
    // its "comfortable" the toolkit's roomiest (standard) one.
    switch (density) {
    case VeylDensity::comfortable: return VeylVisualDensity::standard;
    case VeylDensity::standard: return VeylVisualDensity::comfortable;
    case VeylDensity::compact: return VeylVisualDensity::compact;
    }
    return VeylVisualDensity::standard;
}

double VeylDensities::verticalAdjustment(VeylVisualDensity density)
{
    switch (density) {
    case VeylVisualDensity::standard: return 0.0;
    case VeylVisualDensity::comfortable: return -1.0;
    case VeylVisualDensity::compact: return -2.0;
    }
    return 0.0;
}

const char* VeylDensities::name(VeylDensity density)
{
    switch (density) {
    case VeylDensity::comfortable: return "comfortable";
    case VeylDensity::standard: return "standard";
    case VeylDensity::compact: return "compact";
    }
    return "standard";
}

namespace VeylPalette {

namespace {
VeylTone tone(quint32 light, quint32 dark) { return {argb(light), argb(dark)}; }
} // namespace

VeylTone highlight() { return tone(0xFF8F5228, 0xFFE9A972); }
VeylTone danger() { return tone(0xFFA31C15, 0xFFF96A5C); }
VeylTone warning() { return tone(0xFF8A5A00, 0xFFFFCE5C); }
VeylTone success() { return tone(0xFF0D4429, 0xFF63C994); }
VeylTone info() { return tone(0xFF15586B, 0xFF7FCBE4); }
VeylTone orange() { return tone(0xFFA84C00, 0xFFFF9D45); }
VeylTone violet() { return tone(0xFF5B3FB0, 0xFFB9A6FF); }
VeylTone red() { return tone(0xFFA31C15, 0xFFF96A5C); }
VeylTone plain() { return tone(0xFFFFFFFF, 0xFFF2F7F9); }
VeylTone deepRed() { return tone(0xFF8C1A13, 0xFFFF8378); }
VeylTone amber() { return tone(0xFF7A5100, 0xFFE0B347); }
VeylTone deepTeal() { return tone(0xFF25505C, 0xFF8FC4D2); }
VeylTone slate() { return tone(0xFF556970, 0xFF88A0A8); }

VeylTone pageBackground() { return tone(0xFFF6F9FA, 0xFF0C1417); }
VeylTone surfaceRaised() { return tone(0xFFFFFFFF, 0xFF152025); }
VeylTone surfaceSunken() { return tone(0xFFE9EFF1, 0xFF080F12); }
VeylTone text() { return tone(0xFF0D1719, 0xFFE3EBEE); }
VeylTone textMuted() { return tone(0xFF4A5B60, 0xFF9DAFB5); }
VeylTone outline() { return tone(0xFF768B95, 0xFF536A73); }
VeylTone outlineStrong() { return tone(0xFF5E757E, 0xFF7A959F); }
VeylTone divider() { return tone(0xFFBFCED3, 0xFF2E3E44); }
QColor scrim() { return argb(0x8C000000); }
QColor backdrop() { return argb(0xB3000000); }
QColor onBackdrop() { return argb(0xFFFFFFFF); }

QColor defaultAccent() { return argb(0xFF0E5F6B); }

VeylRosterPaletteEntry rosterTeal() { return {tone(0xFF0E5F6B, 0xFF63D2E2), std::nullopt}; }
VeylRosterPaletteEntry rosterPurple()
{
    return {tone(0xFF6A1B9A, 0xFFCE93D8), VeylRosterStatusColors{argb(0xFF9C27B0), argb(0xFFE1BEE7), argb(0xFF4A148C)}};
}
VeylRosterPaletteEntry rosterGreen()
{
    return {tone(0xFF1B5E20, 0xFFA5D6A7), VeylRosterStatusColors{argb(0xFF4CAF50), argb(0xFFC8E6C9), argb(0xFF1B5E20)}};
}
VeylRosterPaletteEntry rosterBlue()
{
    return {tone(0xFF0D47A1, 0xFF90CAF9), VeylRosterStatusColors{argb(0xFF2196F3), argb(0xFFBBDEFB), argb(0xFF0D47A1)}};
}
VeylRosterPaletteEntry rosterOrange()
{
    return {tone(0xFF9C4A00, 0xFFFFB74D), VeylRosterStatusColors{argb(0xFFFF9800), argb(0xFFFFE0B2), argb(0xFFE65100)}};
}

} // namespace VeylPalette

} // namespace veyl
