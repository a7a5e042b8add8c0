#include "rail/train_calculator.h"

namespace veyl::rail {

QString TrainCalculation::toString() const
{
    return QStringLiteral("TrainCalculation(weight: %1, length: %2, braked: %3, vehicles: %4)")
        .arg(totalWeight)
        .arg(totalLength)
        .arg(brakedWeight)
        .arg(length());
}

TrainCalculation TrainCalculator::ofPositions(const std::vector<TrainPosition>& positions,
                                              TimetableBrakePosition brakePosition)
{
    std::vector<TrainVehicle> vehicles;
    vehicles.reserve(positions.size());
    for (const TrainPosition& position : positions) vehicles.push_back(position.vehicle());
    return of(brakePosition, vehicles);
}

TrainCalculation TrainCalculator::of(TimetableBrakePosition brakePosition, const std::vector<TrainVehicle>& vehicles)
{
    TrainCalculation calc;
    std::vector<int> brakes;
    std::vector<std::optional<VehicleBrakePosition>> explicitPositions;
    brakes.reserve(vehicles.size());
    explicitPositions.reserve(vehicles.size());

    for (size_t i = 0; i < vehicles.size(); ++i) {
        const TrainVehicle& vehicle = vehicles[i];
        if (vehicle.totalWeightTonnes) {
            calc.totalWeight += *vehicle.totalWeightTonnes;
        } else {
            calc.missingWeight.push_back(int(i));
        }
        if (vehicle.lengthM && *vehicle.lengthM > 0) {
            calc.totalLength += *vehicle.lengthM;
        } else {
            calc.missingLength.push_back(int(i));
        }
        const int valves = vehicle.controlValves.value_or(1);
        brakes.push_back(valves < 1 ? 1 : valves);
        explicitPositions.push_back(vehicle.position);
    }

    calc.positions =
        BrakeDeduction::positionPerWagon(brakes, explicitPositions, brakePosition, calc.totalWeight);

    calc.brakedWeights.reserve(vehicles.size());
    for (size_t i = 0; i < vehicles.size(); ++i) {
        const auto& raw = vehicles[i].brakedWeightTonnes;
        if (!raw) {
            calc.brakedWeights.push_back(std::nullopt);
            calc.missingBrakedWeight.push_back(int(i));
            continue;
        }
        const double deducted = *raw * BrakeDeduction::factor(brakePosition, calc.positions[i], calc.totalLength);
        calc.brakedWeights.push_back(deducted);
        calc.brakedWeight += deducted;
    }

    std::vector<WagonLoad> loads;
    loads.reserve(vehicles.size());
    for (const TrainVehicle& vehicle : vehicles) {
        loads.push_back({vehicle.totalWeightTonnes.value_or(0), vehicle.axles.value_or(4), vehicle.lengthM,
                         vehicle.label});
    }
    calc.loadAnalysis = LineCategoryCalculator::analyse(loads);
    return calc;
}

} // namespace veyl::rail
