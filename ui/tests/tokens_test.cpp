#include "tokens/veyl_contrast.h"
#include "tokens/veyl_tokens.h"
#include "tokens/veyl_typography.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veyl {
namespace {

QColor argb(quint32 v) { return QColor::fromRgba(v); }

struct RatioCase {
    const char* name;
    quint32 a, b;
    double expected;
};
constexpr RatioCase kRatioCases[] = {
    {"black_on_white_is_21", 0xFF000000, 0xFFFFFFFF, 21.0},
    {"order_does_not_matter", 0xFFFFFFFF, 0xFF000000, 21.0},
    {"same_colour_is_1", 0xFF0E5F6B, 0xFF0E5F6B, 1.0},
    {"alpha_is_ignored", 0x00000000, 0xFFFFFFFF, 21.0},
    {"mid_grey_on_white", 0xFF777777, 0xFFFFFFFF, 4.478},
};

TEST(VeylContrastTest, ratio_follows_relative_luminance)
{
    for (const auto& c : kRatioCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(VeylContrast::ratio(argb(c.a), argb(c.b)), c.expected, 0.005);
    }
}

TEST(VeylContrastTest, readable_means_ratio_of_at_least_four_and_a_half)
{
    EXPECT_FALSE(VeylContrast::isReadable(argb(0xFF777777), argb(0xFFFFFFFF)));
    EXPECT_TRUE(VeylContrast::isReadable(argb(0xFF767676), argb(0xFFFFFFFF)));
}

TEST(VeylContrastTest, readable_on_prefers_the_preferred_then_the_fallback_then_the_better)
{
    const QColor white = argb(0xFFFFFFFF);
    const QColor dark = argb(0xFF0D1719);
    const QColor lightGrey = argb(0xFFBBBBBB);
    const QColor paleGrey = argb(0xFFCCCCCC);
    EXPECT_EQ(VeylContrast::readableOn(white, dark, argb(0xFF15586B)), argb(0xFF15586B));
    EXPECT_EQ(VeylContrast::readableOn(white, dark, lightGrey), dark);
    // Neither readable: the one with the higher ratio.
    EXPECT_EQ(VeylContrast::readableOn(white, paleGrey, lightGrey), lightGrey);
    EXPECT_EQ(VeylContrast::readableOn(white, lightGrey, paleGrey), lightGrey);
    // Equal ratios (alpha takes no part): the preferred one.
    EXPECT_EQ(VeylContrast::readableOn(white, argb(0xFFCCCCCC), argb(0x80CCCCCC)).rgba(), argb(0x80CCCCCC).rgba());
}

TEST(VeylContrastTest, ensure_ratio_keeps_a_colour_that_already_reaches_the_target)
{
    const QColor page = argb(0xFFF6F9FA);
    const QColor info = argb(0xFF15586B);
    ASSERT_GE(VeylContrast::ratio(info, page), 4.5);
    EXPECT_EQ(VeylContrast::ensureRatio(info, page, 4.5), info);
}

struct EnsureCase {
    const char* name;
    quint32 color, background;
    double target;
    bool towardsWhite;
};
constexpr EnsureCase kEnsureCases[] = {
    {"dark_colour_on_light_page_goes_to_black", 0xFF8F5228, 0xFFF6F9FA, 9.0, false},
    {"light_colour_on_dark_page_goes_to_white", 0xFF7FCBE4, 0xFF0C1417, 12.0, true},
    {"grey_on_grey_of_equal_luminance_goes_to_white", 0xFF808080, 0xFF808080, 3.0, true},
    {"amber_on_light_page_at_high", 0xFF7A5100, 0xFFF6F9FA, 7.0, false},
};

TEST(VeylContrastTest, ensure_ratio_raises_with_the_least_blend_found)
{
    for (const auto& c : kEnsureCases) {
        SCOPED_TRACE(c.name);
        const QColor color = argb(c.color);
        const QColor bg = argb(c.background);
        const QColor raised = VeylContrast::ensureRatio(color, bg, c.target);
        EXPECT_GE(VeylContrast::ratio(raised, bg), c.target);
        const QColor direction = c.towardsWhite ? QColor(Qt::white) : QColor(Qt::black);
        // The result lies on the blend line, and the blend one bisection step
        // shorter (1/65536) does not reach the target.
        double found = -1;
        for (int i = 0; i <= 65536; ++i) {
            if (VeylContrast::lerp(color, direction, i / 65536.0) == raised) {
                found = i / 65536.0;
                break;
            }
        }
        ASSERT_GE(found, 0.0);
        EXPECT_LT(VeylContrast::ratio(VeylContrast::lerp(color, direction, found - 2.0 / 256.0), bg), c.target);
    }
}

TEST(VeylContrastTest, ensure_ratio_leaves_the_colour_when_no_blend_can_reach_the_target)
{
    const QColor c = argb(0xFF0E5F6B);
    EXPECT_EQ(VeylContrast::ensureRatio(c, argb(0xFF808080), 21.0), c);
}

TEST(VeylContrastTest, tinted_keeps_the_luminance_and_clamps_the_strength)
{
    const QColor text = argb(0xFF0D1719);
    const QColor warm = argb(0xFF8A5A2B);
    EXPECT_EQ(VeylContrast::tinted(text, warm, 0.0), text);
    EXPECT_EQ(VeylContrast::tinted(text, warm, -0.2), text);
    EXPECT_EQ(VeylContrast::tinted(text, warm, 1.5), VeylContrast::tinted(text, warm, 1.0));
    for (double s : {0.2, 0.35, 0.6, 1.0}) {
        const QColor t = VeylContrast::tinted(text, warm, s);
        EXPECT_NEAR(VeylContrast::luminance(t), VeylContrast::luminance(text), 0.0005) << s;
        EXPECT_NE(t, text) << s;
    }
    const QColor muted = argb(0xFF9DAFB5);
    const QColor cool = VeylContrast::tinted(muted, argb(0xFF2B5A8A), 0.35);
    EXPECT_NEAR(VeylContrast::luminance(cool), VeylContrast::luminance(muted), 0.005);
}

TEST(VeylContrastLevelTest, levels_push_text_towards_black_or_white)
{
    const QColor text = argb(0xFF0D1719);
    const QColor darkText = argb(0xFFE3EBEE);
    using L = VeylContrastLevel;
    EXPECT_EQ(VeylContrastLevels::apply(L::standard, text, VeylBrightness::light), text);
    EXPECT_EQ(VeylContrastLevels::apply(L::maximum, text, VeylBrightness::light), QColor(Qt::black));
    EXPECT_EQ(VeylContrastLevels::apply(L::maximum, darkText, VeylBrightness::dark), QColor(Qt::white));
    EXPECT_EQ(VeylContrastLevels::apply(L::high, argb(0xFF808080), VeylBrightness::light), argb(0xFF404040));
    EXPECT_EQ(VeylContrastLevels::applyToOutline(L::maximum, argb(0xFF768B95), VeylBrightness::light),
              VeylContrast::lerp(argb(0xFF768B95), Qt::black, 0.6));
    EXPECT_EQ(VeylContrastLevels::applyToOutline(L::standard, argb(0xFF768B95), VeylBrightness::light),
              argb(0xFF768B95));
    EXPECT_DOUBLE_EQ(VeylContrastLevels::targetRatio(L::standard), 4.5);
    EXPECT_DOUBLE_EQ(VeylContrastLevels::targetRatio(L::high), 7.0);
    EXPECT_DOUBLE_EQ(VeylContrastLevels::targetRatio(L::maximum), 9.0);
}

TEST(VeylColorRoleTest, roles_reach_their_level_and_stay_readable_on_their_container)
{
    const VeylTone tones[] = {VeylPalette::highlight(), VeylPalette::danger(), VeylPalette::warning(),
                              VeylPalette::success(), VeylPalette::info(), VeylPalette::amber(),
                              VeylPalette::slate()};
    for (auto brightness : {VeylBrightness::light, VeylBrightness::dark}) {
        const QColor page = VeylPalette::pageBackground().of(brightness);
        const QColor text = VeylPalette::text().of(brightness);
        for (auto level : {VeylContrastLevel::standard, VeylContrastLevel::high, VeylContrastLevel::maximum}) {
            for (const VeylTone& tone : tones) {
                const VeylColorRole role = VeylColorRole::from(tone, brightness, page, text, level);
                const double target = VeylContrastLevels::targetRatio(level);
                const QColor extreme = brightness == VeylBrightness::dark ? QColor(Qt::white) : QColor(Qt::black);
                if (VeylContrast::ratio(extreme, page) >= target) {
                    EXPECT_GE(VeylContrast::ratio(role.base, page), target);
                }
                EXPECT_EQ(role.container.alpha(), 255);
                EXPECT_GE(VeylContrast::ratio(role.onContainer, role.container), 4.5);
            }
        }
    }
}

TEST(VeylColorRoleTest, container_is_the_base_at_low_alpha_over_the_page)
{
    const QColor page = argb(0xFFF6F9FA);
    const VeylColorRole role = VeylColorRole::from(VeylPalette::info(), VeylBrightness::light, page,
                                                   argb(0xFF0D1719), VeylContrastLevel::standard);
    EXPECT_EQ(role.base, argb(0xFF15586B));
    // 11 % of the base over the page.
    EXPECT_NEAR(role.container.redF(), 0.11 * role.base.redF() + 0.89 * page.redF(), 1.0 / 255);
    EXPECT_NEAR(role.container.blueF(), 0.11 * role.base.blueF() + 0.89 * page.blueF(), 1.0 / 255);
    EXPECT_EQ(role.onContainer, role.base);
    const VeylColorRole lerped = VeylColorRole::lerp(role, role, 0.3);
    EXPECT_EQ(lerped, role);
}

struct WeightCase {
    const char* name;
    VeylTextWeight weight;
    int in, out;
};
constexpr WeightCase kWeightCases[] = {
    {"normal_leaves_400", VeylTextWeight::normal, 400, 400},
    {"strong_turns_400_into_500", VeylTextWeight::strong, 400, 500},
    {"strong_turns_600_into_700", VeylTextWeight::strong, 600, 700},
    {"strong_keeps_700", VeylTextWeight::strong, 700, 700},
    {"strong_leaves_300_off_the_ladder", VeylTextWeight::strong, 300, 300},
    {"strong_leaves_800_off_the_ladder", VeylTextWeight::strong, 800, 800},
};

TEST(VeylTextWeightTest, strong_moves_one_step_up_the_ladder)
{
    for (const auto& c : kWeightCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VeylTextWeights::apply(c.weight, c.in), c.out);
    }
}

TEST(VeylDensityTest, factors_and_the_shifted_toolkit_density)
{
    EXPECT_DOUBLE_EQ(VeylDensities::spacing(VeylDensity::comfortable), 1.0);
    EXPECT_DOUBLE_EQ(VeylDensities::spacing(VeylDensity::standard), 0.875);
    EXPECT_DOUBLE_EQ(VeylDensities::spacing(VeylDensity::compact), 0.75);
    EXPECT_DOUBLE_EQ(VeylDensities::textFactor(VeylDensity::compact), 0.95);
    EXPECT_DOUBLE_EQ(VeylDensities::textFactor(VeylDensity::standard), 1.0);
    EXPECT_EQ(VeylDensities::visualDensity(VeylDensity::comfortable), VeylVisualDensity::standard);
    EXPECT_EQ(VeylDensities::visualDensity(VeylDensity::standard), VeylVisualDensity::comfortable);
    EXPECT_EQ(VeylDensities::visualDensity(VeylDensity::compact), VeylVisualDensity::compact);
}

TEST(VeylTypographyTest, type_scale_scales_sizes_and_mutes_the_small_styles)
{
    const QColor text = argb(0xFF0D1719);
    const QColor muted = argb(0xFF4A5B60);
    const VeylTextTheme t = VeylTypography::textTheme(text, muted, VeylTextWeight::strong, 1.2);
    EXPECT_DOUBLE_EQ(t.displayLarge.size, 44 * 1.2);
    EXPECT_EQ(t.displayLarge.weight, 700);
    EXPECT_EQ(t.displayLarge.family, VeylFontFamily::condensed);
    EXPECT_DOUBLE_EQ(t.bodySmall.size, 12.5 * 1.2);
    EXPECT_EQ(t.bodySmall.color, muted);
    EXPECT_EQ(t.labelSmall.color, muted);
    EXPECT_EQ(t.labelMedium.color, text);
    EXPECT_EQ(t.bodyLarge.weight, 500);
    EXPECT_EQ(t.titleMedium.family, VeylFontFamily::body);
    EXPECT_DOUBLE_EQ(t.labelSmall.letterSpacing, 0.6);
    EXPECT_DOUBLE_EQ(t.bodyMedium.height, 1.45);

    const VeylTextStyle n = VeylTypography::numeric(11, text);
    EXPECT_EQ(n.family, VeylFontFamily::mono);
    EXPECT_EQ(n.weight, 400);
    EXPECT_DOUBLE_EQ(n.letterSpacing, 0);
    EXPECT_TRUE(n.fontFeatures.contains(QStringLiteral("tnum")));
    EXPECT_TRUE(n.fontFeatures.contains(QStringLiteral("zero")));
}

TEST(VeylRadiusTest, radii)
{
    EXPECT_EQ(VeylRadius::all(12), (VeylRadius{12, 12, 12, 12}));
    EXPECT_EQ(VeylRadius::top(), (VeylRadius{16, 16, 0, 0}));
}

} // namespace
} // namespace veyl
