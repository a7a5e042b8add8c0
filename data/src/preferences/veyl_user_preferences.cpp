#include "preferences/veyl_user_preferences.h"

#include "errors/errors.h"
#include "json/veyl_json.h"

#include <algorithm>
#include <array>

namespace veyl {

namespace {

const QString kLanguageCode = QStringLiteral("languageCode");
const QString kThemeMode = QStringLiteral("themeMode");
const QString kDensity = QStringLiteral("density");
const QString kAccentColor = QStringLiteral("accentColor");
const QString kTextScale = QStringLiteral("textScale");
const QString kContrastLevel = QStringLiteral("contrastLevel");
const QString kTextWeight = QStringLiteral("textWeight");
const QString kTextTint = QStringLiteral("textTint");
const QString kTextTintStrength = QStringLiteral("textTintStrength");
const QString kLivingUiEnabled = QStringLiteral("livingUiEnabled");
const QString kReduceMotion = QStringLiteral("reduceMotion");
const QString kBottomBarVisible = QStringLiteral("bottomBarVisible");

constexpr std::array kThemeModes{VeylThemeMode::system, VeylThemeMode::light, VeylThemeMode::dark};
constexpr std::array kDensities{VeylDensity::comfortable, VeylDensity::standard, VeylDensity::compact};
constexpr std::array kContrastLevels{VeylContrastLevel::standard, VeylContrastLevel::high,
                                     VeylContrastLevel::maximum};
constexpr std::array kTextWeights{VeylTextWeight::normal, VeylTextWeight::strong};

// The member whose stored name is exactly the text; anything else (another
// kind of value, a name of another case) gives the fallback.
template <typename Enum, size_t N>
Enum enumByName(const VeylValue& stored, const std::array<Enum, N>& members, QString (*name)(Enum), Enum fallback)
{
    if (!stored.isText())
        return fallback;
    const QString text = stored.toText();
    for (Enum member : members) {
        if (name(member) == text)
            return member;
    }
    return fallback;
}

[[noreturn]] void wrongType(const QString& key, const VeylValue& found, const char* expected)
{
    throw ArgumentError(QStringLiteral("Gespeicherte Einstellungen nicht lesbar: \"%1\" ist %2.")
                            .arg(key, QString::fromLatin1(expected)),
                        key, found.textForm().value_or(QString()));
}

std::optional<QString> optionalText(const VeylMap& json, const QString& key)
{
    const VeylValue& v = json.value(key);
    if (v.isNull())
        return std::nullopt;
    if (!v.isText())
        wrongType(key, v, "kein Text");
    return v.toText();
}

std::optional<double> optionalNumber(const VeylMap& json, const QString& key)
{
    const VeylValue& v = json.value(key);
    if (v.isNull())
        return std::nullopt;
    if (!v.isNumber())
        wrongType(key, v, "keine Zahl");
    return v.toDouble();
}

std::optional<bool> optionalBool(const VeylMap& json, const QString& key)
{
    const VeylValue& v = json.value(key);
    if (v.isNull())
        return std::nullopt;
    if (!v.isBool())
        wrongType(key, v, "kein Ja/Nein-Wert");
    return v.toBool();
}

} // namespace

QString veylArgbToHex(VeylArgb color)
{
    return QStringLiteral("#%1").arg(color & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

std::optional<VeylArgb> veylArgbFromHex(const VeylValue& stored)
{
    if (!stored.isText())
        return std::nullopt;
    QString hex = stored.toText();
    const qsizetype hash = hex.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        hex.remove(hash, 1);
    if (hex.size() != 6)
        return std::nullopt;
    VeylArgb rgb = 0;
    for (QChar c : hex) {
        int digit = -1;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = c.unicode() - '0';
        else if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            digit = c.unicode() - 'a' + 10;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            digit = c.unicode() - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        rgb = rgb * 16 + VeylArgb(digit);
    }
    return 0xFF000000u | rgb;
}

double VeylUserPreferences::clampedTextScale() const { return std::clamp(m_textScale, 0.8, 1.4); }

double VeylUserPreferences::clampedTintStrength() const { return std::clamp(m_textTintStrength, 0.0, 1.0); }

VeylUserPreferences VeylUserPreferences::copyWith(const VeylUserPreferencesChange& change) const
{
    VeylUserPreferences next = *this;
    if (change.accentColor)
        next.m_accentColor = change.accentColor;
    if (change.bottomBarVisible)
        next.m_bottomBarVisible = *change.bottomBarVisible;
    if (change.contrastLevel)
        next.m_contrastLevel = *change.contrastLevel;
    if (change.density)
        next.m_density = *change.density;
    if (change.languageCode)
        next.m_languageCode = change.languageCode;
    if (change.reduceMotion)
        next.m_reduceMotion = change.reduceMotion;
    if (change.textScale)
        next.m_textScale = *change.textScale;
    if (change.textTint)
        next.m_textTint = change.textTint;
    if (change.textTintStrength)
        next.m_textTintStrength = *change.textTintStrength;
    if (change.textWeight)
        next.m_textWeight = *change.textWeight;
    if (change.themeMode)
        next.m_themeMode = *change.themeMode;
    return next;
}

VeylUserPreferences VeylUserPreferences::withoutAccentColor() const
{
    VeylUserPreferences next = *this;
    next.m_accentColor.reset();
    return next;
}

VeylUserPreferences VeylUserPreferences::withoutTextTint() const
{
    VeylUserPreferences next = *this;
    next.m_textTint.reset();
    return next;
}

VeylUserPreferences VeylUserPreferences::withDeviceLanguage() const
{
    VeylUserPreferences next = *this;
    next.m_languageCode.reset();
    return next;
}

VeylMap VeylUserPreferences::toJson() const
{
    VeylMap json;
    if (m_languageCode)
        json.insert(kLanguageCode, *m_languageCode);
    json.insert(kThemeMode, VeylAppearanceNames::themeMode(m_themeMode));
    json.insert(kDensity, VeylAppearanceNames::density(m_density));
    if (m_accentColor)
        json.insert(kAccentColor, veylArgbToHex(*m_accentColor));
    json.insert(kTextScale, m_textScale);
    json.insert(kContrastLevel, VeylAppearanceNames::contrastLevel(m_contrastLevel));
    json.insert(kTextWeight, VeylAppearanceNames::textWeight(m_textWeight));
    if (m_textTint)
        json.insert(kTextTint, veylArgbToHex(*m_textTint));
    json.insert(kTextTintStrength, m_textTintStrength);
    json.insert(kLivingUiEnabled, m_livingUiEnabled);
    if (m_reduceMotion)
        json.insert(kReduceMotion, *m_reduceMotion);
    json.insert(kBottomBarVisible, m_bottomBarVisible);
    return json;
}

VeylUserPreferences VeylUserPreferences::fromJson(const VeylMap& json)
{
    VeylUserPreferences p;
    p.m_languageCode = optionalText(json, kLanguageCode);
    p.m_themeMode = enumByName(json.value(kThemeMode), kThemeModes, &VeylAppearanceNames::themeMode,
                               VeylThemeMode::dark);
    p.m_density = enumByName(json.value(kDensity), kDensities, &VeylAppearanceNames::density, VeylDensity::standard);
    p.m_accentColor = veylArgbFromHex(json.value(kAccentColor));
    p.m_textScale = optionalNumber(json, kTextScale).value_or(1.0);
    p.m_contrastLevel = enumByName(json.value(kContrastLevel), kContrastLevels, &VeylAppearanceNames::contrastLevel,
                                   VeylContrastLevel::standard);
    p.m_textWeight = enumByName(json.value(kTextWeight), kTextWeights, &VeylAppearanceNames::textWeight,
                                VeylTextWeight::normal);
    p.m_textTint = veylArgbFromHex(json.value(kTextTint));
    p.m_textTintStrength = optionalNumber(json, kTextTintStrength).value_or(0.35);
    p.m_livingUiEnabled = optionalBool(json, kLivingUiEnabled).value_or(true);
    p.m_reduceMotion = optionalBool(json, kReduceMotion);
    p.m_bottomBarVisible = optionalBool(json, kBottomBarVisible).value_or(true);
    return p;
}

QString VeylUserPreferences::toJsonText() const
{
    // A number that is not finite has no JSON form; it is stored as null and
    // reads back as the default.
    return VeylJson::toText(toJson(), VeylJson::Unwritable::asNull);
}

std::optional<VeylUserPreferences> VeylUserPreferences::fromJsonText(const QString& text)
{
    VeylMap json;
    try {
        json = VeylJson::parseObject(text);
    } catch (const VeylJsonError&) {
        return std::nullopt;
    }
    return fromJson(json);
}

VeylMap VeylTenantBranding::toJson() const
{
    return VeylMap{{QStringLiteral("allowUserAccent"), allowUserAccent},
                   {QStringLiteral("allowLivingUi"), allowLivingUi}};
}

namespace VeylAppearanceNames {

QString themeMode(VeylThemeMode mode)
{
    switch (mode) {
    case VeylThemeMode::system:
        return QStringLiteral("system");
    case VeylThemeMode::light:
        return QStringLiteral("light");
    case VeylThemeMode::dark:
        return QStringLiteral("dark");
    }
    return {};
}

QString density(VeylDensity density)
{
    switch (density) {
    case VeylDensity::comfortable:
        return QStringLiteral("comfortable");
    case VeylDensity::standard:
        return QStringLiteral("standard");
    case VeylDensity::compact:
        return QStringLiteral("compact");
    }
    return {};
}

QString contrastLevel(VeylContrastLevel level)
{
    switch (level) {
    case VeylContrastLevel::standard:
        return QStringLiteral("standard");
    case VeylContrastLevel::high:
        return QStringLiteral("high");
    case VeylContrastLevel::maximum:
        return QStringLiteral("maximum");
    }
    return {};
}

QString textWeight(VeylTextWeight weight)
{
    switch (weight) {
    case VeylTextWeight::normal:
        return QStringLiteral("normal");
    case VeylTextWeight::strong:
        return QStringLiteral("strong");
    }
    return {};
}

} // namespace VeylAppearanceNames

} // namespace veyl
