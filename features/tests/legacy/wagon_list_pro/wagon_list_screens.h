// Pictures of the wagon-list dialogs for a person to look at: the folder
// under the build tree (VEYL_SCREENS_DIR of the including test) and the
// theme they are drawn in.
#pragma once

#include "thema_test_support.h"

#include <QDir>
#include <QString>

namespace veyl::legacy::wagon_list_pro::testing {

inline QString screensDir()
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    return dir;
}

// The one theme controller of the folder's picture tests: a second one
// would not be the one the widgets ask.
inline void setScreenTheme(bool dark)
{
    themeSetzen(dark);
}

} // namespace veyl::legacy::wagon_list_pro::testing
