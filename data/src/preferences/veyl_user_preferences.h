#pragma once

#include "appearance/veyl_appearance.h"
#include "value/veyl_value.h"

#include <QString>

#include <optional>

namespace veyl {

// A colour as 0xAARRGGBB. The data layer has no QColor (QtGui); the shell
// turns it into one with QColor::fromRgba.
using VeylArgb = quint32;

// "#" and six lower-case hexadecimal digits of red, green and blue; the alpha
// channel is not written.
QString veylArgbToHex(VeylArgb color);
// A stored colour: only a text; the first "#" is removed, exactly six
// hexadecimal digits must remain; the colour is fully opaque. Anything else
// reads as none.
std::optional<VeylArgb> veylArgbFromHex(const VeylValue& stored);

// The arguments of VeylUserPreferences::copyWith, in the order a designated
// initialiser names them: prefs.copyWith({.density = VeylDensity::compact}).
// A member left empty keeps the current value, so a copy cannot clear an
// optional field; the "without…" copies do that.
struct VeylUserPreferencesChange {
    std::optional<VeylArgb> accentColor;
    std::optional<bool> bottomBarVisible;
    std::optional<VeylContrastLevel> contrastLevel;
    std::optional<VeylDensity> density;
    std::optional<QString> languageCode;
    std::optional<bool> reduceMotion;
    std::optional<double> textScale;
    std::optional<VeylArgb> textTint;
    std::optional<double> textTintStrength;
    std::optional<VeylTextWeight> textWeight;
    std::optional<VeylThemeMode> themeMode;
};

// How the user wants the application to look and read. One immutable value:
// the device keeps its JSON text, the user's document its JSON object under
// "uiPreferences", so the choices follow the user to another device.
//
// Stored numbers are kept as they were written; whoever draws with them
// reads the clamped forms.
class VeylUserPreferences {
public:
    VeylUserPreferences() = default;

    // None: follow the device's language.
    const std::optional<QString>& languageCode() const { return m_languageCode; }
    bool bottomBarVisible() const { return m_bottomBarVisible; }
    VeylThemeMode themeMode() const { return m_themeMode; }
    VeylDensity density() const { return m_density; }
    // None: the theme's default accent.
    const std::optional<VeylArgb>& accentColor() const { return m_accentColor; }
    double textScale() const { return m_textScale; }
    VeylContrastLevel contrastLevel() const { return m_contrastLevel; }
    VeylTextWeight textWeight() const { return m_textWeight; }
    // None: no tint.
    const std::optional<VeylArgb>& textTint() const { return m_textTint; }
    double textTintStrength() const { return m_textTintStrength; }
    bool livingUiEnabled() const { return m_livingUiEnabled; }
    // None counts as off.
    const std::optional<bool>& reduceMotion() const { return m_reduceMotion; }

    // textScale limited to 0.8 … 1.4.
    double clampedTextScale() const;
    // textTintStrength limited to 0.0 … 1.0.
    double clampedTintStrength() const;

    VeylUserPreferences copyWith(const VeylUserPreferencesChange& change) const;
    VeylUserPreferences withoutAccentColor() const;
    VeylUserPreferences withoutTextTint() const;
    VeylUserPreferences withDeviceLanguage() const;

    // The stored object: "languageCode", "themeMode", "density",
    // "accentColor", "textScale", "contrastLevel", "textWeight", "textTint",
    // "textTintStrength", "livingUiEnabled", "reduceMotion",
    // "bottomBarVisible" in this order; optional keys only when set.
    VeylMap toJson() const;
    // Reads a stored object. Unknown or missing enumerated names and colours
    // that do not read take the defaults; a null counts as missing. A value
    // of the wrong type under "languageCode", "textScale",
    // "textTintStrength", "bottomBarVisible", "livingUiEnabled" or
    // "reduceMotion" is refused with an ArgumentError naming the key.
    static VeylUserPreferences fromJson(const VeylMap& json);

    // The JSON text of toJson, as the device keeps it.
    QString toJsonText() const;
    // The value of a JSON text. None when the text is not JSON or not an
    // object; an object that fromJson refuses raises its ArgumentError.
    static std::optional<VeylUserPreferences> fromJsonText(const QString& text);

    bool operator==(const VeylUserPreferences&) const = default;

private:
    std::optional<QString> m_languageCode;
    bool m_bottomBarVisible = true;
    VeylThemeMode m_themeMode = VeylThemeMode::dark;
    VeylDensity m_density = VeylDensity::standard;
    std::optional<VeylArgb> m_accentColor;
    double m_textScale = 1.0;
    VeylContrastLevel m_contrastLevel = VeylContrastLevel::standard;
    VeylTextWeight m_textWeight = VeylTextWeight::normal;
    std::optional<VeylArgb> m_textTint;
    double m_textTintStrength = 0.35;
    bool m_livingUiEnabled = true;
    std::optional<bool> m_reduceMotion;
};

// The tenant's permissions on personal styling. Held with the preferences;
// nothing changes it yet.
struct VeylTenantBranding {
    bool allowUserAccent = true;
    bool allowLivingUi = true;

    VeylMap toJson() const;
    bool operator==(const VeylTenantBranding&) const = default;
};

// Stored names of the appearance choices (the member names).
namespace VeylAppearanceNames {
QString themeMode(VeylThemeMode mode);
QString density(VeylDensity density);
QString contrastLevel(VeylContrastLevel level);
QString textWeight(VeylTextWeight weight);
} // namespace VeylAppearanceNames

} // namespace veyl
