#pragma once

#include "rail/brake_rules.h"
#include "rail/line_category.h"
#include "rail/train.h"

#include <optional>
#include <vector>

namespace veyl::rail {

// The figures of a train's wagons (the locomotive is not part of them):
// totals, brake positions, braked weights after deduction, the line
// category, and which vehicles lack the data for a complete sheet.
// Tonnes and metres.
struct TrainCalculation {
    double totalWeight = 0;   // sum of the known total weights
    double totalLength = 0;   // sum of the lengths above zero
    double brakedWeight = 0;  // sum of the braked weights after deduction
    std::vector<VehicleBrakePosition> positions;
    std::vector<std::optional<double>> brakedWeights;  // per vehicle, after deduction
    TrainLoadAnalysis loadAnalysis;
    // 0-based indices of the vehicles lacking each figure.
    std::vector<int> missingBrakedWeight;
    std::vector<int> missingWeight;
    std::vector<int> missingLength;

    bool isComplete() const
    {
        return missingBrakedWeight.empty() && missingWeight.empty() && missingLength.empty();
    }
    int length() const { return int(positions.size()); }

    QString toString() const;
    bool operator==(const TrainCalculation&) const = default;
};

class TrainCalculator {
public:
    TrainCalculator() = delete;

    static TrainCalculation ofPositions(const std::vector<TrainPosition>& positions,
                                        TimetableBrakePosition brakePosition);
    static TrainCalculation of(TimetableBrakePosition brakePosition, const std::vector<TrainVehicle>& vehicles);
};

} // namespace veyl::rail
