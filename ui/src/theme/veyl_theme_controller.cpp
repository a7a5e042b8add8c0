#include "theme/veyl_theme_controller.h"

#include "theme/veyl_theme.h"
#include "tokens/veyl_fonts.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QStyleFactory>

namespace veyl {

namespace {
QPointer<VeylThemeController>& registered()
{
    static QPointer<VeylThemeController> controller;
    return controller;
}
} // namespace

VeylThemeNotifier& VeylThemeNotifier::instance()
{
    static auto* notifier = new VeylThemeNotifier;
    return *notifier;
}

struct VeylThemeController::Private {
    VeylThemeConfig config;
    bool systemDark = false;
    std::shared_ptr<const VeylTheme> light;
    std::shared_ptr<const VeylTheme> dark;
    bool applied = false;
};

VeylThemeController::VeylThemeController(const VeylThemeConfig& config, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>())
{
    d->config = config;
    rebuild();
    registered() = this;
}

VeylThemeController::~VeylThemeController() = default;

VeylThemeController* VeylThemeController::instance()
{
    return registered().data();
}

const VeylThemeConfig& VeylThemeController::config() const
{
    return d->config;
}

void VeylThemeController::setConfig(const VeylThemeConfig& config)
{
    if (config == d->config)
        return;
    d->config = config;
    rebuild();
    if (d->applied)
        apply();
    else
        VeylThemeNotifier::instance().notify();
    emit themeChanged();
}

void VeylThemeController::setSystemPrefersDark(bool dark)
{
    if (dark == d->systemDark)
        return;
    d->systemDark = dark;
    if (d->config.themeMode == VeylThemeMode::system) {
        if (d->applied)
            apply();
        else
            VeylThemeNotifier::instance().notify();
        emit themeChanged();
    }
}

bool VeylThemeController::systemPrefersDark() const
{
    return d->systemDark;
}

std::shared_ptr<const VeylTheme> VeylThemeController::lightTheme() const
{
    return d->light;
}

std::shared_ptr<const VeylTheme> VeylThemeController::darkTheme() const
{
    return d->dark;
}

std::shared_ptr<const VeylTheme> VeylThemeController::current() const
{
    switch (d->config.themeMode) {
    case VeylThemeMode::light: return d->light;
    case VeylThemeMode::dark: return d->dark;
    case VeylThemeMode::system: return d->systemDark ? d->dark : d->light;
    }
    return d->light;
}

void VeylThemeController::rebuild()
{
    d->light = VeylTheme::light(d->config);
    d->dark = VeylTheme::dark(d->config);
}

void VeylThemeController::apply()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    VeylFonts::ensureLoaded();
    if (!d->applied) {
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
            QApplication::setStyle(fusion);
    }
    d->applied = true;
    const auto theme = current();
    QApplication::setFont(theme->defaultFont());
    QApplication::setPalette(theme->palette());
    app->setStyleSheet(theme->styleSheet());
    VeylThemeNotifier::instance().notify();
}

} // namespace veyl
