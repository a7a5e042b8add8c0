#include "international_angaben_json.h"

#include "value/veyl_value.h"

namespace veyl::legacy::wagon_list_pro {

namespace {

const QString kFormat = QStringLiteral("format");
const QString kFormatWert = QStringLiteral("pro-angaben-1");
const QString kLanguage = QStringLiteral("language");
const QString kErsteller = QStringLiteral("erstellerName");
const QString kLocomotives = QStringLiteral("locomotives");

// The members of one locomotive object, in the order written.
struct LokFeld {
    const char* key;
    QString BrakeSheetLocoRow::*feld;
};

constexpr LokFeld kLokFelder[] = {
    {"position", &BrakeSheetLocoRow::position},
    {"number", &BrakeSheetLocoRow::number},
    {"series", &BrakeSheetLocoRow::series},
    {"axleCount", &BrakeSheetLocoRow::axleCount},
    {"lengthOverBuffers", &BrakeSheetLocoRow::lengthOverBuffers},
    {"totalWeightKg", &BrakeSheetLocoRow::totalWeightKg},
    {"brakeBlockType", &BrakeSheetLocoRow::brakeBlockType},
    {"brakePosition", &BrakeSheetLocoRow::brakePosition},
    {"brakeWeightT", &BrakeSheetLocoRow::brakeWeightT},
    {"parkingBrakeForce", &BrakeSheetLocoRow::parkingBrakeForce},
    {"remarks", &BrakeSheetLocoRow::remarks},
};

VeylList alsListe(const QStringList& texte)
{
    VeylList liste;
    liste.reserve(size_t(texte.size()));
    for (const QString& t : texte)
        liste.emplace_back(t);
    return liste;
}

QString textVon(const VeylValue& value)
{
    return value.textForm().value_or(QString());
}

QString text(const VeylMap& json, const char* key)
{
    return textVon(json.value(QString::fromLatin1(key)));
}

bool flag(const VeylMap& json, const char* key)
{
    return json.value(QString::fromLatin1(key)).isTrue();
}

QStringList liste(const VeylMap& json, const char* key)
{
    const VeylValue& value = json.value(QString::fromLatin1(key));
    QStringList texte;
    if (!value.isList())
        return texte;
    for (const VeylValue& element : value.toList())
        texte.append(textVon(element));
    return texte;
}

// The stored name of an enumeration value, compared exactly.
template <typename E>
E wert(const VeylMap& json, const char* key, std::optional<E> (*benannt)(const QString&), E vorgabe)
{
    const VeylValue& value = json.value(QString::fromLatin1(key));
    if (!value.isText())
        return vorgabe;
    return benannt(value.toText()).value_or(vorgabe);
}

} // namespace

VeylMap internationaleAngabenAlsJson(const InternationalExportOptions& o, const QString& erstellerName)
{
    VeylList loks;
    loks.reserve(size_t(o.locomotives.size()));
    for (const BrakeSheetLocoRow& row : o.locomotives) {
        VeylMap lok;
        for (const LokFeld& f : kLokFelder)
            lok.insert(QString::fromLatin1(f.key), row.*f.feld);
        loks.emplace_back(std::move(lok));
    }
    VeylMap json;
    json.insert(kFormat, kFormatWert);
    json.insert(kLanguage, enumName(o.language));
    json.insert(kErsteller, erstellerName);
    json.insert(kLocomotives, std::move(loks));
    json.insert(QStringLiteral("requiredBrakePercentage"), o.requiredBrakePercentage);
    json.insert(QStringLiteral("parkingBrakeUnit"), enumName(o.parkingBrakeUnit));
    json.insert(QStringLiteral("brakePosition"), enumName(o.brakePosition));
    json.insert(QStringLiteral("issuingRu"), o.issuingRu);
    json.insert(QStringLiteral("remarksDuringRun"), o.remarksDuringRun);
    json.insert(QStringLiteral("trainSpecifics"), o.trainSpecifics);
    json.insert(QStringLiteral("hasDangerousGoods"), o.hasDangerousGoods);
    json.insert(QStringLiteral("hasExceptionalConsignment"), o.hasExceptionalConsignment);
    json.insert(QStringLiteral("hasAdditionalDocuments"), o.hasAdditionalDocuments);
    json.insert(QStringLiteral("hasWasteTransports"), o.hasWasteTransports);
    json.insert(QStringLiteral("verifiedBy"), o.verifiedBy);
    json.insert(QStringLiteral("verificationDate"), o.verificationDate);
    json.insert(QStringLiteral("verificationTime"), o.verificationTime);
    json.insert(QStringLiteral("note"), o.note);
    json.insert(QStringLiteral("countryCodes"), alsListe(o.countryCodes));
    json.insert(QStringLiteral("trainCategories"), alsListe(o.trainCategories));
    json.insert(QStringLiteral("vmaxPerCountry"), alsListe(o.vmaxPerCountry));
    json.insert(QStringLiteral("etcsTrainCategory"), o.etcsTrainCategory);
    json.insert(QStringLiteral("etcsVmax"), o.etcsVmax);
    json.insert(QStringLiteral("requiredLineCategory"), o.requiredLineCategory);
    return json;
}

VeylMap internationalExtra(const InternationalExportOptions& options, const QString& erstellerName)
{
    VeylMap extra;
    extra.insert(QStringLiteral("hasInternationalBrakeSheet"), true);
    extra.insert(QStringLiteral("internationalBrakeSheet"), internationaleAngabenAlsJson(options, erstellerName));
    return extra;
}

bool istInternationaleAngabe(const VeylValue& value)
{
    if (!value.isMap())
        return false;
    const VeylValue& format = value.toMap().value(kFormat);
    return format.isText() && format.toText() == kFormatWert;
}

BrakeSheetLanguage spracheAusJson(const VeylMap& json)
{
    return wert(json, "language", &brakeSheetLanguageNamed, BrakeSheetLanguage::de);
}

QString erstellerAusJson(const VeylMap& json)
{
    return textVon(json.value(kErsteller));
}

InternationalExportOptions internationaleAngabenAusJson(const VeylMap& json, BrakeSheetLanguage language)
{
    InternationalExportOptions o;
    const VeylValue& loks = json.value(kLocomotives);
    if (loks.isList()) {
        for (const VeylValue& element : loks.toList()) {
            if (!element.isMap())
                continue;
            BrakeSheetLocoRow row;
            for (const LokFeld& f : kLokFelder)
                row.*f.feld = textVon(element.toMap().value(QString::fromLatin1(f.key)));
            o.locomotives.append(row);
        }
    }
    o.language = language;
    o.requiredBrakePercentage = text(json, "requiredBrakePercentage");
    o.parkingBrakeUnit = wert(json, "parkingBrakeUnit", &parkingBrakeUnitNamed, ParkingBrakeUnit::kiloNewton);
    o.brakePosition = wert(json, "brakePosition", &brakeSheetBrakePositionNamed, BrakeSheetBrakePosition::p);
    o.issuingRu = text(json, "issuingRu");
    o.remarksDuringRun = text(json, "remarksDuringRun");
    o.trainSpecifics = text(json, "trainSpecifics");
    o.hasDangerousGoods = flag(json, "hasDangerousGoods");
    o.hasExceptionalConsignment = flag(json, "hasExceptionalConsignment");
    o.hasAdditionalDocuments = flag(json, "hasAdditionalDocuments");
    o.hasWasteTransports = flag(json, "hasWasteTransports");
    o.verifiedBy = text(json, "verifiedBy");
    o.verificationDate = text(json, "verificationDate");
    o.verificationTime = text(json, "verificationTime");
    o.note = text(json, "note");
    o.countryCodes = liste(json, "countryCodes");
    o.trainCategories = liste(json, "trainCategories");
    o.vmaxPerCountry = liste(json, "vmaxPerCountry");
    o.etcsTrainCategory = text(json, "etcsTrainCategory");
    o.etcsVmax = text(json, "etcsVmax");
    o.requiredLineCategory = text(json, "requiredLineCategory");
    o.wagonListAsWorkbook = false;
    return o;
}

} // namespace veyl::legacy::wagon_list_pro
