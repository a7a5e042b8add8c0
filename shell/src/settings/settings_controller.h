#pragma once

#include "settings/local_settings_store.h"
#include "settings/remote_settings_store.h"

#include "preferences/veyl_user_preferences.h"

#include "theme/veyl_theme_config.h"

#include <QCoroTask>
#include <QLocale>
#include <QObject>

#include <functional>
#include <optional>

namespace veyl {

class VeylThemeController;

// What the design system reads of the preferences.
VeylThemePreferences veylThemePreferencesOf(const VeylUserPreferences& preferences);

// The application's one holder of the user's interface preferences: the
// current value, a copy on the device and one in the user's document, so the
// choices follow the user to another device. Every change is announced at
// once through changed(), before anything is stored, so the screens restyle
// without waiting for the stores.
class SettingsController : public QObject {
    Q_OBJECT
public:
    // Starts with the default preferences and the default branding.
    SettingsController(RemoteSettingsStore remote, LocalSettingsStore local, QObject* parent = nullptr);

    const VeylUserPreferences& preferences() const { return m_preferences; }
    const VeylTenantBranding& branding() const { return m_branding; }

    // Once at start-up: the device's copy first (changed() follows even when
    // nothing was stored), then the cloud copy, which wins when its JSON
    // differs. A failing cloud read is ignored; the cloud value is not
    // written back to the device here.
    [[nodiscard]] QCoro::Task<void> load();
    // A value equal to the current one changes nothing. Otherwise it becomes
    // current and changed() follows at once; then it is saved on the device
    // (a failure there reaches the caller) and in the cloud (failures are
    // ignored). Completes when both saves have finished.
    [[nodiscard]] QCoro::Task<void> update(VeylUserPreferences next);
    // update with the default preferences.
    [[nodiscard]] QCoro::Task<void> reset();
    [[nodiscard]] QCoro::Task<void> setBottomBarVisible(bool visible);

    // None: follow the device's language.
    std::optional<QLocale> locale() const;
    // The resolved theme settings; the platform's own request to reduce
    // animations wins over the user's choice.
    VeylThemeConfig configFor(bool platformDisablesAnimations) const;

Q_SIGNALS:
    void changed();

private:
    RemoteSettingsStore m_remote;
    LocalSettingsStore m_local;
    VeylUserPreferences m_preferences;
    VeylTenantBranding m_branding;
};

// Keeps the running application in step with the settings controller: the
// theme controller gets the resolved configuration and the message catalogue
// follows the chosen language (the device's when none is chosen), at once
// and after every change.
class SettingsApplier : public QObject {
    Q_OBJECT
public:
    // Whether the platform asks to disable animations. Qt 6.4 offers no such
    // request on this desktop, so the default answers no.
    using AnimationsRequest = std::function<bool()>;

    SettingsApplier(SettingsController& settings, VeylThemeController& theme, AnimationsRequest disableAnimations = {},
                    QObject* parent = nullptr);

    void apply();

private:
    SettingsController& m_settings;
    VeylThemeController& m_theme;
    AnimationsRequest m_disableAnimations;
};

} // namespace veyl
