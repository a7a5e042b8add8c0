#include "living_ui_settings.h"

#include "json/veyl_json.h"
#include "value/veyl_value.h"

namespace veyl::legacy::wagon_list_pro {

namespace {

struct ColourKey {
    const char* key;
    quint32 LivingUiSettings::*field;
};
struct FactorKey {
    const char* key;
    double LivingUiSettings::*field;
};
struct SwitchKey {
    const char* key;
    bool LivingUiSettings::*field;
};

constexpr ColourKey kColours[] = {
    {"alertColor", &LivingUiSettings::alertColor},     {"beamColorA", &LivingUiSettings::beamColorA},
    {"beamColorB", &LivingUiSettings::beamColorB},     {"beamColorC", &LivingUiSettings::beamColorC},
    {"successColor", &LivingUiSettings::successColor}, {"goldenColor", &LivingUiSettings::goldenColor},
    {"auroraColor1", &LivingUiSettings::auroraColor1}, {"auroraColor2", &LivingUiSettings::auroraColor2},
    {"auroraColor3", &LivingUiSettings::auroraColor3},
};
constexpr FactorKey kFactors[] = {
    {"glowIntensity", &LivingUiSettings::glowIntensity},
    {"beamBrightness", &LivingUiSettings::beamBrightness},
    {"auroraStrength", &LivingUiSettings::auroraStrength},
    {"speed", &LivingUiSettings::speed},
};
constexpr SwitchKey kSwitches[] = {
    {"auroraEnabled", &LivingUiSettings::auroraEnabled},
    {"beamEnabled", &LivingUiSettings::beamEnabled},
    {"pulseEnabled", &LivingUiSettings::pulseEnabled},
};

} // namespace

VeylMap LivingUiSettings::toJson() const
{
    VeylMap json;
    for (const ColourKey& c : kColours)
        json.insert(QString::fromLatin1(c.key), VeylValue(qint64(this->*c.field)));
    for (const FactorKey& f : kFactors)
        json.insert(QString::fromLatin1(f.key), VeylValue(this->*f.field));
    for (const SwitchKey& s : kSwitches)
        json.insert(QString::fromLatin1(s.key), VeylValue(this->*s.field));
    return json;
}

LivingUiSettings LivingUiSettings::fromJson(const VeylMap& json)
{
    const LivingUiSettings defaults;
    LivingUiSettings read;
    for (const ColourKey& c : kColours) {
        const VeylValue& v = json.value(QString::fromLatin1(c.key));
        read.*c.field = v.isInt() ? quint32(quint64(v.toInt()) & 0xFFFFFFFFu) : defaults.*c.field;
    }
    for (const FactorKey& f : kFactors) {
        const VeylValue& v = json.value(QString::fromLatin1(f.key));
        read.*f.field = v.isNumber() ? v.toDouble() : defaults.*f.field;
    }
    for (const SwitchKey& s : kSwitches) {
        const VeylValue& v = json.value(QString::fromLatin1(s.key));
        read.*s.field = v.isBool() ? v.toBool() : true;
    }
    return read;
}

QString LivingUiSettings::toJsonText() const
{
    return VeylJson::toText(toJson());
}

} // namespace veyl::legacy::wagon_list_pro
