#pragma once

#include "tokens/veyl_tokens.h"

#include <QColor>

#include <optional>

namespace veyl {

// What the design system reads of the user's appearance preferences. The
// shell's preference record fills one of these (its stored form is the shell's).
struct VeylThemePreferences {
    VeylThemeMode themeMode = VeylThemeMode::dark;
    VeylDensity density = VeylDensity::standard;
    std::optional<QColor> accentColor;
    double textScale = 1.0;
    VeylContrastLevel contrastLevel = VeylContrastLevel::standard;
    VeylTextWeight textWeight = VeylTextWeight::normal;
    std::optional<QColor> textTint;
    double textTintStrength = 0.35;
    bool livingUiEnabled = true;
    std::optional<bool> reduceMotion;
};

// The resolved, immutable appearance settings from which both themes are built.
struct VeylThemeConfig {
    QColor accentColor = QColor::fromRgba(0xFF0E5F6B);
    VeylThemeMode themeMode = VeylThemeMode::system;
    VeylDensity density = VeylDensity::standard;
    double textScale = 1.0; // user scale clamped to 0.8..1.4 times the density's text factor
    VeylContrastLevel contrastLevel = VeylContrastLevel::standard;
    VeylTextWeight textWeight = VeylTextWeight::normal;
    std::optional<QColor> textTint;
    double tintStrength = 0.35; // 0..1
    bool livingUi = true;
    bool reduceMotion = false;

    static VeylThemeConfig resolve(const VeylThemePreferences& preferences, bool platformDisablesAnimations);
    friend bool operator==(const VeylThemeConfig&, const VeylThemeConfig&) = default;
};
size_t qHash(const VeylThemeConfig& config, size_t seed = 0);

} // namespace veyl
