#include "settings/settings_controller.h"

#include "log/shell_log.h"
#include "settings/toolkit_translations.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include "errors/failure_text.h"
#include "theme/veyl_theme_controller.h"

#include <QColor>

#include <exception>

namespace veyl {

namespace {

std::optional<QColor> colorOf(const std::optional<VeylArgb>& argb)
{
    if (!argb)
        return std::nullopt;
    return QColor::fromRgba(*argb);
}

} // namespace

VeylThemePreferences veylThemePreferencesOf(const VeylUserPreferences& p)
{
    VeylThemePreferences t;
    t.themeMode = p.themeMode();
    t.density = p.density();
    t.accentColor = colorOf(p.accentColor());
    t.textScale = p.textScale();
    t.contrastLevel = p.contrastLevel();
    t.textWeight = p.textWeight();
    t.textTint = colorOf(p.textTint());
    t.textTintStrength = p.textTintStrength();
    t.livingUiEnabled = p.livingUiEnabled();
    t.reduceMotion = p.reduceMotion();
    return t;
}

SettingsController::SettingsController(RemoteSettingsStore remote, LocalSettingsStore local, QObject* parent)
    : QObject(parent), m_remote(remote), m_local(local)
{
}

QCoro::Task<void> SettingsController::load()
{
    if (std::optional<VeylUserPreferences> stored = m_local.load())
        m_preferences = *stored;
    emit changed();

    std::exception_ptr failure;
    try {
        const std::optional<VeylUserPreferences> remote = co_await m_remote.load();
        if (remote && remote->toJsonText() != m_preferences.toJsonText()) {
            m_preferences = *remote;
            emit changed();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        veylLogFailure(veylShellLog(), QStringLiteral("Einstellungen aus der Cloud nicht geladen"), failure);
}

QCoro::Task<void> SettingsController::update(VeylUserPreferences next)
{
    if (next == m_preferences)
        co_return;
    m_preferences = next;
    emit changed();

    m_local.save(next);

    std::exception_ptr failure;
    try {
        co_await m_remote.save(next);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        veylLogFailure(veylShellLog(), QStringLiteral("Einstellungen nicht in der Cloud gespeichert"), failure);
}

QCoro::Task<void> SettingsController::reset() { return update(VeylUserPreferences()); }

QCoro::Task<void> SettingsController::setBottomBarVisible(bool visible)
{
    return update(m_preferences.copyWith({.bottomBarVisible = visible}));
}

std::optional<QLocale> SettingsController::locale() const
{
    if (!m_preferences.languageCode())
        return std::nullopt;
    return QLocale(*m_preferences.languageCode());
}

VeylThemeConfig SettingsController::configFor(bool platformDisablesAnimations) const
{
    return VeylThemeConfig::resolve(veylThemePreferencesOf(m_preferences), platformDisablesAnimations);
}

SettingsApplier::SettingsApplier(SettingsController& settings, VeylThemeController& theme,
                                 AnimationsRequest disableAnimations, QObject* parent)
    : QObject(parent), m_settings(settings), m_theme(theme), m_disableAnimations(std::move(disableAnimations))
{
    connect(&m_settings, &SettingsController::changed, this, &SettingsApplier::apply);
    apply();
}

void SettingsApplier::apply()
{
    const bool disable = m_disableAnimations && m_disableAnimations();
    m_theme.setConfig(m_settings.configFor(disable));
    const QString chosen = m_settings.preferences().languageCode().value_or(QString());
    installVeylLocalizations(chosen);
    // The toolkit's standard dialogs and buttons speak the same language.
    installToolkitTranslations(resolveVeylLanguage(chosen, QLocale::system().uiLanguages()));
}

} // namespace veyl
