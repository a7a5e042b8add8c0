#include "wagon_codec.h"

#include "document/veyl_document.h"
#include "document/veyl_field_error.h"

#include <limits>

namespace veyl {

namespace wagon_fields {

const QString kGattung = QStringLiteral("Gattung");
const QString kAchsen = QStringLiteral("Achsen");
const QString kLuep = QStringLiteral("LüP");
const QString kLeergewicht = QStringLiteral("Leergewicht");
const QString kMaxLadung = QStringLiteral("Max Ladung");
const QString kBremssohle = QStringLiteral("Bremssohle");
const QString kFstb = QStringLiteral("Fstb.");
const QString kFeststellbremseKn = QStringLiteral("Feststellbremse kN");
const QString kSteuerventile = QStringLiteral("Steuerventile");
const QString kHalter = QStringLiteral("Halter");
const QString kHalterEmail = QStringLiteral("Halter Email");
const QString kDatumRevision = QStringLiteral("Datum Revision");
const QString kDatumNaechsteRevision = QStringLiteral("Datum der nächsten Revision");
const QString kAutomLastabbremsung = QStringLiteral("AutomLastabbremsung");
const QString kThreeStage = QStringLiteral("isThreeStageManual");
const QString kBremsgewichtLeer = QStringLiteral("Bremsgewicht (leer)");
const QString kBremsgewichtBeladen = QStringLiteral("Bremsgewicht (beladen)");
const QString kBremsgewichtVoll = QStringLiteral("Bremsgewicht (voll)");
const QString kUmstellgewicht1 = QStringLiteral("Umstellgewicht1");
const QString kUmstellgewicht2 = QStringLiteral("Umstellgewicht2");

// A braked or changeover weight: absent, zero and negative mean unknown.
std::optional<double> weight(const VeylDocument& document, const QString& key)
{
    const std::optional<double> value = document.number(key);
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

template <typename T>
VeylValue orDelete(const std::optional<T>& value)
{
    if (!value)
        return VeylDelete{};
    return VeylValue(*value);
}

} // namespace

rail::Wagon WagonCodec::read(const VeylDocument& document) const
{
    std::optional<rail::WagonNumber> number = rail::WagonNumber::tryParse(document.id());
    if (!number) {
        if (const std::optional<QString> raw = document.string(kRawNumber))
            number = rail::WagonNumber::tryParse(*raw);
    }
    if (!number) {
        const VeylValue found =
            document.has(kRawNumber) ? document.data().value(kRawNumber) : VeylValue(document.id());
        throw VeylFieldError(document.path(), document.id(), kRawNumber,
                             QStringLiteral("keine gueltige UIC-Fahrzeugnummer"), found);
    }

    rail::Wagon wagon{*number, {}};
    wagon.wagonClass = document.string(wagon_fields::kGattung);
    wagon.axles = storedWholeNumber(document.integer(wagon_fields::kAchsen));
    wagon.lengthOverBuffers = document.number(wagon_fields::kLuep);
    wagon.tare = document.number(wagon_fields::kLeergewicht);
    wagon.maxLoad = document.number(wagon_fields::kMaxLadung);
    wagon.brakeBlock = document.string(wagon_fields::kBremssohle);
    wagon.handbrake = document.string(wagon_fields::kFstb);
    wagon.handbrakeForce = document.number(wagon_fields::kFeststellbremseKn);
    wagon.controlValves = storedWholeNumber(document.integer(wagon_fields::kSteuerventile));
    wagon.keeper = document.string(wagon_fields::kHalter);
    wagon.keeperEmail = document.string(wagon_fields::kHalterEmail);
    wagon.revision = document.firstOf<DateTime>({wagon_fields::kDatumRevision, wagon_fields::kDatumNaechsteRevision}, &VeylDocument::timestamp);

    rail::WagonBrakeData& brake = wagon.brakeData;
    brake.automaticLoadBraking = document.boolean(wagon_fields::kAutomLastabbremsung).value_or(false);
    brake.threeStageLoadBraking = document.boolean(wagon_fields::kThreeStage).value_or(false);
    brake.brakedWeightEmpty = wagon_fields::weight(document, wagon_fields::kBremsgewichtLeer);
    brake.brakedWeightLoaded = wagon_fields::weight(document, wagon_fields::kBremsgewichtBeladen);
    brake.brakedWeightFull = wagon_fields::weight(document, wagon_fields::kBremsgewichtVoll);
    brake.changeoverWeight1 = wagon_fields::weight(document, wagon_fields::kUmstellgewicht1);
    brake.changeoverWeight2 = wagon_fields::weight(document, wagon_fields::kUmstellgewicht2);
    return wagon;
}

VeylMap WagonCodec::write(const rail::Wagon& wagon) const
{
    const QString digits = wagon.documentId();
    const rail::WagonBrakeData& brake = wagon.brakeData;
    VeylMap map;
    map.reserve(22);
    map.insert(kRawNumber, digits);
    map.insert(QStringLiteral("wagennummer"), digits);
    map.insert(QStringLiteral("Wagennummer"), rail::WagonNumber::formatDigits(digits));
    map.insert(wagon_fields::kGattung, wagon_fields::orDelete(wagon.wagonClass));
    map.insert(wagon_fields::kAchsen, wagon_fields::orDelete(wagon.axles));
    map.insert(wagon_fields::kLuep, wagon_fields::orDelete(wagon.lengthOverBuffers));
    map.insert(wagon_fields::kLeergewicht, wagon_fields::orDelete(wagon.tare));
    map.insert(wagon_fields::kMaxLadung, wagon_fields::orDelete(wagon.maxLoad));
    map.insert(wagon_fields::kBremssohle, wagon_fields::orDelete(wagon.brakeBlock));
    map.insert(wagon_fields::kFstb, wagon_fields::orDelete(wagon.handbrake));
    map.insert(wagon_fields::kFeststellbremseKn, wagon_fields::orDelete(wagon.handbrakeForce));
    map.insert(wagon_fields::kSteuerventile, wagon_fields::orDelete(wagon.controlValves));
    map.insert(wagon_fields::kHalter, wagon_fields::orDelete(wagon.keeper));
    map.insert(wagon_fields::kHalterEmail, wagon_fields::orDelete(wagon.keeperEmail));
    map.insert(wagon_fields::kDatumRevision,
               wagon.revision ? VeylValue(VeylDocument::germanDate(*wagon.revision)) : VeylValue(VeylDelete{}));
    map.insert(wagon_fields::kAutomLastabbremsung, brake.automaticLoadBraking);
    map.insert(wagon_fields::kThreeStage, brake.threeStageLoadBraking);
    map.insert(wagon_fields::kBremsgewichtLeer, wagon_fields::orDelete(brake.brakedWeightEmpty));
    map.insert(wagon_fields::kBremsgewichtBeladen, wagon_fields::orDelete(brake.brakedWeightLoaded));
    map.insert(wagon_fields::kBremsgewichtVoll, wagon_fields::orDelete(brake.brakedWeightFull));
    map.insert(wagon_fields::kUmstellgewicht1, wagon_fields::orDelete(brake.changeoverWeight1));
    map.insert(wagon_fields::kUmstellgewicht2, wagon_fields::orDelete(brake.changeoverWeight2));
    return map;
}

std::optional<QString> WagonCodec::idOf(const rail::Wagon& wagon) const
{
    return wagon.documentId();
}

const WagonCodec& wagonCodec()
{
    static const WagonCodec codec;
    return codec;
}

namespace KastelorFields {

const QStringList& trainSpecificKeys()
{
    static const QStringList keys{
        QStringLiteral("Gewicht Ladung"),
        QStringLiteral("Bremsgewicht (berechnet)"),
        QStringLiteral("Bestimmungsbahnhof"),
        QStringLiteral("Bestimmungsbahnhof Lang"),
        QStringLiteral("Bestimmungsbahnhof Kürzel"),
        QStringLiteral("Versandbahnhof Lang"),
        QStringLiteral("Versandbahnhof Kürzel"),
        QStringLiteral("Sonstiges RID"),
        QStringLiteral("Schadcodes"),
        QStringLiteral("Bemerkung"),
        QStringLiteral("individuelleBremsstellung"),
        QStringLiteral("isBrakeCutOff"),
        QStringLiteral("Sendungsprofil"),
        QStringLiteral("updatedByName"),
        QStringLiteral("createdByName"),
    };
    return keys;
}

const QStringList& masterDataKeys()
{
    static const QStringList keys{
        QStringLiteral("Wagennummer"),
        wagon_fields::kGattung,
        wagon_fields::kAchsen,
        wagon_fields::kLuep,
        wagon_fields::kLeergewicht,
        wagon_fields::kMaxLadung,
        wagon_fields::kDatumRevision,
        wagon_fields::kDatumNaechsteRevision,
        wagon_fields::kBremsgewichtLeer,
        wagon_fields::kBremsgewichtBeladen,
        wagon_fields::kBremsgewichtVoll,
        wagon_fields::kUmstellgewicht1,
        wagon_fields::kUmstellgewicht2,
        wagon_fields::kAutomLastabbremsung,
        wagon_fields::kThreeStage,
        wagon_fields::kBremssohle,
        wagon_fields::kFstb,
        wagon_fields::kFeststellbremseKn,
        wagon_fields::kSteuerventile,
        wagon_fields::kHalter,
        wagon_fields::kHalterEmail,
        QStringLiteral("MaxGeschwindigkeit"),
        WagonCodec::kRawNumber,
        QStringLiteral("wagennummer"),
        QStringLiteral("gattung"),
        QStringLiteral("anzahlAchsen"),
        QStringLiteral("laengeUeberPuffer"),
        QStringLiteral("leergewicht"),
        QStringLiteral("maxLadung"),
        QStringLiteral("halter"),
        QStringLiteral("halterEmail"),
        QStringLiteral("bremssohleArt"),
        QStringLiteral("feststellbremseArt"),
        QStringLiteral("bremskraftKn"),
        QStringLiteral("steuerventileAnzahl"),
        QStringLiteral("bremsgewichtLeerLast"),
        QStringLiteral("bremsgewichtBeladen"),
        QStringLiteral("bremsgewichtVoll"),
        QStringLiteral("umstellgewicht1"),
        QStringLiteral("umstellgewicht2"),
        QStringLiteral("datumNaechsterRevision"),
    };
    return keys;
}

VeylMap withoutTrainData(const VeylMap& map)
{
    const QStringList& trainKeys = trainSpecificKeys();
    VeylMap out;
    out.reserve(map.size());
    for (const auto& [key, value] : map)
        if (!trainKeys.contains(key))
            out.insert(key, value);
    return out;
}

} // namespace KastelorFields

std::optional<int> storedWholeNumber(const std::optional<qint64>& value)
{
    if (!value || *value > std::numeric_limits<int>::max() || *value < std::numeric_limits<int>::min())
        return std::nullopt;
    return int(*value);
}

} // namespace veyl
