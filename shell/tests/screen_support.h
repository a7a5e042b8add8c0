#pragma once

// Pictures of pages for a look by eye, written under the build folder's
// "screens" folder in the light and the dark theme.

#include "theme/veyl_theme.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"
#include "tokens/veyl_fonts.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

namespace veyl::testing {

inline QString screensFolder()
{
    const QString folder = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../screens"));
    QDir().mkpath(folder);
    return folder;
}

// Builds the widget once per theme, lets it settle, and saves
// "<name>_light.png" and "<name>_dark.png" of what `pick` chooses (a dialog
// the widget opened; by default the widget). Answers whether both were written.
inline bool renderLightAndDark(const QString& name, QSize size,
                               const std::function<std::unique_ptr<QWidget>()>& build,
                               const std::function<QWidget*(QWidget*)>& pick = {})
{
    VeylFonts::ensureLoaded();
    bool written = true;
    for (const VeylThemeMode mode : {VeylThemeMode::light, VeylThemeMode::dark}) {
        VeylThemeConfig config;
        config.themeMode = mode;
        config.reduceMotion = true;
        VeylThemeController controller(config);
        controller.apply();
        {
            std::unique_ptr<QWidget> widget = build();
            widget->resize(size);
            widget->show();
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
            QWidget* shown = pick ? pick(widget.get()) : widget.get();
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
            const QString file = screensFolder() + QLatin1Char('/') + name
                + (mode == VeylThemeMode::light ? QStringLiteral("_light.png") : QStringLiteral("_dark.png"));
            written = shown && shown->grab().toImage().save(file) && written;
        }
        qApp->setStyleSheet(QString());
    }
    return written;
}

} // namespace veyl::testing
