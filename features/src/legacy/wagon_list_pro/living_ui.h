#pragma once

#include "living_ui_settings.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace veyl::prefs {
class Preferences;
}
namespace veyl::device {
class MotionPreference;
}

namespace veyl::legacy::wagon_list_pro {

// The animated effects of the wagon-list screens: the user's switch
// ("living_ui_enabled", on when absent), whether the device is strong enough
// (the inverse of "living_ui_device_weak_v1", strong when absent) and the look
// ("living_ui_settings_v1", the defaults when absent). The effects are active
// while the switch and the device both hold. The switch and the verdict are
// read on first use (so the page menu shows them before any wagon-list page
// opened); `init` reads all three once per process and starts the performance
// probe. What could not be stored still counts for this run. UI thread only.
class LivingUi : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kEnabledKey = "living_ui_enabled";
    static constexpr const char* kDeviceWeakKey = "living_ui_device_weak_v1";
    static constexpr const char* kSettingsKey = "living_ui_settings_v1";
    // The probe ignores this many frames, then judges on this many.
    static constexpr int kWarmUpFrames = 60;
    static constexpr int kProbeFrames = 180;
    // The 90th percentile of the frame times above this is a weak device.
    static constexpr qint64 kWeakFrameMicros = 24000;

    // Preferences: where the states live; without them (none registered) the defaults hold.
    using PreferencesLookup = std::function<prefs::Preferences*()>;
    explicit LivingUi(PreferencesLookup preferences, QObject* parent = nullptr);
    ~LivingUi() override;
    // The process-wide instance over the preferences of the legacy locator.
    static LivingUi& instance();

    // Reads the three keys and starts the probe on a device not judged weak;
    // only the first call in a process does anything (`reload` allows another).
    void init();
    bool isInitialised() const { return m_initialised; }

    bool userEnabled() const;
    bool deviceStrong() const;
    // Both: the effects run.
    bool active() const { return userEnabled() && deviceStrong(); }

    // Whether the effect elements animate now: active, the system does not
    // ask for reduced motion, and there is a screen to show them (the
    // offscreen platform of tests and picture rendering draws none unless a
    // test allows it).
    bool animates() const;
    // The same without the switch: no reduced motion and a screen (the
    // warning markers pulse also while the decorations are off).
    bool motionAllowed() const;
    bool reducedMotion() const;

    // Sets the user's switch. Switching on while the device is judged weak
    // clears that judgement. A storage failure is logged and otherwise
    // ignored: the new state stays in memory.
    void setUserEnabled(bool enabled);
    // Judges the device weak or strong (the frame-time probe), stored.
    void setDeviceWeak(bool weak);

    const LivingUiSettings& settings() const { return m_settings; }
    // The look in use, stored.
    void setSettings(const LivingUiSettings& settings);
    // The look in use for this process only (the customiser while editing).
    void applySettings(const LivingUiSettings& settings);

    // The weak-device rule over frame times in microseconds: the 90th
    // percentile (index floor(0.9 × n), at most n − 1) above 24,000.
    static bool istGeraetSchwach(const QList<qint64>& samples);
    // One batch of frame times from the ticker while the probe listens.
    void onFrameTimings(const QList<qint64>& frameMicros);
    bool probeRunning() const { return m_probeRunning; }

    // Tests and a new user: forget what was read; the next question (or
    // `init`) reads again, the look returns to the defaults, the probe stops.
    void reload();
    // Tests: the system's reduced-motion setting (none: the desktop's).
    void setMotionPreference(const device::MotionPreference* motion) { m_motion = motion; }
    // Tests: animate on the offscreen platform too.
    void setAnimatesOffscreen(bool on);

Q_SIGNALS:
    // The switch, the verdict or whether the effects animate changed.
    void changed();
    void settingsChanged();

private:
    void ensureLoaded() const;
    void startProbe();
    void stopProbe();
    void storeWeak(bool weak);

    PreferencesLookup m_preferences;
    mutable std::optional<bool> m_userEnabled;
    mutable std::optional<bool> m_deviceWeak;
    LivingUiSettings m_settings;
    bool m_initialised = false;
    bool m_probeRunning = false;
    int m_skippedFrames = 0;
    QList<qint64> m_samples;
    const device::MotionPreference* m_motion = nullptr;
    bool m_animatesOffscreen = false;
};

// Opens the customiser of the animated effects (`LivingUiCustomizePanel`)
// as a modal sheet over the context's window; does not wait for it.
void showLivingUiCustomizer(QWidget* context);

} // namespace veyl::legacy::wagon_list_pro
