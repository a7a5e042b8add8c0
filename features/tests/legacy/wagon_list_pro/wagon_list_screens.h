// Pictures of the wagon-list dialogs for a person to look at: the folder
// under the build tree (VEYL_SCREENS_DIR of the including test) and the
// theme they are drawn in.
#pragma once

#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"

#include <QDir>
#include <QString>

namespace veyl::legacy::wagon_list_pro::testing {

inline QString screensDir()
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    return dir;
}

inline void setScreenTheme(bool dark)
{
    static VeylThemeController controller;
    VeylThemePreferences preferences;
    preferences.themeMode = dark ? VeylThemeMode::dark : VeylThemeMode::light;
    controller.setConfig(VeylThemeConfig::resolve(preferences, false));
    controller.apply();
}

} // namespace veyl::legacy::wagon_list_pro::testing
