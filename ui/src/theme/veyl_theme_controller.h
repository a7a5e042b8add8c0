#pragma once

#include "theme/veyl_theme_config.h"

#include <QObject>

#include <memory>

namespace veyl {

struct VeylTheme;

// Announces every change of the themes widgets draw with: the application's
// theme switching, or a subtree getting its own theme. Widgets that paint
// with theme colours or hold theme fonts refresh on it.
class VeylThemeNotifier : public QObject {
    Q_OBJECT
public:
    static VeylThemeNotifier& instance();
    void notify() { emit changed(); }

signals:
    void changed();
};

// Holds the application's current appearance and applies it to the running
// application: Qt's Fusion style, one application style sheet, the palette
// and the default font, all generated from the resolved tokens. Changing the
// configuration or the light/dark choice restyles every open window at once.
class VeylThemeController : public QObject {
    Q_OBJECT
public:
    explicit VeylThemeController(const VeylThemeConfig& config = {}, QObject* parent = nullptr);
    ~VeylThemeController() override;

    // The controller the application created last (none before the first).
    static VeylThemeController* instance();

    const VeylThemeConfig& config() const;
    void setConfig(const VeylThemeConfig& config);
    // What "system" theme mode means on this desktop; Qt 6.4 cannot ask the
    // platform, so the shell tells the controller.
    void setSystemPrefersDark(bool dark);
    bool systemPrefersDark() const;

    std::shared_ptr<const VeylTheme> lightTheme() const;
    std::shared_ptr<const VeylTheme> darkTheme() const;
    std::shared_ptr<const VeylTheme> current() const;

    // Installs the current theme into the application (style, palette, style sheet, font).
    void apply();

signals:
    void themeChanged();

private:
    void rebuild();
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace veyl
