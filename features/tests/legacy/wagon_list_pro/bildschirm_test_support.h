#pragma once

// Pictures of dialogs for a person to look at: the theme switch and the
// folder under the build tree (VEYL_SCREENS_DIR).
#include "thema_test_support.h"

#include "tokens/veyl_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QWidget>

namespace veyl::legacy::wagon_list_pro::bildschirm {

// One theme controller for all picture tests of the folder: a second one
// would not be the one the widgets ask, whichever test ran first.
inline void themeSetzen(bool dunkel)
{
    VeylFonts::ensureLoaded();
    ::veyl::legacy::wagon_list_pro::testing::themeSetzen(dunkel);
}

// Saves the widget as "<name>_light.png" or "<name>_dark.png".
inline bool speichern(QWidget& widget, const QString& name, bool dunkel)
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    widget.show();
    // Widgets added after showing lay out over a few rounds of posted events.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    return widget.grab().save(
        QDir(dir).filePath(name + (dunkel ? QStringLiteral("_dark.png") : QStringLiteral("_light.png"))));
}

} // namespace veyl::legacy::wagon_list_pro::bildschirm
