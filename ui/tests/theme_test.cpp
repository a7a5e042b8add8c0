#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "theme/veyl_theme.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"
#include "tokens/veyl_contrast.h"

#include <QApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace veyl {
namespace {

QColor argb(quint32 v) { return QColor::fromRgba(v); }

struct ResolveCase {
    const char* name;
    double textScale;
    VeylDensity density;
    double tintStrength;
    double expectedScale;
    double expectedStrength;
};
constexpr ResolveCase kResolveCases[] = {
    {"scale_2_compact_is_clamped_then_shrunk", 2.0, VeylDensity::compact, 0.35, 1.4 * 0.95, 0.35},
    {"scale_half_comfortable_is_clamped_up", 0.5, VeylDensity::comfortable, 0.35, 0.8, 0.35},
    {"scale_1_standard_stays", 1.0, VeylDensity::standard, 0.35, 1.0, 0.35},
    {"strength_above_1_is_1", 1.0, VeylDensity::standard, 1.5, 1.0, 1.0},
    {"strength_below_0_is_0", 1.0, VeylDensity::standard, -0.2, 1.0, 0.0},
};

TEST(VeylThemeConfigTest, resolve_clamps_scale_and_strength)
{
    for (const auto& c : kResolveCases) {
        SCOPED_TRACE(c.name);
        VeylThemePreferences p;
        p.textScale = c.textScale;
        p.density = c.density;
        p.textTintStrength = c.tintStrength;
        const auto config = VeylThemeConfig::resolve(p, false);
        EXPECT_NEAR(config.textScale, c.expectedScale, 1e-9);
        EXPECT_DOUBLE_EQ(config.tintStrength, c.expectedStrength);
        EXPECT_EQ(config.density, c.density);
    }
}

TEST(VeylThemeConfigTest, resolve_copies_choices_and_defaults_the_accent)
{
    VeylThemePreferences p;
    p.themeMode = VeylThemeMode::light;
    p.contrastLevel = VeylContrastLevel::high;
    p.textWeight = VeylTextWeight::strong;
    p.textTint = argb(0xFF2B5A8A);
    p.livingUiEnabled = false;
    auto c = VeylThemeConfig::resolve(p, false);
    EXPECT_EQ(c.accentColor, argb(0xFF0E5F6B));
    EXPECT_EQ(veylColorToHex(c.accentColor), QStringLiteral("#0e5f6b"));
    EXPECT_EQ(c.themeMode, VeylThemeMode::light);
    EXPECT_EQ(c.contrastLevel, VeylContrastLevel::high);
    EXPECT_EQ(c.textWeight, VeylTextWeight::strong);
    EXPECT_EQ(c.textTint, argb(0xFF2B5A8A));
    EXPECT_FALSE(c.livingUi);
    p.accentColor = argb(0xFF123456);
    EXPECT_EQ(VeylThemeConfig::resolve(p, false).accentColor, argb(0xFF123456));
    EXPECT_EQ(VeylThemeConfig::resolve(p, false), VeylThemeConfig::resolve(p, false));
    EXPECT_EQ(qHash(VeylThemeConfig::resolve(p, false)), qHash(VeylThemeConfig::resolve(p, false)));
}

TEST(VeylThemeConfigTest, reduce_motion_follows_the_platform_first)
{
    VeylThemePreferences p;
    EXPECT_FALSE(VeylThemeConfig::resolve(p, false).reduceMotion);
    EXPECT_TRUE(VeylThemeConfig::resolve(p, true).reduceMotion);
    p.reduceMotion = false;
    EXPECT_TRUE(VeylThemeConfig::resolve(p, true).reduceMotion);
    EXPECT_FALSE(VeylThemeConfig::resolve(p, false).reduceMotion);
    p.reduceMotion = true;
    EXPECT_TRUE(VeylThemeConfig::resolve(p, false).reduceMotion);
    EXPECT_FALSE(VeylTheme::light(VeylThemeConfig::resolve(p, false))->components.animatedTransitions);
}

TEST(VeylColorsTest, hex_form_drops_alpha_and_pads)
{
    EXPECT_EQ(veylColorToHex(argb(0xFF0E5F6B)), QStringLiteral("#0e5f6b"));
    EXPECT_EQ(veylColorToHex(argb(0x80000001)), QStringLiteral("#000001"));
    EXPECT_EQ(veylColorToHex(argb(0xFFFFFFFF)), QStringLiteral("#ffffff"));
}

TEST(VeylColorsTest, text_tints_are_equal_by_colour_only)
{
    const auto& tints = VeylTextTint::offered();
    ASSERT_EQ(tints.size(), 6);
    const QStringList keys{"neutral", "warm", "sepia", "cool", "petrol", "green"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tints[i].key, keys[i]);
    EXPECT_FALSE(tints[0].color.has_value());
    EXPECT_EQ(*tints[4].color, argb(0xFF0E5F6B));
    const VeylTextTint a{QStringLiteral("mine"), argb(0xFF8A5A2B)};
    EXPECT_EQ(a, tints[1]);
    EXPECT_EQ(qHash(a), qHash(tints[1]));
}

TEST(VeylColorsTest, from_palette_neutrals_and_tint)
{
    const VeylColors light = VeylColors::fromPalette(VeylBrightness::light);
    EXPECT_EQ(light.text, argb(0xFF0D1719));
    EXPECT_EQ(light.textMuted, argb(0xFF4A5B60));
    EXPECT_EQ(light.surfaceRaised, argb(0xFFFFFFFF));
    EXPECT_EQ(light.surfaceSunken, argb(0xFFE9EFF1));
    EXPECT_EQ(light.outline, argb(0xFF768B95));
    EXPECT_EQ(light.outlineStrong, argb(0xFF5E757E));
    EXPECT_EQ(light.divider, argb(0xFFBFCED3));
    EXPECT_EQ(light.scrim, argb(0x8C000000));
    EXPECT_EQ(light.backdrop, argb(0xB3000000));
    EXPECT_EQ(light.onBackdrop, argb(0xFFFFFFFF));
    EXPECT_EQ(light.red, light.danger);
    const VeylColors dark = VeylColors::fromPalette(VeylBrightness::dark);
    EXPECT_EQ(dark.text, argb(0xFFE3EBEE));
    EXPECT_EQ(dark.surfaceRaised, argb(0xFF152025));

    const QColor warm = argb(0xFF8A5A2B);
    const VeylColors untinted = VeylColors::fromPalette(VeylBrightness::light, VeylContrastLevel::standard, warm, 0.0);
    EXPECT_EQ(untinted.text, light.text);
    EXPECT_EQ(untinted.textMuted, light.textMuted);
    const VeylColors tinted = VeylColors::fromPalette(VeylBrightness::light, VeylContrastLevel::standard, warm, 0.35);
    EXPECT_NE(tinted.text, light.text);
    EXPECT_EQ(tinted.text, VeylContrast::tinted(light.text, warm, 0.35));
}

TEST(VeylColorsTest, maximum_contrast_gives_black_text_and_ratio_nine_roles)
{
    const VeylColors c = VeylColors::fromPalette(VeylBrightness::light, VeylContrastLevel::maximum);
    EXPECT_EQ(c.text, QColor(Qt::black));
    const QColor page = argb(0xFFF6F9FA);
    for (const VeylColorRole* role : {&c.highlight, &c.danger, &c.warning, &c.success, &c.info, &c.orange,
                                      &c.violet, &c.deepRed, &c.amber, &c.deepTeal, &c.slate})
        EXPECT_GE(VeylContrast::ratio(role->base, page), 9.0);
    // Outlines move 60 % of the way.
    EXPECT_EQ(c.outline, VeylContrast::lerp(argb(0xFF768B95), Qt::black, 0.6));
}

TEST(VeylColorsTest, lerp_takes_the_other_brightness_from_one_half)
{
    const VeylColors light = VeylColors::fromPalette(VeylBrightness::light);
    const VeylColors dark = VeylColors::fromPalette(VeylBrightness::dark);
    EXPECT_EQ(light.lerp(&dark, 0.5).brightness, VeylBrightness::dark);
    EXPECT_EQ(light.lerp(&dark, 0.49).brightness, VeylBrightness::light);
    EXPECT_EQ(light.lerp(&dark, std::nan("")).brightness, VeylBrightness::dark);
    EXPECT_EQ(light.lerp(nullptr, 0.7).text, light.text);
    EXPECT_EQ(light.lerp(&dark, 1.0).text, dark.text);
    EXPECT_EQ(light.lerp(&dark, 0.0).info, light.info);
}

TEST(VeylThemeTest, scheme_overrides_come_from_the_palette)
{
    for (auto brightness : {VeylBrightness::light, VeylBrightness::dark}) {
        const bool dark = brightness == VeylBrightness::dark;
        const auto theme = VeylTheme::build(VeylThemeConfig{}, brightness);
        const VeylColors& c = *theme->colors;
        const VeylColorScheme& s = theme->colorScheme;
        const QColor page = dark ? argb(0xFF0C1417) : argb(0xFFF6F9FA);
        EXPECT_EQ(s.surface, page);
        EXPECT_EQ(s.onSurface, c.text);
        EXPECT_EQ(s.onSurfaceVariant, c.textMuted);
        EXPECT_EQ(s.surfaceContainerLowest, c.surfaceSunken);
        EXPECT_EQ(s.surfaceContainerLow, page);
        EXPECT_EQ(s.surfaceContainer, c.surfaceRaised);
        EXPECT_EQ(s.outline, c.outline);
        EXPECT_EQ(s.outlineVariant, c.divider);
        EXPECT_EQ(s.error, dark ? argb(0xFFF96A5C) : argb(0xFFA31C15));
        EXPECT_EQ(theme->pageBackground, page);

        const VeylComponentTheme& k = theme->components;
        EXPECT_EQ(k.snackBarBackground, dark ? argb(0xFF152025) : argb(0xFF0D1719));
        EXPECT_EQ(k.snackBarText, dark ? s.onSurface : argb(0xFFF6F9FA));
        EXPECT_GE(VeylContrast::ratio(k.snackBarAction, k.snackBarBackground), 4.5);
        EXPECT_EQ(k.tooltipBackground.rgb(), (dark ? argb(0xFFE3EBEE) : argb(0xFF0D1719)).rgb());
        EXPECT_NEAR(k.tooltipBackground.alphaF(), 0.92, 0.005);
        EXPECT_EQ(k.tooltipText, page);
        EXPECT_EQ(k.inputFill, c.surfaceSunken);
        EXPECT_EQ(k.inputErrorBorder, c.danger.base);
        EXPECT_EQ(k.cardColor, c.surfaceRaised);
        EXPECT_EQ(k.navigationIndicator, s.primaryContainer);
        EXPECT_EQ(theme->textTheme.bodyMedium.color, c.text);
    }
}

TEST(VeylThemeTest, density_and_scale_reach_the_components)
{
    VeylThemePreferences p;
    p.density = VeylDensity::compact;
    const auto theme = VeylTheme::light(VeylThemeConfig::resolve(p, false));
    EXPECT_EQ(theme->visualDensity, VeylVisualDensity::compact);
    EXPECT_DOUBLE_EQ(theme->components.inputPadding, 9.0);
    EXPECT_DOUBLE_EQ(theme->components.tableHeadingHeight, 44 * 0.75 + 12);
    EXPECT_DOUBLE_EQ(theme->components.tableCell.size, 14 * 0.95);
    EXPECT_DOUBLE_EQ(theme->textTheme.bodyLarge.size, 16 * 0.95);
}

TEST(VeylColorSchemeTest, generated_roles_pair_readably)
{
    for (quint32 seed : {0xFF0E5F6Bu, 0xFFB00020u, 0xFFFFEB3Bu, 0xFF6750A4u}) {
        for (auto brightness : {VeylBrightness::light, VeylBrightness::dark}) {
            const auto s = VeylColorScheme::fromSeed(argb(seed), brightness);
            EXPECT_GE(VeylContrast::ratio(s.primary, s.onPrimary), 4.5) << std::hex << seed;
            EXPECT_GE(VeylContrast::ratio(s.primaryContainer, s.onPrimaryContainer), 4.5) << std::hex << seed;
            EXPECT_GE(VeylContrast::ratio(s.tertiaryContainer, s.onTertiaryContainer), 4.5) << std::hex << seed;
            EXPECT_GE(VeylContrast::ratio(s.errorContainer, s.onErrorContainer), 4.5) << std::hex << seed;
        }
    }
}

TEST(VeylColorSchemeTest, tones_land_on_their_lightness_and_keep_the_hue)
{
    const VeylHct seed = VeylHct::fromColor(argb(0xFF0E5F6B));
    for (double tone : {10.0, 30.0, 40.0, 80.0, 90.0}) {
        const VeylHct back = VeylHct::fromColor(VeylHct::toColor(seed.hue, 36.0, tone));
        EXPECT_NEAR(back.tone, tone, 0.6) << tone;
        EXPECT_NEAR(back.hue, seed.hue, 3.0) << tone;
    }
    EXPECT_EQ(VeylHct::toColor(200, 40, 0), QColor(0, 0, 0));
    EXPECT_EQ(VeylHct::toColor(200, 40, 100), QColor(255, 255, 255));
}

TEST(VeylThemeControllerTest, switching_restyles_the_application_without_restart)
{
    VeylThemeConfig config;
    config.themeMode = VeylThemeMode::light;
    VeylThemeController controller(config);
    EXPECT_EQ(VeylThemeController::instance(), &controller);
    controller.apply();
    EXPECT_EQ(qApp->palette().color(QPalette::Window), argb(0xFFF6F9FA));
    const QString lightSheet = qApp->styleSheet();
    QSignalSpy spy(&controller, &VeylThemeController::themeChanged);
    config.themeMode = VeylThemeMode::dark;
    controller.setConfig(config);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(qApp->palette().color(QPalette::Window), argb(0xFF0C1417));
    EXPECT_NE(qApp->styleSheet(), lightSheet);
    controller.setConfig(config);
    EXPECT_EQ(spy.count(), 1);
    config.themeMode = VeylThemeMode::system;
    controller.setConfig(config);
    EXPECT_FALSE(controller.current()->isDark());
    controller.setSystemPrefersDark(true);
    EXPECT_TRUE(controller.current()->isDark());
    qApp->setStyleSheet(QString());
}

} // namespace
} // namespace veyl
