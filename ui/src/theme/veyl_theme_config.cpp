#include "theme/veyl_theme_config.h"

#include <QHashFunctions>

#include <algorithm>

namespace veyl {

VeylThemeConfig VeylThemeConfig::resolve(const VeylThemePreferences& p, bool platformDisablesAnimations)
{
    VeylThemeConfig c;
    c.accentColor = p.accentColor.value_or(VeylPalette::defaultAccent());
    c.themeMode = p.themeMode;
    c.density = p.density;
    c.contrastLevel = p.contrastLevel;
    c.textWeight = p.textWeight;
    c.textTint = p.textTint;
    c.livingUi = p.livingUiEnabled;
    c.textScale = VeylDensities::textFactor(p.density) * std::clamp(p.textScale, 0.8, 1.4);
    c.tintStrength = std::clamp(p.textTintStrength, 0.0, 1.0);
    c.reduceMotion = platformDisablesAnimations || p.reduceMotion.value_or(false);
    return c;
}

size_t qHash(const VeylThemeConfig& c, size_t seed)
{
    return qHashMulti(seed, c.accentColor.rgba(), int(c.themeMode), int(c.density), c.textScale,
                      int(c.contrastLevel), int(c.textWeight), c.textTint ? c.textTint->rgba() : 0u,
                      bool(c.textTint), c.tintStrength, c.livingUi, c.reduceMotion);
}

} // namespace veyl
