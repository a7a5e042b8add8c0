// The switch, the stored look and the performance probe of the animated
// effects.
#include "legacy/wagon_list_pro/living_ticker.h"
#include "legacy/wagon_list_pro/living_ui.h"
#include "legacy/wagon_list_pro/living_ui_settings.h"

#include "wagon_list_test_support.h"

#include "device/motion_preference.h"
#include "json/veyl_json.h"
#include "prefs/preferences.h"
#include "value/veyl_value.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::LogProbe;

// Device preferences that fail on demand.
class FailingPreferences : public prefs::MemoryPreferences {
public:
    bool failReads = false;
    bool failWrites = false;
    // Fails reading this key only.
    QString failKey;

    std::optional<bool> getBool(const QString& key) const override
    {
        check(key);
        return MemoryPreferences::getBool(key);
    }
    std::optional<QString> getText(const QString& key) const override
    {
        check(key);
        return MemoryPreferences::getText(key);
    }
    void setBool(const QString& key, bool value) override
    {
        if (failWrites)
            throw std::runtime_error("Speicher voll");
        MemoryPreferences::setBool(key, value);
    }
    void setText(const QString& key, const QString& value) override
    {
        if (failWrites)
            throw std::runtime_error("Speicher voll");
        MemoryPreferences::setText(key, value);
    }

private:
    void check(const QString& key) const
    {
        if (failReads || key == failKey)
            throw std::runtime_error("Datei gesperrt");
    }
};

class LivingUiTest : public ::testing::Test {
protected:
    LivingUi living{[this] { return &device; }};
    FailingPreferences device;

    void storeSettings(const char* json) { device.setText(QString::fromLatin1(LivingUi::kSettingsKey), QString::fromUtf8(json)); }
    std::optional<bool> stored(const char* key) const { return device.MemoryPreferences::getBool(QString::fromLatin1(key)); }
    // Frames of the given paint time, in one batch.
    static QList<qint64> frames(int count, qint64 micros) { return QList<qint64>(count, micros); }
};

// ---- the look and its stored form -------------------------------------------

TEST(LivingUiSettingsTest, the_stored_form_has_the_sixteen_keys_in_order_with_colours_as_argb_integers)
{
    const VeylMap json = LivingUiSettings{}.toJson();
    EXPECT_EQ(json.keys(), (QStringList{"alertColor", "beamColorA", "beamColorB", "beamColorC", "successColor",
                                         "goldenColor", "auroraColor1", "auroraColor2", "auroraColor3", "glowIntensity",
                                         "beamBrightness", "auroraStrength", "speed", "auroraEnabled", "beamEnabled",
                                         "pulseEnabled"}));
    EXPECT_EQ(LivingUiSettings{}.toJsonText().left(40), QStringLiteral("{\"alertColor\":4294913365,\"beamColorA\":42"));
    EXPECT_TRUE(json.value(u"speed").isDouble());
    EXPECT_TRUE(json.value(u"pulseEnabled").isTrue());

    LivingUiSettings changed = LivingUiSettings{}.copyWith([](LivingUiSettings& s) {
        s.beamColorC = 0x80112233;
        s.speed = 2.0;
        s.beamEnabled = false;
    });
    EXPECT_EQ(LivingUiSettings::fromJson(VeylJson::parseObject(changed.toJsonText())), changed);
}

struct FallbackCase {
    const char* name;
    const char* json;
    std::function<bool(const LivingUiSettings&)> holds;
};

const FallbackCase kFallbackCases[] = {
    {"speed_zero_is_kept_as_stored", R"({"speed":0})", [](const LivingUiSettings& s) { return s.speed == 0.0; }},
    {"speed_above_the_slider_is_kept", R"({"speed":4.0})", [](const LivingUiSettings& s) { return s.speed == 4.0; }},
    {"integer_glow_reads_as_real", R"({"glowIntensity":2})",
     [](const LivingUiSettings& s) { return s.glowIntensity == 2.0; }},
    {"switch_as_text_reads_yes", R"({"auroraEnabled":"false"})", [](const LivingUiSettings& s) { return s.auroraEnabled; }},
    {"switch_false_is_taken", R"({"beamEnabled":false})", [](const LivingUiSettings& s) { return !s.beamEnabled; }},
    {"colour_as_text_reads_the_default", R"({"alertColor":"red"})",
     [](const LivingUiSettings& s) { return s.alertColor == 0xFFFF2D55u; }},
    {"colour_as_real_reads_the_default", R"({"goldenColor":4.0})",
     [](const LivingUiSettings& s) { return s.goldenColor == 0xFFFFC107u; }},
    {"colour_with_partial_alpha_is_taken", R"({"auroraColor2":2147483903})",
     [](const LivingUiSettings& s) { return s.auroraColor2 == 0x800000FFu; }},
    {"factor_as_text_reads_the_default", R"({"beamBrightness":"1,5"})",
     [](const LivingUiSettings& s) { return s.beamBrightness == 1.0; }},
    {"unknown_keys_are_ignored", R"({"farbe":1,"auroraStrength":0})",
     [](const LivingUiSettings& s) { return s.auroraStrength == 0.0 && s.speed == 1.0; }},
};

class LivingUiSettingsFallbackTest : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(LivingUiSettingsFallbackTest, reads_each_key_on_its_own)
{
    const LivingUiSettings read = LivingUiSettings::fromJson(VeylJson::parseObject(QString::fromUtf8(GetParam().json)));
    EXPECT_TRUE(GetParam().holds(read));
}

INSTANTIATE_TEST_SUITE_P(Keys, LivingUiSettingsFallbackTest, ::testing::ValuesIn(kFallbackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- init --------------------------------------------------------------------

TEST_F(LivingUiTest, without_stored_keys_the_effects_are_on_with_the_default_look_and_the_probe_listens)
{
    living.init();
    EXPECT_TRUE(living.isInitialised());
    EXPECT_TRUE(living.userEnabled());
    EXPECT_TRUE(living.deviceStrong());
    EXPECT_TRUE(living.active());
    EXPECT_EQ(living.settings(), LivingUiSettings{});
    EXPECT_TRUE(living.probeRunning());
    EXPECT_TRUE(LivingTicker::instance().hasFrameTimingsListener());
}

TEST_F(LivingUiTest, init_reads_the_three_keys_once_per_process)
{
    device.setBool(QString::fromLatin1(LivingUi::kEnabledKey), false);
    storeSettings(R"({"speed":2.0,"beamEnabled":false})");
    QSignalSpy looks(&living, &LivingUi::settingsChanged);
    living.init();
    EXPECT_FALSE(living.active());
    EXPECT_EQ(living.settings().speed, 2.0);
    EXPECT_FALSE(living.settings().beamEnabled);
    EXPECT_EQ(looks.count(), 1);

    // A second call changes nothing, also when the stored values changed.
    storeSettings(R"({"speed":0.5})");
    device.setBool(QString::fromLatin1(LivingUi::kEnabledKey), true);
    living.init();
    EXPECT_EQ(living.settings().speed, 2.0);
    EXPECT_FALSE(living.userEnabled());
    EXPECT_EQ(looks.count(), 1);
}

TEST_F(LivingUiTest, a_stored_weak_verdict_keeps_the_effects_off_and_the_probe_idle_until_switched_on_by_hand)
{
    device.setBool(QString::fromLatin1(LivingUi::kDeviceWeakKey), true);
    living.init();
    EXPECT_FALSE(living.active());
    EXPECT_FALSE(living.probeRunning());

    living.setUserEnabled(true);
    EXPECT_TRUE(living.active());
    EXPECT_EQ(stored(LivingUi::kDeviceWeakKey), false);
    EXPECT_EQ(stored(LivingUi::kEnabledKey), true);
    EXPECT_FALSE(living.probeRunning()) << "switching on by hand does not judge again";
}

TEST_F(LivingUiTest, unreadable_stored_values_fall_back_and_are_logged)
{
    LogProbe log;
    device.setBool(QString::fromLatin1(LivingUi::kEnabledKey), false);
    storeSettings("{nicht json");
    living.init();
    EXPECT_EQ(living.settings(), LivingUiSettings{});
    EXPECT_FALSE(living.userEnabled()) << "what was read before the failure stays";
    EXPECT_TRUE(log.has(QStringLiteral("LivingUi: Prefs laden fehlgeschlagen: ")));

    // A JSON text that is no object leaves the defaults as well.
    living.reload();
    storeSettings("[1,2]");
    living.init();
    EXPECT_EQ(living.settings(), LivingUiSettings{});
}

TEST_F(LivingUiTest, a_failing_read_of_the_verdict_keeps_the_switch_read_before_it)
{
    LogProbe log;
    device.setBool(QString::fromLatin1(LivingUi::kEnabledKey), false);
    device.failKey = QString::fromLatin1(LivingUi::kDeviceWeakKey);
    living.init();
    EXPECT_FALSE(living.userEnabled());
    EXPECT_TRUE(living.deviceStrong()) << "a verdict that cannot be read counts as not weak";
    EXPECT_TRUE(log.has(QStringLiteral("LivingUi: Prefs laden fehlgeschlagen: Datei gesperrt")));
}

// ---- switching and storing -----------------------------------------------------

TEST_F(LivingUiTest, failed_stores_are_logged_and_the_state_holds_for_the_process)
{
    LogProbe log;
    living.init();
    device.failWrites = true;
    living.setUserEnabled(false);
    EXPECT_FALSE(living.active());
    EXPECT_TRUE(log.has(QStringLiteral("LivingUi: Prefs speichern fehlgeschlagen: Speicher voll")));

    LivingUiSettings look;
    look.speed = 2.5;
    living.setSettings(look);
    EXPECT_EQ(living.settings().speed, 2.5);
    EXPECT_TRUE(log.has(QStringLiteral("LivingUi: Optik speichern fehlgeschlagen: Speicher voll")));

    living.setDeviceWeak(true);
    EXPECT_TRUE(log.has(QStringLiteral("LivingUi: Urteil nicht speicherbar: Speicher voll")));
    EXPECT_FALSE(living.deviceStrong());
}

TEST_F(LivingUiTest, a_stored_look_comes_back_at_the_next_start_and_an_applied_one_does_not)
{
    living.init();
    LivingUiSettings look;
    look.alertColor = 0xFF00FF00;
    living.setSettings(look);
    LivingUiSettings tried = look;
    tried.speed = 0.3;
    QSignalSpy looks(&living, &LivingUi::settingsChanged);
    living.applySettings(tried);
    EXPECT_EQ(looks.count(), 1);
    EXPECT_EQ(living.settings().speed, 0.3);

    LivingUi nextStart([this] { return &device; });
    nextStart.init();
    EXPECT_EQ(nextStart.settings(), look);
}

TEST_F(LivingUiTest, reduced_motion_and_the_offscreen_platform_keep_the_effects_still)
{
    struct Reduced : device::MotionPreference {
        std::optional<bool> reducesMotion() const override { return true; }
    } reduced;
    living.init();
    EXPECT_TRUE(living.active());
    EXPECT_FALSE(living.animates()) << "offscreen tests draw no effects unless a test allows them";
    living.setAnimatesOffscreen(true);
    EXPECT_TRUE(living.animates());
    living.setMotionPreference(&reduced);
    EXPECT_TRUE(living.reducedMotion());
    EXPECT_FALSE(living.animates());
    EXPECT_TRUE(living.active()) << "reduced motion is no verdict on the device";
}

// ---- the performance probe ------------------------------------------------------

TEST(LivingUiWeakRuleTest, judges_the_ninetieth_percentile_against_24_ms)
{
    EXPECT_FALSE(LivingUi::istGeraetSchwach({}));
    EXPECT_TRUE(LivingUi::istGeraetSchwach({24001}));
    EXPECT_FALSE(LivingUi::istGeraetSchwach({24000}));
    // 180 samples: index 162, the 163rd smallest value.
    QList<qint64> samples(162, 1000);
    samples.append(QList<qint64>(18, 90000));
    samples[170] = 24000; // the 163rd smallest after sorting
    EXPECT_FALSE(LivingUi::istGeraetSchwach(samples));
    samples[170] = 24001;
    EXPECT_TRUE(LivingUi::istGeraetSchwach(samples));
    // Unsorted input is sorted on a copy.
    QList<qint64> reversed(samples.rbegin(), samples.rend());
    EXPECT_TRUE(LivingUi::istGeraetSchwach(reversed));
}

TEST_F(LivingUiTest, the_probe_skips_60_frames_and_gives_no_verdict_on_179)
{
    living.init();
    living.onFrameTimings(frames(60, 99000)); // warm-up, ignored
    living.onFrameTimings(frames(179, 30000));
    EXPECT_TRUE(living.probeRunning());
    EXPECT_TRUE(living.deviceStrong());
}

TEST_F(LivingUiTest, a_slow_device_is_judged_weak_stored_and_the_probe_stops)
{
    LogProbe log;
    living.init();
    QSignalSpy changes(&living, &LivingUi::changed);
    living.onFrameTimings(frames(60, 1000));
    QList<qint64> batch(162, 1000);
    batch.append(24001);
    batch.append(QList<qint64>(17, 40000));
    living.onFrameTimings(batch);
    EXPECT_FALSE(living.deviceStrong());
    EXPECT_FALSE(living.active());
    EXPECT_EQ(stored(LivingUi::kDeviceWeakKey), true);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(log.has(QStringLiteral("LivingUi: Gerät zu schwach -> Effekte aus")));
    EXPECT_FALSE(living.probeRunning());
    EXPECT_FALSE(LivingTicker::instance().hasFrameTimingsListener());
}

TEST_F(LivingUiTest, a_device_at_24_ms_stays_strong_and_is_judged_only_once)
{
    living.init();
    QList<qint64> batch(60, 500); // warm-up
    batch.append(QList<qint64>(162, 1000));
    batch.append(24000);
    batch.append(QList<qint64>(17, 50000));
    living.onFrameTimings(batch); // one batch that crosses 180: judged over all of it
    EXPECT_TRUE(living.deviceStrong());
    EXPECT_FALSE(living.probeRunning());
    EXPECT_EQ(stored(LivingUi::kDeviceWeakKey), std::nullopt);
    living.onFrameTimings(frames(400, 90000));
    EXPECT_TRUE(living.deviceStrong()) << "the probe runs once per process";
}

TEST_F(LivingUiTest, the_ticker_hands_the_effect_layers_paint_time_to_the_probe_once_per_frame)
{
    living.init();
    LivingTicker& ticker = LivingTicker::instance();
    for (int frame = 0; frame < LivingUi::kWarmUpFrames + LivingUi::kProbeFrames; ++frame) {
        ticker.reportPaintTime(20000);
        ticker.reportPaintTime(10000); // two layers in one frame: 30 ms together
        ticker.tick();
    }
    EXPECT_FALSE(living.probeRunning());
    EXPECT_FALSE(living.deviceStrong());
}

TEST_F(LivingUiTest, frames_without_painted_effects_give_no_sample)
{
    living.init();
    for (int frame = 0; frame < 300; ++frame)
        LivingTicker::instance().tick();
    EXPECT_TRUE(living.probeRunning());
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
