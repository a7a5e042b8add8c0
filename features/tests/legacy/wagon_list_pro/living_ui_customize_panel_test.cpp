// The customiser of the animated effects and its colour picker.
#include "legacy/wagon_list_pro/living_ui_customize_panel.h"

#include "legacy/wagon_list_pro/living_ticker.h"
#include "legacy/wagon_list_pro/living_ui.h"

#include "legacy/compat/legacy_di.h"
#include "wagon_list_screens.h"

#include "components/veyl_overlays.h"
#include "prefs/preferences.h"
#include "run_task.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPropertyAnimation>
#include <QSlider>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using veyl::testing::runTask;
using veyl::testing::waitUntil;

LivingColorPickerDialog* openPicker()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<LivingColorPickerDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// ---- the colour picker ---------------------------------------------------------

TEST(LivingColorPickerTest, a_partly_transparent_colour_keeps_its_opacity_through_every_slider)
{
    LivingColorPickerDialog picker(QColor::fromRgba(0x80FF0000));
    EXPECT_NEAR(picker.hue(), 0, 1e-6);
    EXPECT_NEAR(picker.saturation(), 1, 1e-6);
    EXPECT_NEAR(picker.brightness(), 1, 1e-6);
    picker.hueSlider()->moveTo(120);
    picker.saturationSlider()->moveTo(0.5);
    picker.brightnessSlider()->moveTo(0.8);
    EXPECT_EQ(picker.color().alpha(), 0x80);
    EXPECT_EQ(picker.color().hue(), 120);
    EXPECT_NEAR(picker.color().saturationF(), 0.5, 0.01);
    EXPECT_NEAR(picker.color().valueF(), 0.8, 0.01);
}

TEST(LivingColorPickerTest, ready_made_colours_are_taken_whole_and_opaque)
{
    LivingColorPickerDialog picker(QColor::fromRgba(0x4022D3EE));
    ASSERT_EQ(LivingColorPickerDialog::presets().size(), 12);
    picker.choosePreset(7);
    EXPECT_EQ(picker.color().rgba(), 0xFFA855F7u);
    // White: no saturation, full brightness; the saturation scale runs to pure red.
    picker.choosePreset(9);
    EXPECT_EQ(picker.saturation(), 0);
    EXPECT_EQ(picker.brightness(), 1);
    EXPECT_EQ(picker.hue(), 0);
    EXPECT_EQ(picker.color().rgba(), 0xFFFFFFFFu);
}

TEST(LivingColorPickerTest, grey_has_no_hue_and_black_keeps_the_hue_and_saturation_set_before)
{
    LivingColorPickerDialog grey(QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(grey.hue(), 0);
    EXPECT_EQ(grey.saturation(), 0);
    grey.hueSlider()->moveTo(200);
    EXPECT_EQ(grey.color().rgb(), QColor(0x80, 0x80, 0x80).rgb()) << "grey until the saturation rises";
    grey.saturationSlider()->moveTo(1);
    EXPECT_NE(grey.color().rgb(), QColor(0x80, 0x80, 0x80).rgb());

    LivingColorPickerDialog picker(QColor::fromRgba(0xFF3B82F6));
    const double hue = picker.hue(), saturation = picker.saturation();
    picker.brightnessSlider()->moveTo(0);
    EXPECT_EQ(picker.color().rgba(), 0xFF000000u);
    picker.brightnessSlider()->moveTo(1);
    EXPECT_NEAR(picker.hue(), hue, 1e-9);
    EXPECT_NEAR(picker.saturation(), saturation, 1e-9);
    EXPECT_NEAR(picker.color().hueF(), QColor::fromRgba(0xFF3B82F6).hueF(), 0.01);
}

TEST(LivingColorPickerTest, the_sliders_stay_in_their_range)
{
    LivingColorPickerDialog picker(Qt::red);
    picker.hueSlider()->moveTo(500);
    EXPECT_EQ(picker.hue(), 360);
    EXPECT_EQ(picker.color().hue(), 0) << "360 degrees is red again";
    picker.saturationSlider()->moveTo(-1);
    EXPECT_EQ(picker.saturation(), 0);
}

TEST(LivingColorPickerTest, ok_gives_the_colour_and_cancel_gives_nothing)
{
    QWidget page;
    page.show();
    QTimer::singleShot(0, [] {
        LivingColorPickerDialog* picker = openPicker();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("Farbe wählen"));
        picker->hueSlider()->moveTo(240);
        picker->findChild<QAbstractButton*>(QStringLiteral("ok"))->click();
    });
    const std::optional<QColor> chosen = runTask(pickColor(&page, QColor::fromRgba(0x80FF0000)));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->rgba(), 0x800000FFu);

    QTimer::singleShot(0, [] {
        LivingColorPickerDialog* picker = openPicker();
        ASSERT_NE(picker, nullptr);
        picker->choosePreset(0);
        picker->findChild<QAbstractButton*>(QStringLiteral("cancel"))->click();
    });
    EXPECT_EQ(runTask(pickColor(&page, Qt::red)), std::nullopt);

    QTimer::singleShot(0, [] { openPicker()->reject(); }); // Escape, closing the window
    EXPECT_EQ(runTask(pickColor(&page, Qt::red)), std::nullopt);
}

// ---- the customiser ----------------------------------------------------------------

class LivingCustomizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<prefs::Preferences>(&device);
        LivingUi::instance().reload();
        LivingUi::instance().init();
    }
    void TearDown() override
    {
        LivingUi::instance().reload();
        compat::LegacyDi::clear();
    }
    std::optional<QString> storedLook() const { return device.getText(QString::fromLatin1(LivingUi::kSettingsKey)); }
    static QSlider* slider(QWidget* panel, const char* key)
    {
        return panel->findChild<QSlider*>(QStringLiteral("livingUiSlider_%1").arg(QString::fromLatin1(key)));
    }
    static QString valueText(QWidget* panel, const char* key)
    {
        return panel->findChild<QLabel*>(QStringLiteral("livingUiValue_%1").arg(QString::fromLatin1(key)))->text();
    }
    static QAbstractButton* button(QWidget* panel, const QString& name)
    {
        return panel->findChild<QAbstractButton*>(name);
    }

    prefs::MemoryPreferences device;
};

TEST_F(LivingCustomizerTest, every_change_applies_at_once_without_storing_and_cancel_restores_the_look_it_opened_with)
{
    LivingUiSettings opened;
    opened.alertColor = 0xFF00FF00;
    opened.speed = 1.5;
    LivingUi::instance().setSettings(opened);
    const std::optional<QString> before = storedLook();

    LivingUiCustomizePanel panel;
    EXPECT_EQ(panel.original(), opened);
    slider(&panel, "speed")->setValue(1000);
    EXPECT_EQ(LivingUi::instance().settings().speed, 2.5) << "the screens behind follow";
    EXPECT_EQ(valueText(&panel, "speed"), QStringLiteral("2.5"));
    button(&panel, QStringLiteral("livingUiSwitch_beamEnabled"))->click();
    EXPECT_FALSE(LivingUi::instance().settings().beamEnabled);
    button(&panel, QStringLiteral("livingUiStandard"))->click();
    EXPECT_EQ(LivingUi::instance().settings(), LivingUiSettings{});
    EXPECT_EQ(storedLook(), before) << "nothing stored while editing";

    int closed = -1;
    QObject::connect(&panel, &LivingUiCustomizePanel::closeRequested, [&](int r) { closed = r; });
    button(&panel, QStringLiteral("livingUiCancel"))->click();
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(LivingUi::instance().settings(), opened);
    EXPECT_EQ(storedLook(), before);
}

TEST_F(LivingCustomizerTest, save_stores_the_edited_look)
{
    LivingUiCustomizePanel panel;
    slider(&panel, "auroraStrength")->setValue(0);
    button(&panel, QStringLiteral("livingUiSwitch_pulseEnabled"))->click();
    int closed = -1;
    QObject::connect(&panel, &LivingUiCustomizePanel::closeRequested, [&](int r) { closed = r; });
    button(&panel, QStringLiteral("livingUiSave"))->click();
    EXPECT_EQ(closed, 1);
    LivingUiSettings expected;
    expected.auroraStrength = 0;
    expected.pulseEnabled = false;
    EXPECT_EQ(LivingUi::instance().settings(), expected);
    EXPECT_EQ(storedLook(), expected.toJsonText());
}

TEST_F(LivingCustomizerTest, a_stored_value_outside_the_range_shows_its_true_number_with_the_thumb_at_the_end)
{
    device.setText(QString::fromLatin1(LivingUi::kSettingsKey), QStringLiteral(R"({"speed":4.0,"alertColor":"rot"})"));
    LivingUi::instance().reload();
    LivingUi::instance().init();
    LivingUiCustomizePanel panel;
    EXPECT_EQ(slider(&panel, "speed")->value(), slider(&panel, "speed")->maximum());
    EXPECT_EQ(valueText(&panel, "speed"), QStringLiteral("4.0"));
    EXPECT_EQ(panel.working().alertColor, 0xFFFF2D55u);
    EXPECT_EQ(valueText(&panel, "glowIntensity"), QStringLiteral("1.0"));
}

TEST_F(LivingCustomizerTest, a_colour_row_takes_the_picked_colour_and_a_cancelled_pick_changes_nothing)
{
    QWidget page;
    page.resize(600, 800);
    auto* panel = new LivingUiCustomizePanel(&page);
    page.show();
    QAbstractButton* swatch = button(panel, QStringLiteral("livingUiColour_beamColorB"));
    ASSERT_NE(swatch, nullptr);

    QTimer::singleShot(0, [] { openPicker()->findChild<QAbstractButton*>(QStringLiteral("cancel"))->click(); });
    swatch->click();
    EXPECT_TRUE(waitUntil([] { return openPicker() == nullptr; }));
    EXPECT_EQ(panel->working().beamColorB, 0xFF818CF8u);

    QTimer::singleShot(0, [] {
        LivingColorPickerDialog* picker = openPicker();
        picker->choosePreset(2);
        picker->findChild<QAbstractButton*>(QStringLiteral("ok"))->click();
    });
    swatch->click();
    EXPECT_TRUE(waitUntil([&] { return panel->working().beamColorB == 0xFFFFC107u; }));
    EXPECT_EQ(LivingUi::instance().settings().beamColorB, 0xFFFFC107u);
    EXPECT_EQ(storedLook(), std::nullopt);
}

TEST_F(LivingCustomizerTest, the_sheet_dismissed_otherwise_leaves_the_applied_look_unstored)
{
    QWidget page;
    page.resize(700, 900);
    page.show();
    showLivingUiCustomizer(&page);
    auto* sheet = page.findChild<VeylBottomSheet*>(QStringLiteral("livingUiCustomizer"));
    ASSERT_NE(sheet, nullptr);
    auto* panel = qobject_cast<LivingUiCustomizePanel*>(sheet->content());
    ASSERT_NE(panel, nullptr);
    slider(panel, "glowIntensity")->setValue(0);
    sheet->done(0); // dragged down or tapped outside
    EXPECT_NEAR(LivingUi::instance().settings().glowIntensity, 0.3, 1e-9);
    EXPECT_EQ(storedLook(), std::nullopt);
}

TEST_F(LivingCustomizerTest, cancel_in_the_sheet_closes_it)
{
    QWidget page;
    page.resize(700, 900);
    page.show();
    showLivingUiCustomizer(&page);
    QPointer<VeylBottomSheet> sheet = page.findChild<VeylBottomSheet*>(QStringLiteral("livingUiCustomizer"));
    ASSERT_TRUE(sheet);
    button(sheet->content(), QStringLiteral("livingUiCancel"))->click();
    EXPECT_TRUE(sheet.isNull() || sheet->isClosing());
}

TEST_F(LivingCustomizerTest, pictures_of_the_customiser_and_the_picker)
{
    LivingUi::instance().setAnimatesOffscreen(true);
    LivingTicker::instance().setClock([] { return qint64(500); });
    for (const bool dark : {false, true}) {
        testing::setScreenTheme(dark);
        QWidget page;
        page.resize(640, 1000);
        page.show();
        showLivingUiCustomizer(&page);
        auto* sheet = page.findChild<VeylBottomSheet*>(QStringLiteral("livingUiCustomizer"));
        ASSERT_NE(sheet, nullptr);
        // The sheet slides in; the frames follow their fields on the next tick.
        EXPECT_TRUE(waitUntil([&] { return sheet->findChildren<QPropertyAnimation*>().isEmpty(); }));
        QApplication::processEvents();
        LivingTicker::instance().tick();
        QApplication::processEvents();
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        page.grab().save(testing::screensDir() + QStringLiteral("/living_customizer_%1.png").arg(theme));
        LivingColorPickerDialog picker(QColor::fromRgba(0xC0F472B6), &page);
        picker.show();
        QApplication::processEvents();
        picker.grab().save(testing::screensDir() + QStringLiteral("/living_color_picker_%1.png").arg(theme));
    }
    LivingTicker::instance().setClock({});
    testing::setScreenTheme(false);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
