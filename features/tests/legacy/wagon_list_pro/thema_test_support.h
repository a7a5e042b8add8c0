// The theme of the dialog and page tests that draw pictures in the light and
// the dark theme.
#pragma once

#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"

namespace veyl::legacy::wagon_list_pro::testing {

// Switches the application to the dark (yes) or the light theme.
inline void themeSetzen(bool dunkel)
{
    static VeylThemeController controller;
    VeylThemePreferences vorgabe;
    vorgabe.themeMode = dunkel ? VeylThemeMode::dark : VeylThemeMode::light;
    controller.setConfig(VeylThemeConfig::resolve(vorgabe, false));
    controller.apply();
}

} // namespace veyl::legacy::wagon_list_pro::testing
