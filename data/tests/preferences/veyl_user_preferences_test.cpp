#include "preferences/veyl_user_preferences.h"

#include "errors/errors.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

QString keysOf(const VeylMap& map) { return map.keys().join(QLatin1Char(',')); }

TEST(VeylUserPreferencesTest, nothing_stored_reads_as_the_defaults)
{
    const VeylUserPreferences p = VeylUserPreferences::fromJson(VeylMap{});
    EXPECT_EQ(p, VeylUserPreferences());
    EXPECT_EQ(p.themeMode(), VeylThemeMode::dark);
    EXPECT_EQ(p.density(), VeylDensity::standard);
    EXPECT_EQ(p.contrastLevel(), VeylContrastLevel::standard);
    EXPECT_EQ(p.textWeight(), VeylTextWeight::normal);
    EXPECT_DOUBLE_EQ(p.textScale(), 1.0);
    EXPECT_DOUBLE_EQ(p.textTintStrength(), 0.35);
    EXPECT_TRUE(p.bottomBarVisible());
    EXPECT_TRUE(p.livingUiEnabled());
    EXPECT_FALSE(p.languageCode());
    EXPECT_FALSE(p.accentColor());
    EXPECT_FALSE(p.textTint());
    EXPECT_FALSE(p.reduceMotion());
}

TEST(VeylUserPreferencesTest, default_json_leaves_out_the_optional_keys)
{
    EXPECT_EQ(VeylUserPreferences().toJsonText(),
              QStringLiteral("{\"themeMode\":\"dark\",\"density\":\"standard\",\"textScale\":1.0,"
                             "\"contrastLevel\":\"standard\",\"textWeight\":\"normal\",\"textTintStrength\":0.35,"
                             "\"livingUiEnabled\":true,\"bottomBarVisible\":true}"));
}

TEST(VeylUserPreferencesTest, full_json_keeps_the_key_order_and_writes_colours_as_lower_case_hex)
{
    const VeylUserPreferences p = VeylUserPreferences().copyWith({.accentColor = 0xFF0E5F6Bu,
                                                                  .bottomBarVisible = false,
                                                                  .contrastLevel = VeylContrastLevel::maximum,
                                                                  .density = VeylDensity::compact,
                                                                  .languageCode = QStringLiteral("pl"),
                                                                  .reduceMotion = true,
                                                                  .textScale = 1.25,
                                                                  .textTint = 0xFF0000ABu,
                                                                  .textTintStrength = 0.7,
                                                                  .textWeight = VeylTextWeight::strong,
                                                                  .themeMode = VeylThemeMode::system});
    EXPECT_EQ(p.toJsonText(),
              QStringLiteral("{\"languageCode\":\"pl\",\"themeMode\":\"system\",\"density\":\"compact\","
                             "\"accentColor\":\"#0e5f6b\",\"textScale\":1.25,\"contrastLevel\":\"maximum\","
                             "\"textWeight\":\"strong\",\"textTint\":\"#0000ab\",\"textTintStrength\":0.7,"
                             "\"livingUiEnabled\":true,\"reduceMotion\":true,\"bottomBarVisible\":false}"));
    EXPECT_EQ(VeylUserPreferences::fromJsonText(p.toJsonText()), p);
    EXPECT_EQ(VeylUserPreferences::fromJson(p.toJson()), p);
}

TEST(VeylUserPreferencesTest, every_enumerated_member_survives_its_stored_name)
{
    for (VeylThemeMode v : {VeylThemeMode::system, VeylThemeMode::light, VeylThemeMode::dark})
        EXPECT_EQ(VeylUserPreferences::fromJson(VeylUserPreferences().copyWith({.themeMode = v}).toJson()).themeMode(), v);
    for (VeylDensity v : {VeylDensity::comfortable, VeylDensity::standard, VeylDensity::compact})
        EXPECT_EQ(VeylUserPreferences::fromJson(VeylUserPreferences().copyWith({.density = v}).toJson()).density(), v);
    for (VeylContrastLevel v : {VeylContrastLevel::standard, VeylContrastLevel::high, VeylContrastLevel::maximum})
        EXPECT_EQ(VeylUserPreferences::fromJson(VeylUserPreferences().copyWith({.contrastLevel = v}).toJson())
                      .contrastLevel(),
                  v);
    for (VeylTextWeight v : {VeylTextWeight::normal, VeylTextWeight::strong})
        EXPECT_EQ(VeylUserPreferences::fromJson(VeylUserPreferences().copyWith({.textWeight = v}).toJson()).textWeight(),
                  v);
}

struct ColourCase {
    const char* name;
    VeylValue stored;
    std::optional<VeylArgb> expected;
};

TEST(VeylUserPreferencesTest, stored_colours_read_only_as_six_hex_digits)
{
    const ColourCase cases[] = {
        {"lower_case", QStringLiteral("#0e5f6b"), 0xFF0E5F6Bu},
        {"upper_case", QStringLiteral("#8A5A2B"), 0xFF8A5A2Bu},
        {"without_hash", QStringLiteral("2f6b3f"), 0xFF2F6B3Fu},
        {"black_is_opaque", QStringLiteral("#000000"), 0xFF000000u},
        {"eight_digits_with_alpha", QStringLiteral("#FF0E5F6B"), std::nullopt},
        {"five_digits", QStringLiteral("#0e5f6"), std::nullopt},
        {"not_hex", QStringLiteral("#0e5g6b"), std::nullopt},
        {"sign_is_no_digit", QStringLiteral("-12345"), std::nullopt},
        {"two_hashes", QStringLiteral("##0e5f6b"), std::nullopt},
        {"empty", QString(), std::nullopt},
        {"number", qint64(0xFF0E5F6B), std::nullopt},
        {"null", VeylValue(), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(veylArgbFromHex(c.stored), c.expected) << c.name;
        const auto p = VeylUserPreferences::fromJson(
            VeylMap{{QStringLiteral("accentColor"), c.stored}, {QStringLiteral("textTint"), c.stored}});
        EXPECT_EQ(p.accentColor(), c.expected) << c.name;
        EXPECT_EQ(p.textTint(), c.expected) << c.name;
    }
}

TEST(VeylUserPreferencesTest, hex_drops_the_alpha_channel_and_pads_with_zeros)
{
    EXPECT_EQ(veylArgbToHex(0x800000FFu), QStringLiteral("#0000ff"));
    EXPECT_EQ(veylArgbToHex(0xFFFFFFFFu), QStringLiteral("#ffffff"));
}

struct EnumFallbackCase {
    const char* name;
    VeylMap stored;
};

TEST(VeylUserPreferencesTest, unknown_or_foreign_enumerated_values_read_as_the_defaults)
{
    const EnumFallbackCase cases[] = {
        {"unknown_names",
         {{QStringLiteral("themeMode"), QStringLiteral("sepia")},
          {QStringLiteral("density"), QStringLiteral("roomy")},
          {QStringLiteral("contrastLevel"), QStringLiteral("extreme")},
          {QStringLiteral("textWeight"), QStringLiteral("bold")}}},
        {"names_in_another_case",
         {{QStringLiteral("themeMode"), QStringLiteral("Light")},
          {QStringLiteral("density"), QStringLiteral("COMPACT")},
          {QStringLiteral("contrastLevel"), QStringLiteral("High")},
          {QStringLiteral("textWeight"), QStringLiteral("Strong")}}},
        {"numbers",
         {{QStringLiteral("themeMode"), qint64(1)},
          {QStringLiteral("density"), qint64(2)},
          {QStringLiteral("contrastLevel"), qint64(1)},
          {QStringLiteral("textWeight"), qint64(1)}}},
    };
    for (const auto& c : cases) {
        const auto p = VeylUserPreferences::fromJson(c.stored);
        EXPECT_EQ(p.themeMode(), VeylThemeMode::dark) << c.name;
        EXPECT_EQ(p.density(), VeylDensity::standard) << c.name;
        EXPECT_EQ(p.contrastLevel(), VeylContrastLevel::standard) << c.name;
        EXPECT_EQ(p.textWeight(), VeylTextWeight::normal) << c.name;
    }
}

struct WrongTypeCase {
    const char* name;
    const char* key;
    VeylValue stored;
};

TEST(VeylUserPreferencesTest, wrong_types_under_text_number_and_yes_no_keys_are_refused_naming_the_key)
{
    const WrongTypeCase cases[] = {
        {"language_as_number", "languageCode", qint64(49)},
        {"text_scale_as_text", "textScale", QStringLiteral("1.2")},
        {"tint_strength_as_bool", "textTintStrength", true},
        {"bottom_bar_as_text", "bottomBarVisible", QStringLiteral("true")},
        {"living_ui_as_number", "livingUiEnabled", qint64(1)},
        {"reduce_motion_as_text", "reduceMotion", QStringLiteral("ja")},
    };
    for (const auto& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        try {
            VeylUserPreferences::fromJson(VeylMap{{key, c.stored}});
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.name(), key) << c.name;
            EXPECT_TRUE(e.message().contains(key)) << c.name;
        }
    }
}

TEST(VeylUserPreferencesTest, nulls_and_whole_numbers_read_like_missing_values_and_numbers)
{
    const auto p = VeylUserPreferences::fromJson(VeylMap{{QStringLiteral("languageCode"), VeylValue()},
                                                         {QStringLiteral("textScale"), qint64(1)},
                                                         {QStringLiteral("textTintStrength"), VeylValue()},
                                                         {QStringLiteral("bottomBarVisible"), VeylValue()},
                                                         {QStringLiteral("reduceMotion"), false}});
    EXPECT_FALSE(p.languageCode());
    EXPECT_DOUBLE_EQ(p.textScale(), 1.0);
    EXPECT_DOUBLE_EQ(p.textTintStrength(), 0.35);
    EXPECT_TRUE(p.bottomBarVisible());
    EXPECT_EQ(p.reduceMotion(), std::optional<bool>(false));
    EXPECT_TRUE(p.toJson().contains(u"reduceMotion"));
}

struct ClampCase {
    const char* name;
    double textScale;
    double tintStrength;
    double clampedScale;
    double clampedStrength;
};

TEST(VeylUserPreferencesTest, stored_numbers_stay_as_written_and_readers_get_them_clamped)
{
    const ClampCase cases[] = {
        {"inside", 1.1, 0.5, 1.1, 0.5},
        {"above", 2.0, 1.5, 1.4, 1.0},
        {"below", 0.5, -0.2, 0.8, 0.0},
        {"at_the_ends", 0.8, 1.0, 0.8, 1.0},
    };
    for (const auto& c : cases) {
        const auto p = VeylUserPreferences::fromJson(VeylMap{{QStringLiteral("textScale"), c.textScale},
                                                             {QStringLiteral("textTintStrength"), c.tintStrength}});
        EXPECT_DOUBLE_EQ(p.textScale(), c.textScale) << c.name;
        EXPECT_DOUBLE_EQ(p.textTintStrength(), c.tintStrength) << c.name;
        EXPECT_DOUBLE_EQ(p.clampedTextScale(), c.clampedScale) << c.name;
        EXPECT_DOUBLE_EQ(p.clampedTintStrength(), c.clampedStrength) << c.name;
        EXPECT_DOUBLE_EQ(p.toJson().value(u"textScale").toDouble(), c.textScale) << c.name;
    }
}

TEST(VeylUserPreferencesTest, copies_clear_only_through_the_without_operations)
{
    const auto set = VeylUserPreferences().copyWith({.accentColor = 0xFF5B3FB0u,
                                                     .languageCode = QStringLiteral("de"),
                                                     .textTint = 0xFF6B4423u});
    const auto kept = set.copyWith({.density = VeylDensity::comfortable});
    EXPECT_EQ(kept.accentColor(), set.accentColor());
    EXPECT_EQ(kept.languageCode(), set.languageCode());
    EXPECT_EQ(kept.textTint(), set.textTint());
    EXPECT_EQ(kept.density(), VeylDensity::comfortable);

    EXPECT_FALSE(set.withoutAccentColor().accentColor());
    EXPECT_EQ(set.withoutAccentColor().textTint(), set.textTint());
    EXPECT_FALSE(set.withoutTextTint().textTint());
    EXPECT_EQ(set.withoutTextTint().accentColor(), set.accentColor());
    EXPECT_FALSE(set.withDeviceLanguage().languageCode());
    EXPECT_FALSE(set.withDeviceLanguage().toJson().contains(u"languageCode"));
}

TEST(VeylUserPreferencesTest, living_ui_is_read_and_kept_by_copies)
{
    const auto off = VeylUserPreferences::fromJson(VeylMap{{QStringLiteral("livingUiEnabled"), false}});
    EXPECT_FALSE(off.livingUiEnabled());
    EXPECT_FALSE(off.copyWith({.textScale = 1.2}).livingUiEnabled());
    EXPECT_EQ(keysOf(off.toJson()),
              QStringLiteral("themeMode,density,textScale,contrastLevel,textWeight,textTintStrength,livingUiEnabled,"
                             "bottomBarVisible"));
}

struct TextCase {
    const char* name;
    const char* text;
};

TEST(VeylUserPreferencesTest, texts_that_are_not_a_json_object_give_no_value)
{
    const TextCase cases[] = {
        {"empty", ""},
        {"broken", "{\"themeMode\":"},
        {"array", "[1,2]"},
        {"text", "\"dark\""},
        {"null", "null"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(VeylUserPreferences::fromJsonText(QString::fromUtf8(c.text))) << c.name;
}

TEST(VeylUserPreferencesTest, branding_allows_both_by_default)
{
    EXPECT_EQ(VeylTenantBranding().toJson(),
              (VeylMap{{QStringLiteral("allowUserAccent"), true}, {QStringLiteral("allowLivingUi"), true}}));
    EXPECT_EQ(keysOf(VeylTenantBranding().toJson()), QStringLiteral("allowUserAccent,allowLivingUi"));
}

} // namespace
} // namespace veyl
