#include "settings/veyl_settings_form.h"

#include "auth/device_unlock_controller.h"
#include "auth/device_unlock_gate.h"
#include "di/veyl_di.h"
#include "diagnostics/veyl_error_hooks.h"
#include "diagnostics/veyl_error_reporter.h"
#include "error_box.h"
#include "home/layout/veyl_side_navigation.h"
#include "settings/settings_controller.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include "components/veyl_controls.h"
#include "theme/veyl_theme_controller.h"
#include "components/veyl_picker.h"
#include "prefs/preferences.h"
#include "store/memory_store.h"

#include "../screen_support.h"
#include "run_task.h"
#include "session_of.h"
#include "switchable_session.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl {
namespace {

using testing::runTask;
using testing::sessionOf;
using testing::waitUntil;

class SettingsFormTest : public ::testing::Test {
protected:
    SettingsFormTest()
        : settings(RemoteSettingsStore(store, sessions), LocalSettingsStore(device))
    {
        installVeylLocalizations(QStringLiteral("de"));
    }
    ~SettingsFormTest() override { installVeylLocalizations(QStringLiteral("de")); }

    std::unique_ptr<VeylSettingsForm> form(VeylSideNavigationController* side = nullptr,
                                           std::function<void()> customize = {})
    {
        VeylSettingsContext context;
        context.settings = &settings;
        context.openPrivacy = [this](QWidget*) { ++privacyOpened; };
        context.openMyData = [this](QWidget*) { ++myDataOpened; };
        auto made = std::make_unique<VeylSettingsForm>(context, side, std::move(customize));
        made->resize(700, 1800);
        made->show();
        return made;
    }

    static QString text(const QWidget* form, const char* name)
    {
        auto* label = form->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    }

    // The object names of the sheet's parts in their order from the top.
    static QStringList partsInOrder(const QWidget* form, const QStringList& names)
    {
        QList<std::pair<int, QString>> found;
        for (const QString& name : names)
            if (auto* w = form->findChild<QWidget*>(name))
                found.append({w->mapTo(form, QPoint(0, 0)).y(), name});
        std::sort(found.begin(), found.end());
        QStringList order;
        for (const auto& f : found)
            order.append(f.second);
        return order;
    }

    const VeylUserPreferences& prefs() const { return settings.preferences(); }

    MemoryStore store;
    testing::SwitchableSession sessions{sessionOf("t1", "anna", {VeylRole::user})};
    prefs::MemoryPreferences device;
    SettingsController settings;
    int privacyOpened = 0;
    int myDataOpened = 0;
};

TEST_F(SettingsFormTest, the_sections_follow_the_context_and_keep_their_order)
{
    const QStringList parts{QStringLiteral("settingsLanguage"),     QStringLiteral("settingsBottomBar"),
                            QStringLiteral("sideNavigationSection"), QStringLiteral("settingsCustomizeHome"),
                            QStringLiteral("settingsAppearance"),    QStringLiteral("contrastReadout"),
                            QStringLiteral("settingsAccent"),        QStringLiteral("settingsReduceMotion"),
                            QStringLiteral("privacyTitle")};
    {
        // Without side navigation, home cards, unlock, session or reporter.
        auto bare = form();
        EXPECT_EQ(partsInOrder(bare.get(), parts),
                  (QStringList{"settingsLanguage", "settingsBottomBar", "settingsAppearance", "contrastReadout",
                               "settingsAccent", "settingsReduceMotion", "privacyTitle"}));
        EXPECT_EQ(bare->findChild<DeviceUnlockSetting*>(), nullptr);
        EXPECT_EQ(bare->findChild<QWidget*>(QStringLiteral("myDataTitle")), nullptr);
        EXPECT_EQ(bare->findChild<VeylErrorReportSetting*>(), nullptr);
    }

    VeylSideNavigationController side(QStringLiteral("veylMenu.test"), device);
    int customized = 0;
    VeylErrorReporter reporter([](ErrorReportDraft) -> QCoro::Task<void> { co_return; }, sessions,
                               PreferencesErrorReportStore(device));
    VeylDiScope scope;
    scope.instance<VeylSessionSource>(&sessions);
    scope.instance<VeylErrorReporter>(&reporter);
    auto full = form(&side, [&customized] { ++customized; });
    EXPECT_EQ(partsInOrder(full.get(), parts), parts);
    auto* myData = full->findChild<QAbstractButton*>(QStringLiteral("myDataTitle"));
    ASSERT_NE(myData, nullptr);
    QTest::mouseClick(myData, Qt::LeftButton);
    EXPECT_EQ(myDataOpened, 1);
    EXPECT_NE(full->findChild<VeylErrorReportSetting*>(), nullptr);
    QTest::mouseClick(full->findChild<QAbstractButton*>(QStringLiteral("settingsCustomizeHome")), Qt::LeftButton);
    EXPECT_EQ(customized, 1);
    // The side navigation follows its own controller.
    QTest::mouseClick(full->findChild<QAbstractButton*>(QStringLiteral("sideNavigation-docked")), Qt::LeftButton);
    EXPECT_EQ(side.choice(), VeylSideNavigation::docked);

    // Nobody signed in: no my-data line.
    sessions.set(std::nullopt);
    auto signedOut = form(&side);
    EXPECT_EQ(signedOut->findChild<QWidget*>(QStringLiteral("myDataTitle")), nullptr);
}

TEST_F(SettingsFormTest, the_language_picker_offers_the_seven_languages_in_their_own_names)
{
    // The running application follows the controller with the language.
    VeylThemeController theme;
    SettingsApplier applier(settings, theme);
    auto sheet = form();
    VeylPicker<VeylSettingsForm::Language>* picker = sheet->languagePicker();
    QStringList labels;
    for (int i = 0; i < picker->itemCount(); ++i)
        labels.append(picker->labelAt(i));
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Wie das Gerät"), "Deutsch", "English", QStringLiteral("Français"),
                                   "Nederlands", "Polski", QString::fromUtf8("Čeština"), "Dansk"}));
    EXPECT_TRUE(picker->isValueAt(0));

    // Choosing English switches the language at once; the names stay.
    picker->open();
    ASSERT_NE(picker->openMenu(), nullptr);
    picker->openMenu()->actions().at(2)->trigger();
    EXPECT_EQ(prefs().languageCode(), QStringLiteral("en"));
    ASSERT_TRUE(waitUntil([&] { return text(sheet.get(), "settingsTitle") == QStringLiteral("Settings"); }));
    EXPECT_TRUE(picker->isValueAt(2));
    EXPECT_EQ(picker->labelAt(3), QStringLiteral("Français"));
    EXPECT_NE(picker->labelAt(0), QStringLiteral("Wie das Gerät"));

    // The first line removes the stored language.
    picker->open();
    picker->openMenu()->actions().at(0)->trigger();
    EXPECT_FALSE(prefs().languageCode().has_value());
}

TEST_F(SettingsFormTest, a_tint_shows_its_strength_and_neutral_removes_both)
{
    auto sheet = form();
    QWidget* strength = sheet->findChild<QWidget*>(QStringLiteral("tintStrength"));
    EXPECT_FALSE(strength->isVisible());
    auto* neutral = sheet->findChild<QAbstractButton*>(QStringLiteral("tint-neutral"));
    auto* warm = sheet->findChild<QAbstractButton*>(QStringLiteral("tint-warm"));
    EXPECT_TRUE(neutral->isChecked());
    QTest::mouseClick(warm, Qt::LeftButton);
    EXPECT_EQ(prefs().textTint(), 0xFF8A5A2Bu);
    EXPECT_TRUE(warm->isChecked());
    EXPECT_FALSE(neutral->isChecked());
    EXPECT_TRUE(strength->isVisible());
    EXPECT_EQ(text(sheet.get(), "settingsTintStrength"), QStringLiteral("Stärke 35 %"));
    sheet->tintStrengthSlider()->setValue(7);
    EXPECT_DOUBLE_EQ(prefs().textTintStrength(), 0.7);
    EXPECT_EQ(text(sheet.get(), "settingsTintStrength"), QStringLiteral("Stärke 70 %"));

    // Tapping the chosen chip again keeps it chosen.
    QTest::mouseClick(warm, Qt::LeftButton);
    EXPECT_TRUE(warm->isChecked());
    QTest::mouseClick(neutral, Qt::LeftButton);
    EXPECT_FALSE(prefs().textTint().has_value());
    EXPECT_FALSE(strength->isVisible());
}

TEST_F(SettingsFormTest, accent_choice_and_the_two_resets)
{
    runTask(settings.update(prefs().copyWith({.density = VeylDensity::compact})));
    auto sheet = form();
    auto* violet = sheet->findChild<QAbstractButton*>(QStringLiteral("accent-5b3fb0"));
    ASSERT_NE(violet, nullptr);
    QTest::mouseClick(violet, Qt::LeftButton);
    EXPECT_EQ(prefs().accentColor(), 0xFF5B3FB0u);
    EXPECT_TRUE(violet->isChecked());

    // The accent's reset removes only the accent.
    QTest::mouseClick(sheet->findChild<QAbstractButton*>(QStringLiteral("accentReset")), Qt::LeftButton);
    EXPECT_FALSE(prefs().accentColor().has_value());
    EXPECT_FALSE(violet->isChecked());
    EXPECT_EQ(prefs().density(), VeylDensity::compact);

    // The title's reset puts everything back.
    QTest::mouseClick(sheet->findChild<QAbstractButton*>(QStringLiteral("settingsReset")), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return prefs() == VeylUserPreferences(); }));
    EXPECT_EQ(sheet->findChild<VeylSegmentedChoice*>(QStringLiteral("density"))->selectedIndex(), 1);
}

TEST_F(SettingsFormTest, selectors_and_the_text_size_apply_at_once_and_show_stored_values_clamped)
{
    runTask(settings.update(prefs().copyWith({.textScale = 2.0})));
    auto sheet = form();
    EXPECT_EQ(text(sheet.get(), "settingsTextSize"), QStringLiteral("Textgröße 140 %"));
    EXPECT_EQ(sheet->textSizeSlider()->value(), sheet->textSizeSlider()->maximum());
    sheet->textSizeSlider()->setValue(2);
    EXPECT_DOUBLE_EQ(prefs().textScale(), 0.9);
    EXPECT_EQ(text(sheet.get(), "settingsTextSize"), QStringLiteral("Textgröße 90 %"));

    struct Case {
        const char* selector;
        int index;
        std::function<bool(const VeylUserPreferences&)> applied;
    };
    const Case cases[] = {
        {"themeMode", 1, [](const VeylUserPreferences& p) { return p.themeMode() == VeylThemeMode::light; }},
        {"themeMode", 0, [](const VeylUserPreferences& p) { return p.themeMode() == VeylThemeMode::system; }},
        {"density", 0, [](const VeylUserPreferences& p) { return p.density() == VeylDensity::comfortable; }},
        {"contrastLevel", 2, [](const VeylUserPreferences& p) { return p.contrastLevel() == VeylContrastLevel::maximum; }},
        {"textWeight", 1, [](const VeylUserPreferences& p) { return p.textWeight() == VeylTextWeight::strong; }},
    };
    for (const Case& c : cases) {
        auto* selector = sheet->findChild<VeylSegmentedChoice*>(QString::fromLatin1(c.selector));
        ASSERT_NE(selector, nullptr) << c.selector;
        QTest::mouseClick(selector, Qt::LeftButton, {}, selector->segmentRect(c.index).center());
        EXPECT_TRUE(c.applied(prefs())) << c.selector << c.index;
        EXPECT_EQ(selector->selectedIndex(), c.index) << c.selector;
    }
    QTest::mouseClick(sheet->findChild<QWidget*>(QStringLiteral("settingsReduceMotion"))
                          ->findChild<QAbstractButton*>(QStringLiteral("switch")),
                      Qt::LeftButton);
    EXPECT_EQ(prefs().reduceMotion(), true);
}

TEST_F(SettingsFormTest, the_contrast_readout_measures_three_marks)
{
    auto sheet = form();
    for (const char* mark : {"contrastText", "contrastSecondary", "contrastOutline"}) {
        const QString shown = text(sheet.get(), mark);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^.+ \\d+\\.\\d\\d:1$")).match(shown).hasMatch())
            << shown.toStdString();
    }
    EXPECT_TRUE(text(sheet.get(), "contrastText").startsWith(QStringLiteral("Text ")));
}

// Pictures for a look by eye: the bare sheet, and the full one with a tint.
TEST_F(SettingsFormTest, renders_the_sheet_to_pictures)
{
    VeylSideNavigationController side(QStringLiteral("veylMenu.test"), device);
    EXPECT_TRUE(testing::renderLightAndDark(QStringLiteral("settings_sheet_bare"), QSize(720, 2000), [this] {
        VeylSettingsContext context;
        context.settings = &settings;
        return std::make_unique<VeylSettingsForm>(context, nullptr, std::function<void()>{});
    }));
    runTask(settings.update(prefs().copyWith({.accentColor = 0xFF2F6B3F, .textTint = 0xFF2B5A8A})));
    VeylDiScope scope;
    scope.instance<VeylSessionSource>(&sessions);
    EXPECT_TRUE(testing::renderLightAndDark(QStringLiteral("settings_sheet_full"), QSize(720, 2300), [&] {
        VeylSettingsContext context;
        context.settings = &settings;
        context.openMyData = [](QWidget*) {};
        return std::make_unique<VeylSettingsForm>(context, &side, [] {});
    }));
}

} // namespace
} // namespace veyl
