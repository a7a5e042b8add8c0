#pragma once

#include "rail/wagon.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <variant>
#include <vector>

namespace veyl::rail {

// The brake position of the train as a whole; stored by its letter.
enum class TimetableBrakePosition { p, g };
// The brake position of one vehicle; stored by its letter.
enum class VehicleBrakePosition { p, g };

// "P" or "G".
QString code(TimetableBrakePosition position);
QString code(VehicleBrakePosition position);
// The position whose code equals the stored text exactly, else absent.
std::optional<TimetableBrakePosition> timetableBrakePositionFromCode(QStringView code);
// Typed or stored vehicle position: trimmed and upper-cased, "G…" gives g,
// "P…" gives p, anything else (an absent text included) absent.
std::optional<VehicleBrakePosition> tryParseVehicleBrakePosition(QStringView text);
std::optional<VehicleBrakePosition> tryParseVehicleBrakePosition(const QString& text);
std::optional<VehicleBrakePosition> tryParseVehicleBrakePosition(const std::optional<QString>& text);

enum class BrakeBlockKind { compositeK, compositeLl, greyCastIron, disc, other };

class BrakeBlock {
public:
    BrakeBlock() = delete;

    // Trimmed and upper-cased: "" absent, "K" compositeK, "LL" compositeLl,
    // "L" or "F" greyCastIron, "D" disc, anything else other.
    static std::optional<BrakeBlockKind> parse(QStringView text);
};

// What a two-stage wagon brakes with when it has no changeover weight above zero.
enum class MissingChangeoverRule { alwaysEmpty };

// Braked weight follows the mass up to the highest braked weight (t).
struct AutomaticLoadBraking {
    double highestBrakedWeight = 0;
    bool operator==(const AutomaticLoadBraking&) const = default;
};

// An empty and a loaded stage; the loaded one from the changeover mass on (t).
struct TwoStageLoadBraking {
    double brakedWeightEmpty = 0;
    double brakedWeightLoaded = 0;
    double changeoverWeight = 0;
    MissingChangeoverRule missingChangeover = MissingChangeoverRule::alwaysEmpty;
    bool operator==(const TwoStageLoadBraking&) const = default;
};

// Empty, loaded and full stages with two changeover masses (t).
struct ThreeStageLoadBraking {
    double changeoverWeight1 = 0;
    double changeoverWeight2 = 0;
    double brakedWeightEmpty = 0;
    double brakedWeightLoaded = 0;
    double brakedWeightFull = 0;
    bool operator==(const ThreeStageLoadBraking&) const = default;
};

// How a wagon's braked weight depends on its mass.
using LoadBraking = std::variant<AutomaticLoadBraking, TwoStageLoadBraking, ThreeStageLoadBraking>;

// The load braking that the brake data describe, when every figure it needs
// is there. A wagon with automatic load braking needs a highest braked
// weight above zero: a stored 0 computes nothing (the wagon is reported as
// lacking its braked weight rather than counted as fully braked).
std::optional<LoadBraking> loadBraking(const WagonBrakeData& data);
bool hasComputableBraking(const WagonBrakeData& data);

// The load braking of a wagon carrying `loadTonnes`: its brake data's if
// present; otherwise, for an unloaded wagon with automatic load braking
// whose highest braked weight is simply not recorded, its tare (above zero)
// as the highest braked weight. Otherwise absent.
std::optional<LoadBraking> loadBrakingAt(const Wagon& wagon, double loadTonnes);

class BrakedWeight {
public:
    BrakedWeight() = delete;

    // The braked weight (t) at a mass (tare plus load, t):
    // automatic: the smaller of mass and highest braked weight;
    // two-stage: loaded from the changeover mass on (when that is above
    // zero), else empty; three-stage: empty below changeover 1, full from
    // changeover 2 on, loaded between.
    // Absent for an automatic braking whose highest braked weight is not
    // above zero: no braked weight can be computed from it.
    static std::optional<double> of(const LoadBraking& braking, double mass);
};

// The vehicles from the front that must run in G, and their brakes.
struct LeadingBrakesInG {
    int wagons = 0;
    int brakes = 0;

    // "LeadingBrakesInG(wagons: n, brakes: m)", for logs.
    QString toString() const;
    bool operator==(const LeadingBrakesInG&) const = default;
};

// Brake positions and the deductions that long and heavy trains suffer.
// Train weights in tonnes, lengths in metres; every threshold is strict.
// A vehicle's brakes are its control valves, a count below 1 taken as 1.
class BrakeDeduction {
public:
    BrakeDeduction() = delete;

    // Factor on a vehicle's braked weight by train position, vehicle position
    // and train length (break points 500, 600 and 700 m, inclusive below).
    static double factor(TimetableBrakePosition train, VehicleBrakePosition vehicle, double trainLength);

    // A P train above 1600 t in which some vehicle has two or more brakes.
    static bool allWagonsMustRunInG(const std::vector<int>& brakes, TimetableBrakePosition train,
                                    double trainWeight);

    // Vehicles from the front until their brakes add up to at least 5 (or
    // the vehicles end).
    static LeadingBrakesInG leadingBrakesInG(const std::vector<int>& brakes);

    // The position of every vehicle (one per entry of `brakes`): an explicit
    // position is kept; otherwise G in a G train, G for the vehicles that the
    // rules send to G (all above 1600 t, the leading ones above 1200 t, in a
    // P train), else P. `explicitPositions` may be shorter than the train.
    static std::vector<VehicleBrakePosition> positionPerWagon(
        const std::vector<int>& brakes,
        const std::vector<std::optional<VehicleBrakePosition>>& explicitPositions,
        TimetableBrakePosition train, double trainWeight);

    // The locomotive runs in G in a G train or above 800 t, else in P; its
    // braked weight of that position times the deduction factor.
    static double locomotiveBrakedWeight(TimetableBrakePosition train, double brakedWeightG,
                                         double brakedWeightP, double trainLength, double trainWeight);
};

} // namespace veyl::rail
