#include "rail/brake_rules.h"

#include <algorithm>

namespace veyl::rail {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

int brakesOf(int controlValves) { return controlValves < 1 ? 1 : controlValves; }

} // namespace

QString code(TimetableBrakePosition position)
{
    return position == TimetableBrakePosition::g ? QStringLiteral("G") : QStringLiteral("P");
}

QString code(VehicleBrakePosition position)
{
    return position == VehicleBrakePosition::g ? QStringLiteral("G") : QStringLiteral("P");
}

std::optional<TimetableBrakePosition> timetableBrakePositionFromCode(QStringView code)
{
    if (code == QLatin1String("P")) return TimetableBrakePosition::p;
    if (code == QLatin1String("G")) return TimetableBrakePosition::g;
    return std::nullopt;
}

std::optional<VehicleBrakePosition> tryParseVehicleBrakePosition(QStringView text)
{
    const QString normalised = text.trimmed().toString().toUpper();
    if (normalised.startsWith(QLatin1Char('G'))) return VehicleBrakePosition::g;
    if (normalised.startsWith(QLatin1Char('P'))) return VehicleBrakePosition::p;
    return std::nullopt;
}

std::optional<VehicleBrakePosition> tryParseVehicleBrakePosition(const QString& text)
{
    return tryParseVehicleBrakePosition(QStringView(text));
}

std::optional<VehicleBrakePosition> tryParseVehicleBrakePosition(const std::optional<QString>& text)
{
    return text ? tryParseVehicleBrakePosition(QStringView(*text)) : std::nullopt;
}

std::optional<BrakeBlockKind> BrakeBlock::parse(QStringView text)
{
    const QString normalised = text.trimmed().toString().toUpper();
    if (normalised.isEmpty()) return std::nullopt;
    if (normalised == QLatin1String("K")) return BrakeBlockKind::compositeK;
    if (normalised == QLatin1String("LL")) return BrakeBlockKind::compositeLl;
    if (normalised == QLatin1String("L") || normalised == QLatin1String("F")) return BrakeBlockKind::greyCastIron;
    if (normalised == QLatin1String("D")) return BrakeBlockKind::disc;
    return BrakeBlockKind::other;
}

std::optional<LoadBraking> loadBraking(const WagonBrakeData& data)
{
    if (data.automaticLoadBraking) {
        if (!data.brakedWeightLoaded || !(*data.brakedWeightLoaded > 0)) return std::nullopt;
        return AutomaticLoadBraking{*data.brakedWeightLoaded};
    }
    if (data.threeStageLoadBraking) {
        if (!data.brakedWeightEmpty || !data.brakedWeightLoaded || !data.brakedWeightFull
            || !data.changeoverWeight1 || !data.changeoverWeight2) {
            return std::nullopt;
        }
        return ThreeStageLoadBraking{*data.changeoverWeight1, *data.changeoverWeight2, *data.brakedWeightEmpty,
                                     *data.brakedWeightLoaded, *data.brakedWeightFull};
    }
    if (!data.brakedWeightEmpty || !data.brakedWeightLoaded || !data.changeoverWeight1) return std::nullopt;
    return TwoStageLoadBraking{*data.brakedWeightEmpty, *data.brakedWeightLoaded, *data.changeoverWeight1,
                               MissingChangeoverRule::alwaysEmpty};
}

bool hasComputableBraking(const WagonBrakeData& data) { return loadBraking(data).has_value(); }

std::optional<LoadBraking> loadBrakingAt(const Wagon& wagon, double loadTonnes)
{
    if (auto braking = loadBraking(wagon.brakeData)) return braking;
    const WagonBrakeData& data = wagon.brakeData;
    // The tare stands in only where the highest braked weight is unknown; a
    // recorded weight that is not above zero is bad data, not a gap to fill.
    if (data.automaticLoadBraking && !data.brakedWeightLoaded && !(loadTonnes > 0) && wagon.tare
        && *wagon.tare > 0) {
        return AutomaticLoadBraking{*wagon.tare};
    }
    return std::nullopt;
}

std::optional<double> BrakedWeight::of(const LoadBraking& braking, double mass)
{
    return std::visit(
        Overloaded{
            [&](const AutomaticLoadBraking& b) -> std::optional<double> {
                if (!(b.highestBrakedWeight > 0)) return std::nullopt;
                return std::min(mass, b.highestBrakedWeight);
            },
            [&](const TwoStageLoadBraking& b) -> std::optional<double> {
                if (b.changeoverWeight > 0 && mass >= b.changeoverWeight) return b.brakedWeightLoaded;
                return b.brakedWeightEmpty;
            },
            [&](const ThreeStageLoadBraking& b) -> std::optional<double> {
                if (mass < b.changeoverWeight1) return b.brakedWeightEmpty;
                if (mass >= b.changeoverWeight2) return b.brakedWeightFull;
                return b.brakedWeightLoaded;
            },
        },
        braking);
}

QString LeadingBrakesInG::toString() const
{
    return QStringLiteral("LeadingBrakesInG(wagons: %1, brakes: %2)").arg(wagons).arg(brakes);
}

double BrakeDeduction::factor(TimetableBrakePosition train, VehicleBrakePosition vehicle, double trainLength)
{
    const bool over700 = trainLength > 700;
    if (train == TimetableBrakePosition::g) {
        if (vehicle == VehicleBrakePosition::g) return over700 ? 0.95 : 1.0;
        return 1.0;
    }
    if (vehicle == VehicleBrakePosition::g) return over700 ? 0.7125 : 0.75;
    if (trainLength <= 500) return 1.0;
    if (trainLength <= 600) return 0.95;
    if (trainLength <= 700) return 0.9;
    return 0.81;
}

bool BrakeDeduction::allWagonsMustRunInG(const std::vector<int>& brakes, TimetableBrakePosition train,
                                         double trainWeight)
{
    return train == TimetableBrakePosition::p && trainWeight > 1600
        && std::any_of(brakes.begin(), brakes.end(), [](int b) { return b >= 2; });
}

LeadingBrakesInG BrakeDeduction::leadingBrakesInG(const std::vector<int>& brakes)
{
    LeadingBrakesInG result;
    for (int b : brakes) {
        if (result.brakes >= 5) break;
        ++result.wagons;
        result.brakes += brakesOf(b);
    }
    return result;
}

std::vector<VehicleBrakePosition> BrakeDeduction::positionPerWagon(
    const std::vector<int>& brakes, const std::vector<std::optional<VehicleBrakePosition>>& explicitPositions,
    TimetableBrakePosition train, double trainWeight)
{
    const size_t count = brakes.size();
    size_t inGByRule = 0;
    if (allWagonsMustRunInG(brakes, train, trainWeight)) {
        inGByRule = count;
    } else if (train == TimetableBrakePosition::p && trainWeight > 1200) {
        inGByRule = size_t(leadingBrakesInG(brakes).wagons);
    }

    std::vector<VehicleBrakePosition> positions;
    positions.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (i < explicitPositions.size() && explicitPositions[i]) {
            positions.push_back(*explicitPositions[i]);
        } else if (train == TimetableBrakePosition::g || i < inGByRule) {
            positions.push_back(VehicleBrakePosition::g);
        } else {
            positions.push_back(VehicleBrakePosition::p);
        }
    }
    return positions;
}

double BrakeDeduction::locomotiveBrakedWeight(TimetableBrakePosition train, double brakedWeightG,
                                              double brakedWeightP, double trainLength, double trainWeight)
{
    const bool inG = train == TimetableBrakePosition::g || trainWeight > 800;
    const VehicleBrakePosition position = inG ? VehicleBrakePosition::g : VehicleBrakePosition::p;
    return (inG ? brakedWeightG : brakedWeightP) * factor(train, position, trainLength);
}

} // namespace veyl::rail
