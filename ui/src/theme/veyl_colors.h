#pragma once

#include "tokens/veyl_tokens.h"

#include <QColor>
#include <QString>

#include <optional>

namespace veyl {

// The design system's colours of one theme: thirteen roles raised to the
// user's contrast level and the neutral colours. Themes share one instance
// per brightness and configuration; compare by address when identity matters.
struct VeylColors {
    VeylBrightness brightness = VeylBrightness::light;

    VeylColorRole highlight, danger, warning, success, info, orange, violet, red, plain, deepRed, amber, deepTeal,
        slate;

    QColor surfaceRaised, surfaceSunken, text, outline, textMuted, outlineStrong, divider, scrim, backdrop,
        onBackdrop;

    static VeylColors fromPalette(VeylBrightness brightness, VeylContrastLevel contrast = VeylContrastLevel::standard,
                                  std::optional<QColor> textTint = std::nullopt, double textTintStrength = 0.35);
    // Blends towards other by t; the brightness switches to other's at t >= 0.5.
    VeylColors lerp(const VeylColors* other, double t) const;
    bool isDark() const { return brightness == VeylBrightness::dark; }
};

// One text tint offered in the settings; equal when the colours are equal.
struct VeylTextTint {
    QString key;
    std::optional<QColor> color;

    friend bool operator==(const VeylTextTint& a, const VeylTextTint& b) { return a.color == b.color; }
    // The six tints of the settings, in their order.
    static const QList<VeylTextTint>& offered();
};
size_t qHash(const VeylTextTint& tint, size_t seed = 0);

// "#" and six lower-case hex digits of red, green and blue; alpha is dropped.
QString veylColorToHex(const QColor& color);

} // namespace veyl
