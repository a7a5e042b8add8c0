#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace veyl::prefs {
class Preferences;
}

namespace veyl::legacy::wagon_list_pro {

// The animated effects of the wagon-list screens: the user's switch
// ("living_ui_enabled", on when absent) and whether the device is strong
// enough (the inverse of "living_ui_device_weak_v1", strong when absent). The
// effects run while both hold. The states are read from the device's
// preferences on first use and kept in memory from then on, so a switch that
// could not be stored still counts for this run. UI thread only.
class LivingUi : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kEnabledKey = "living_ui_enabled";
    static constexpr const char* kDeviceWeakKey = "living_ui_device_weak_v1";

    // Preferences: where the states live; without them (none registered) the defaults hold.
    using PreferencesLookup = std::function<prefs::Preferences*()>;
    explicit LivingUi(PreferencesLookup preferences, QObject* parent = nullptr);
    // The process-wide instance over the preferences of the legacy locator.
    static LivingUi& instance();

    bool userEnabled() const;
    bool deviceStrong() const;
    // Both: the effects run.
    bool active() const { return userEnabled() && deviceStrong(); }

    // Sets the user's switch. Switching on while the device is judged weak
    // clears that judgement. A storage failure is logged and otherwise
    // ignored: the new state stays in memory.
    void setUserEnabled(bool enabled);
    // Judges the device weak or strong (the frame-timing probe), stored.
    void setDeviceWeak(bool weak);
    // Reads the stored states again on the next question (tests, a new user).
    void reload();

    // The panel that customises the effects; the wagon-list screens install
    // theirs. Without one the panel holds the switch of the effects.
    void setCustomizerContent(std::function<QWidget*()> make) { m_customizer = std::move(make); }
    const std::function<QWidget*()>& customizerContent() const { return m_customizer; }

Q_SIGNALS:
    void changed();

private:
    void ensureLoaded() const;

    PreferencesLookup m_preferences;
    mutable std::optional<bool> m_userEnabled;
    mutable std::optional<bool> m_deviceWeak;
    std::function<QWidget*()> m_customizer;
};

// Opens the customising panel of the animated effects as a modal sheet over
// the context's window; does not wait for it.
void showLivingUiCustomizer(QWidget* context);

} // namespace veyl::legacy::wagon_list_pro
