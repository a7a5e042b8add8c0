#include "rail/train.h"

#include "rail/value_hash.h"

#include <cmath>

namespace veyl::rail {

namespace {

QString orDash(const std::optional<QString>& text) { return text.value_or(QStringLiteral("-")); }

} // namespace

bool mentionsDangerousGoods(const std::optional<QString>& text, DangerousGoodsRule)
{
    if (!text || text->trimmed().isEmpty()) return false;
    QString lower = text->toLower();
    // Longest phrase first, so the combined remark goes as one.
    static const QLatin1String kNoDangerousGoods[] = {
        QLatin1String("bremse aus! schad k+r1"),
        QLatin1String("schad k+r1"),
        QLatin1String("bremse aus!"),
    };
    for (const QLatin1String& phrase : kNoDangerousGoods) lower.replace(phrase, QLatin1String(" "));
    return lower.contains(QLatin1String("un ")) || lower.contains(QLatin1String("rid"))
        || lower.contains(QLatin1String("gef"));
}

bool isDangerousGoodsWagon(const std::optional<QString>& otherText, const std::optional<QString>& unNumber,
                           DangerousGoodsRule rule)
{
    if (unNumber && !unNumber->trimmed().isEmpty()) return true;
    return mentionsDangerousGoods(otherText, rule);
}

QString TrainVehicle::toString() const { return QStringLiteral("TrainVehicle(%1)").arg(label); }

std::optional<double> TrainPosition::totalWeightTonnes() const
{
    if (!wagon.tare) return std::nullopt;
    return *wagon.tare + loadTonnes;
}

std::optional<double> TrainPosition::rawBrakedWeightTonnes() const
{
    if (isBrakeCutOff) return 0.0;
    const auto braking = loadBrakingAt(wagon, loadTonnes);
    const auto total = totalWeightTonnes();
    if (!braking || !total) return std::nullopt;
    return BrakedWeight::of(*braking, *total);
}

bool TrainPosition::carriesDangerousGoods() const
{
    return otherRid && otherRid->contains(QLatin1String("UN "));
}

bool TrainPosition::carriesDangerousGoodsBy(DangerousGoodsRule rule) const
{
    return isDangerousGoodsWagon(otherRid, unNumber, rule);
}

TrainVehicle TrainPosition::vehicle() const
{
    return TrainVehicle{
        totalWeightTonnes(), wagon.lengthOverBuffers, wagon.axles,   wagon.controlValves,
        rawBrakedWeightTonnes(), isBrakeCutOff,       brakePosition, wagon.number.toString(),
    };
}

QString TrainPosition::toString() const
{
    return QStringLiteral("TrainPosition(%1, load: %2)").arg(wagon.number.toString()).arg(loadTonnes);
}

size_t qHash(const TrainPosition& position, size_t seed) noexcept
{
    return detail::HashBuilder(seed)
        .add(position.wagon)
        .add(position.loadTonnes)
        .add(position.isBrakeCutOff)
        .add(position.brakePosition)
        .add(position.departureCode)
        .add(position.destinationCode)
        .add(position.otherRid)
        .add(position.damageCodes)
        .add(position.unNumber)
        .result();
}

bool Locomotive::isEmpty() const
{
    return !number && !tare && !brakedG && !brakedP && !axles && !lengthOverBuffers && !minimumBrakePercentage
        && !brakeBlock && !handbrakeForce;
}

std::optional<QString> Locomotive::series() const
{
    if (!number) return std::nullopt;
    return number->tractiveUnitClass();
}

VehicleBrakePosition Locomotive::positionAt(TimetableBrakePosition train, double trainWeight) const
{
    return train == TimetableBrakePosition::g || trainWeight > 800 ? VehicleBrakePosition::g
                                                                   : VehicleBrakePosition::p;
}

std::optional<int> Locomotive::brakeSheetBrakedWeight(TimetableBrakePosition train, double trainLength,
                                                      double trainWeight) const
{
    const double g = brakedG.value_or(0);
    const double p = brakedP.value_or(0);
    if (!(g > 0) && !(p > 0)) return std::nullopt;
    const double weight =
        std::floor(BrakeDeduction::locomotiveBrakedWeight(train, g, p, trainLength, trainWeight));
    // Figures beyond any real locomotive are refused rather than overflow.
    if (!(weight > 0) || !(weight < 1e9)) return std::nullopt;
    return int(weight);
}

QString Locomotive::toString() const
{
    return QStringLiteral("Locomotive(%1)").arg(number ? number->toString() : QStringLiteral("-"));
}

size_t qHash(const Locomotive& locomotive, size_t seed) noexcept
{
    return detail::HashBuilder(seed)
        .add(locomotive.number)
        .add(locomotive.tare)
        .add(locomotive.brakedG)
        .add(locomotive.brakedP)
        .add(locomotive.axles)
        .add(locomotive.lengthOverBuffers)
        .add(locomotive.minimumBrakePercentage)
        .add(locomotive.brakeBlock)
        .add(locomotive.handbrakeForce)
        .result();
}

QString LocomotiveRecord::toString() const
{
    return QStringLiteral("LocomotiveRecord(%1, BR %2)").arg(locomotiveNumber, series);
}

bool TrainListHeader::isEmpty() const
{
    return !trainNumber && !date && !departure && !destination && !departureCode && !destinationCode
        && !trainManager && !preparedBy && !remarks && !dangerousGoods && !requiredBrakePercentage;
}

QString TrainListHeader::toString() const
{
    return QStringLiteral("TrainListHeader(%1, %2 - %3)")
        .arg(orDash(trainNumber), orDash(departure), orDash(destination));
}

TrainListHeader TrainListHeader::copyWith(const TrainListHeaderChanges& changes) const
{
    TrainListHeader copy = *this;
    copy.trainNumber = changes.trainNumber.applyTo(trainNumber);
    copy.date = changes.date.applyTo(date);
    copy.departure = changes.departure.applyTo(departure);
    copy.destination = changes.destination.applyTo(destination);
    copy.trainManager = changes.trainManager.applyTo(trainManager);
    copy.remarks = changes.remarks.applyTo(remarks);
    copy.requiredBrakePercentage = changes.requiredBrakePercentage.applyTo(requiredBrakePercentage);
    return copy;
}

size_t qHash(const TrainListHeader& header, size_t seed) noexcept
{
    return detail::HashBuilder(seed)
        .add(header.trainNumber)
        .add(header.date)
        .add(header.departure)
        .add(header.destination)
        .add(header.departureCode)
        .add(header.destinationCode)
        .add(header.trainManager)
        .add(header.preparedBy)
        .add(header.remarks)
        .add(header.dangerousGoods)
        .add(header.requiredBrakePercentage)
        .result();
}

QString name(TrainListKind kind)
{
    switch (kind) {
    case TrainListKind::light:
        return QStringLiteral("light");
    case TrainListKind::merged:
        return QStringLiteral("merged");
    case TrainListKind::pro:
        break;
    }
    return QStringLiteral("pro");
}

TrainListKind trainListKindFromName(QStringView storedName)
{
    if (storedName == QLatin1String("light")) return TrainListKind::light;
    if (storedName == QLatin1String("merged")) return TrainListKind::merged;
    return TrainListKind::pro;
}

QString TrainList::toString() const
{
    return QStringLiteral("TrainList(%1, %2, vehicles: %3)").arg(id, orDash(header.trainNumber)).arg(length());
}

size_t qHash(const TrainList& list, size_t seed) noexcept
{
    return detail::HashBuilder(seed)
        .add(list.id)
        .add(list.header)
        .add(list.positions)
        .add(list.brakePosition)
        .add(list.kind)
        .add(list.createdAt)
        .add(list.locomotive)
        .result();
}

} // namespace veyl::rail
