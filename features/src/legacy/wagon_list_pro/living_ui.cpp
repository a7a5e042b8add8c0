#include "living_ui.h"

#include "living_ticker.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"

#include "prefs/preferences.h"

#include "errors/failure_text.h"
#include "json/veyl_json.h"

#include "device/motion_preference.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <memory>

namespace veyl::legacy::wagon_list_pro {

LivingUi::LivingUi(PreferencesLookup preferences, QObject* parent)
    : QObject(parent), m_preferences(std::move(preferences))
{
}

LivingUi::~LivingUi()
{
    if (m_probeRunning)
        LivingTicker::instance().setFrameTimingsListener({});
}

LivingUi& LivingUi::instance()
{
    static LivingUi living([] { return compat::LegacyDi::find<prefs::Preferences>(); });
    return living;
}

void LivingUi::ensureLoaded() const
{
    if (m_userEnabled && m_deviceWeak)
        return;
    prefs::Preferences* stored = m_preferences ? m_preferences() : nullptr;
    bool enabled = true;
    bool weak = false;
    if (stored) {
        try {
            enabled = stored->getBool(QString::fromLatin1(kEnabledKey)).value_or(true);
            weak = stored->getBool(QString::fromLatin1(kDeviceWeakKey)).value_or(false);
        } catch (const std::exception& e) {
            compat::compatLog(QStringLiteral("LivingUi: Prefs laden fehlgeschlagen: ") + veylFailureText(e));
        }
    }
    if (!m_userEnabled)
        m_userEnabled = enabled;
    if (!m_deviceWeak)
        m_deviceWeak = weak;
}

void LivingUi::init()
{
    // Marked first, so that a call from within the reading returns at once.
    if (m_initialised)
        return;
    m_initialised = true;
    const LivingUiSettings before = m_settings;
    if (prefs::Preferences* stored = m_preferences ? m_preferences() : nullptr) {
        // Key by key: what was read before a failure stays in force.
        try {
            m_userEnabled = stored->getBool(QString::fromLatin1(kEnabledKey)).value_or(true);
            m_deviceWeak = stored->getBool(QString::fromLatin1(kDeviceWeakKey)).value_or(false);
            if (const std::optional<QString> text = stored->getText(QString::fromLatin1(kSettingsKey)))
                m_settings = LivingUiSettings::fromJson(VeylJson::parseObject(*text));
        } catch (const std::exception& e) {
            compat::compatLog(QStringLiteral("LivingUi: Prefs laden fehlgeschlagen: ") + veylFailureText(e));
        }
    }
    ensureLoaded();
    Q_EMIT changed();
    if (!(m_settings == before))
        Q_EMIT settingsChanged();
    if (deviceStrong())
        startProbe();
}

bool LivingUi::userEnabled() const
{
    ensureLoaded();
    return *m_userEnabled;
}

bool LivingUi::deviceStrong() const
{
    ensureLoaded();
    return !*m_deviceWeak;
}

bool LivingUi::reducedMotion() const
{
    static const std::unique_ptr<device::MotionPreference> desktop = device::desktopMotionPreference();
    const device::MotionPreference* motion = m_motion ? m_motion : desktop.get();
    return motion->reducesMotion().value_or(false);
}

bool LivingUi::animates() const
{
    return active() && motionAllowed();
}

bool LivingUi::motionAllowed() const
{
    if (reducedMotion())
        return false;
    return m_animatesOffscreen || QGuiApplication::platformName() != QLatin1String("offscreen");
}

void LivingUi::setAnimatesOffscreen(bool on)
{
    m_animatesOffscreen = on;
    Q_EMIT changed();
}

void LivingUi::setUserEnabled(bool enabled)
{
    ensureLoaded();
    const bool clearWeak = enabled && *m_deviceWeak;
    m_userEnabled = enabled;
    if (clearWeak)
        m_deviceWeak = false;
    Q_EMIT changed();
    // Switching on by hand overrides the verdict; the probe does not run again.
    if (clearWeak)
        storeWeak(false);
    prefs::Preferences* stored = m_preferences ? m_preferences() : nullptr;
    if (!stored)
        return;
    try {
        stored->setBool(QString::fromLatin1(kEnabledKey), enabled);
    } catch (const std::exception& e) {
        compat::compatLog(QStringLiteral("LivingUi: Prefs speichern fehlgeschlagen: ") + veylFailureText(e));
    }
}

void LivingUi::setDeviceWeak(bool weak)
{
    ensureLoaded();
    m_deviceWeak = weak;
    Q_EMIT changed();
    storeWeak(weak);
}

void LivingUi::storeWeak(bool weak)
{
    prefs::Preferences* stored = m_preferences ? m_preferences() : nullptr;
    if (!stored)
        return;
    try {
        stored->setBool(QString::fromLatin1(kDeviceWeakKey), weak);
    } catch (const std::exception& e) {
        compat::compatLog(QStringLiteral("LivingUi: Urteil nicht speicherbar: ") + veylFailureText(e));
    }
}

void LivingUi::applySettings(const LivingUiSettings& settings)
{
    if (m_settings == settings)
        return;
    m_settings = settings;
    Q_EMIT settingsChanged();
}

void LivingUi::setSettings(const LivingUiSettings& settings)
{
    applySettings(settings);
    prefs::Preferences* stored = m_preferences ? m_preferences() : nullptr;
    if (!stored)
        return;
    try {
        stored->setText(QString::fromLatin1(kSettingsKey), settings.toJsonText());
    } catch (const std::exception& e) {
        compat::compatLog(QStringLiteral("LivingUi: Optik speichern fehlgeschlagen: ") + veylFailureText(e));
    }
}

bool LivingUi::istGeraetSchwach(const QList<qint64>& samples)
{
    if (samples.isEmpty())
        return false;
    QList<qint64> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    const qsizetype n = sorted.size();
    const qsizetype index = std::clamp<qsizetype>(qsizetype(std::floor(double(n) * 0.9)), 0, n - 1);
    return sorted[index] > kWeakFrameMicros;
}

void LivingUi::startProbe()
{
    m_probeRunning = true;
    m_skippedFrames = 0;
    m_samples.clear();
    LivingTicker::instance().setFrameTimingsListener(
        [this](const QList<qint64>& frames) { onFrameTimings(frames); });
}

void LivingUi::stopProbe()
{
    if (m_probeRunning)
        LivingTicker::instance().setFrameTimingsListener({});
    m_probeRunning = false;
    m_samples.clear();
    m_samples.squeeze();
}

void LivingUi::onFrameTimings(const QList<qint64>& frameMicros)
{
    if (!m_probeRunning)
        return;
    for (const qint64 micros : frameMicros) {
        if (m_skippedFrames < kWarmUpFrames)
            ++m_skippedFrames;
        else
            m_samples.append(micros);
    }
    if (m_samples.size() < kProbeFrames)
        return;
    if (istGeraetSchwach(m_samples)) {
        ensureLoaded();
        m_deviceWeak = true;
        Q_EMIT changed();
        storeWeak(true);
        compat::compatLog(QStringLiteral("LivingUi: Gerät zu schwach -> Effekte aus"));
    }
    // Judged once per process.
    stopProbe();
}

void LivingUi::reload()
{
    stopProbe();
    m_userEnabled.reset();
    m_deviceWeak.reset();
    m_initialised = false;
    m_motion = nullptr;
    m_animatesOffscreen = false;
    m_settings = LivingUiSettings{};
    Q_EMIT changed();
    Q_EMIT settingsChanged();
}

} // namespace veyl::legacy::wagon_list_pro
