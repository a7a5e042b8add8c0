#include "rail/wagon.h"

#include "rail/value_hash.h"

namespace veyl::rail {

bool WagonBrakeData::isEmpty() const
{
    return !automaticLoadBraking && !threeStageLoadBraking && !brakedWeightEmpty && !brakedWeightLoaded
        && !brakedWeightFull && !changeoverWeight1 && !changeoverWeight2;
}

QString WagonBrakeData::toString() const
{
    const auto figure = [](const std::optional<double>& value) {
        return value ? QString::number(*value) : QStringLiteral("-");
    };
    const QString kind = automaticLoadBraking ? QStringLiteral("automatic")
                                              : (threeStageLoadBraking ? QStringLiteral("three-stage")
                                                                       : QStringLiteral("two-stage"));
    return QStringLiteral("WagonBrakeData(%1, %2/%3/%4, changeover %5/%6)")
        .arg(kind, figure(brakedWeightEmpty), figure(brakedWeightLoaded), figure(brakedWeightFull),
             figure(changeoverWeight1), figure(changeoverWeight2));
}

size_t qHash(const WagonBrakeData& data, size_t seed) noexcept
{
    return detail::HashBuilder(seed)
        .add(data.automaticLoadBraking)
        .add(data.threeStageLoadBraking)
        .add(data.brakedWeightEmpty)
        .add(data.brakedWeightLoaded)
        .add(data.brakedWeightFull)
        .add(data.changeoverWeight1)
        .add(data.changeoverWeight2)
        .result();
}

std::vector<WagonRequirement> missingRequirements(const WagonBrakeData& data)
{
    std::vector<WagonRequirement> missing;
    if (data.automaticLoadBraking) {
        if (!data.brakedWeightLoaded) missing.push_back(WagonRequirement::brakedWeightLoaded);
        return missing;
    }
    if (!data.brakedWeightEmpty) missing.push_back(WagonRequirement::brakedWeightEmpty);
    if (!data.brakedWeightLoaded) missing.push_back(WagonRequirement::brakedWeightLoaded);
    if (!data.changeoverWeight1) missing.push_back(WagonRequirement::changeoverWeight1);
    if (data.threeStageLoadBraking) {
        if (!data.brakedWeightFull) missing.push_back(WagonRequirement::brakedWeightFull);
        if (!data.changeoverWeight2) missing.push_back(WagonRequirement::changeoverWeight2);
    }
    return missing;
}

std::vector<WagonRequirement> Wagon::missingRequirements() const
{
    std::vector<WagonRequirement> missing;
    if (!wagonClass) missing.push_back(WagonRequirement::wagonClass);
    if (!axles) missing.push_back(WagonRequirement::axles);
    if (!lengthOverBuffers) missing.push_back(WagonRequirement::lengthOverBuffers);
    if (!tare) missing.push_back(WagonRequirement::tareWeight);
    if (!brakeBlock) missing.push_back(WagonRequirement::brakeBlock);
    if (!handbrake) {
        missing.push_back(WagonRequirement::handbrake);
    } else if (HandbrakeKinds::exists(handbrake) && !handbrakeForce) {
        missing.push_back(WagonRequirement::handbrakeForce);
    }
    if (!controlValves) missing.push_back(WagonRequirement::controlValves);
    const auto brake = rail::missingRequirements(brakeData);
    missing.insert(missing.end(), brake.begin(), brake.end());
    return missing;
}

std::vector<WagonAdvice> Wagon::advisories() const
{
    std::vector<WagonAdvice> advice;
    if (wagonClass && !wagonClass->trimmed().isEmpty() && !WagonClasses::hasIndexLetters(*wagonClass)) {
        advice.push_back(WagonAdvice::wagonClassMissingIndexLetters);
    }
    return advice;
}

QString Wagon::toString() const
{
    return QStringLiteral("Wagon(%1, %2)").arg(number.toString(), wagonClass.value_or(QStringLiteral("?")));
}

size_t qHash(const Wagon& wagon, size_t seed) noexcept
{
    return detail::HashBuilder(seed)
        .add(wagon.number)
        .add(wagon.brakeData)
        .add(wagon.wagonClass)
        .add(wagon.axles)
        .add(wagon.lengthOverBuffers)
        .add(wagon.tare)
        .add(wagon.maxLoad)
        .add(wagon.brakeBlock)
        .add(wagon.handbrake)
        .add(wagon.handbrakeForce)
        .add(wagon.controlValves)
        .add(wagon.keeper)
        .add(wagon.keeperEmail)
        .add(wagon.revision)
        .result();
}

bool HandbrakeKinds::exists(const std::optional<QString>& entry)
{
    if (!entry) return false;
    const QString word = entry->trimmed().toLower();
    return word != QLatin1String("n") && word != QLatin1String("keine") && word != QLatin1String("nein")
        && word != QLatin1String("-") && word != QLatin1String("ohne");
}

bool WagonClasses::hasIndexLetters(QStringView wagonClass)
{
    const QStringView text = wagonClass.trimmed();
    qsizetype i = 0;
    while (i < text.size() && text[i] >= QLatin1Char('A') && text[i] <= QLatin1Char('Z')) ++i;
    return i > 0 && i < text.size() && text[i] >= QLatin1Char('a') && text[i] <= QLatin1Char('z');
}

} // namespace veyl::rail
