#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace veyl {
class VeylMap;
}

namespace veyl::legacy::wagon_list_pro {

// The look of the animated effects: nine colours (32-bit ARGB), four factors
// and three switches. Stored as one JSON object under
// "living_ui_settings_v1"; read back key by key, where a value of another
// kind (or none) gives that field's default. Values are used as stored: the
// customiser's slider ranges bound only the sliders, and the painters cope
// with any value.
struct LivingUiSettings {
    quint32 alertColor = 0xFFFF2D55;
    quint32 beamColorA = 0xFF22D3EE;
    quint32 beamColorB = 0xFF818CF8;
    quint32 beamColorC = 0xFFF472B6;
    quint32 successColor = 0xFF34D399;
    quint32 goldenColor = 0xFFFFC107;
    quint32 auroraColor1 = 0xFF22D3EE;
    quint32 auroraColor2 = 0xFF818CF8;
    quint32 auroraColor3 = 0xFFF472B6;
    double glowIntensity = 1.0;
    double beamBrightness = 1.0;
    double auroraStrength = 1.0;
    // Divides the cycle times of the frame effects; the background keeps its own.
    double speed = 1.0;
    bool auroraEnabled = true;
    bool beamEnabled = true;
    bool pulseEnabled = true;

    // The sixteen keys in their stored order.
    VeylMap toJson() const;
    static LivingUiSettings fromJson(const VeylMap& json);
    QString toJsonText() const;

    // A copy with the changes the callback makes.
    LivingUiSettings copyWith(const std::function<void(LivingUiSettings&)>& change) const
    {
        LivingUiSettings copy = *this;
        change(copy);
        return copy;
    }

    bool operator==(const LivingUiSettings&) const = default;
};

} // namespace veyl::legacy::wagon_list_pro
