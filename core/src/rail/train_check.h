#pragma once

#include "rail/brake_rules.h"
#include "rail/train.h"
#include "rail/train_calculator.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace veyl::rail {

enum class TrainFindingSeverity {
    violation,  // a rule is broken
    warning,    // the figures leave the range of the rules' tables
    note,       // an instruction to the staff, not a fault
};

// The findings of the train check. Each kind carries `vehicles`: the 0-based
// indices of the vehicles concerned, ascending (empty for findings about the
// whole train). Weights in tonnes, lengths in metres.

struct LocomotiveInGRequired {
    static constexpr TrainFindingSeverity severity = TrainFindingSeverity::note;
    std::vector<int> vehicles;
    bool operator==(const LocomotiveInGRequired&) const = default;
};

struct AllVehiclesInGRequired {
    static constexpr TrainFindingSeverity severity = TrainFindingSeverity::violation;
    std::vector<int> vehicles;  // those with two or more control valves
    bool operator==(const AllVehiclesInGRequired&) const = default;
};

struct LeadingVehiclesInGRequired {
    static constexpr TrainFindingSeverity severity = TrainFindingSeverity::note;
    std::vector<int> vehicles;
    int wagons = 0;
    int brakes = 0;
    bool operator==(const LeadingVehiclesInGRequired&) const = default;
};

struct MinimumVehicleWeightNotMet {
    static constexpr TrainFindingSeverity severity = TrainFindingSeverity::violation;
    std::vector<int> vehicles;
    double minimumTonnes = 0;         // 32 or 40
    double trainWeightThreshold = 0;  // 1600 or 2500
    bool operator==(const MinimumVehicleWeightNotMet&) const = default;
};

struct TooManyAxlesInPWithinGTrain {
    static constexpr TrainFindingSeverity severity = TrainFindingSeverity::violation;
    std::vector<int> vehicles;  // those in position P
    int axles = 0;              // their axle sum
    int limit = 0;              // 12, or 0 above 700 m
    bool operator==(const TooManyAxlesInPWithinGTrain&) const = default;
};

struct BrakedAxleShareTooLow {
    static constexpr TrainFindingSeverity severity = TrainFindingSeverity::violation;
    std::vector<int> vehicles;  // the unbraked ones
    int brakedAxles = 0;
    int totalAxles = 0;
    bool operator==(const BrakedAxleShareTooLow&) const = default;
};

struct EndVehicleWithoutBrake {
    static constexpr TrainFindingSeverity severity = TrainFindingSeverity::violation;
    std::vector<int> vehicles;  // the first and/or the last vehicle
    bool operator==(const EndVehicleWithoutBrake&) const = default;
};

struct BrakedWeightPercentageTooLow {
    static constexpr TrainFindingSeverity severity = TrainFindingSeverity::violation;
    std::vector<int> vehicles;
    double actual = 0;    // percent
    double required = 0;  // percent
    bool operator==(const BrakedWeightPercentageTooLow&) const = default;
};

struct BrakesCutOff {
    static constexpr TrainFindingSeverity severity = TrainFindingSeverity::note;
    std::vector<int> vehicles;
    bool operator==(const BrakesCutOff&) const = default;
};

struct BeyondTable {
    static constexpr TrainFindingSeverity severity = TrainFindingSeverity::warning;
    std::vector<int> vehicles;
    double length = 0;
    double weight = 0;
    bool lengthBeyond = false;
    bool weightBeyond = false;
    bool operator==(const BeyondTable&) const = default;
};

struct AxleCountMissing {
    static constexpr TrainFindingSeverity severity = TrainFindingSeverity::note;
    std::vector<int> vehicles;
    bool operator==(const AxleCountMissing&) const = default;
};

using TrainFinding =
    std::variant<LocomotiveInGRequired, AllVehiclesInGRequired, LeadingVehiclesInGRequired,
                 MinimumVehicleWeightNotMet, TooManyAxlesInPWithinGTrain, BrakedAxleShareTooLow,
                 EndVehicleWithoutBrake, BrakedWeightPercentageTooLow, BrakesCutOff, BeyondTable, AxleCountMissing>;

TrainFindingSeverity severityOf(const TrainFinding& finding);
const std::vector<int>& vehiclesOf(const TrainFinding& finding);
// The kind's name and its figures, for logs.
QString toString(const TrainFinding& finding);

// The operating rules for long and heavy freight trains, applied to the
// calculation of a train's wagons before departure. Every limit is strict:
// exactly 800, 1200, 1600, 2500 or 4000 t, 700 or 815 m and a braked axle
// share of exactly 90 % trigger nothing.
class TrainCheck {
public:
    TrainCheck() = delete;

    // `calculation` is the calculator's result for the same `vehicles` (in
    // train order); `requiredPercentage` the timetable's minimum brake
    // percentage, if any. The findings come in a fixed order: locomotive,
    // positions in G, minimum vehicle weight, P vehicles in a G train, braked
    // axle share, end vehicles, brake percentage, cut-off brakes, table
    // range, axle counts.
    static std::vector<TrainFinding> run(const TrainCalculation& calculation,
                                         std::optional<double> requiredPercentage,
                                         TimetableBrakePosition brakePosition,
                                         const std::vector<TrainVehicle>& vehicles);
};

} // namespace veyl::rail
