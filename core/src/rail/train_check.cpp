#include "rail/train_check.h"

#include <QStringList>

namespace veyl::rail {

namespace {

bool isUnbraked(const TrainVehicle& vehicle)
{
    // A vehicle whose braked weight is unknown is reported as missing data by
    // the calculation, not as unbraked.
    return vehicle.isBrakeCutOff || (vehicle.brakedWeightTonnes && !(*vehicle.brakedWeightTonnes > 0));
}

int axlesOf(const TrainVehicle& vehicle) { return vehicle.axles.value_or(0); }

QString indexList(const std::vector<int>& vehicles)
{
    QStringList parts;
    for (int i : vehicles) parts << QString::number(i);
    return QLatin1Char('[') + parts.join(QLatin1String(", ")) + QLatin1Char(']');
}

} // namespace

TrainFindingSeverity severityOf(const TrainFinding& finding)
{
    return std::visit([](const auto& f) { return std::decay_t<decltype(f)>::severity; }, finding);
}

const std::vector<int>& vehiclesOf(const TrainFinding& finding)
{
    return std::visit([](const auto& f) -> const std::vector<int>& { return f.vehicles; }, finding);
}

QString toString(const TrainFinding& finding)
{
    struct Printer {
        QString operator()(const LocomotiveInGRequired&) const { return QStringLiteral("LocomotiveInGRequired()"); }
        QString operator()(const AllVehiclesInGRequired& f) const
        {
            return QStringLiteral("AllVehiclesInGRequired(%1)").arg(indexList(f.vehicles));
        }
        QString operator()(const LeadingVehiclesInGRequired& f) const
        {
            return QStringLiteral("LeadingVehiclesInGRequired(wagons: %1, brakes: %2)").arg(f.wagons).arg(f.brakes);
        }
        QString operator()(const MinimumVehicleWeightNotMet& f) const
        {
            return QStringLiteral("MinimumVehicleWeightNotMet(%1, minimum: %2, threshold: %3)")
                .arg(indexList(f.vehicles))
                .arg(f.minimumTonnes)
                .arg(f.trainWeightThreshold);
        }
        QString operator()(const TooManyAxlesInPWithinGTrain& f) const
        {
            return QStringLiteral("TooManyAxlesInPWithinGTrain(%1, axles: %2, limit: %3)")
                .arg(indexList(f.vehicles))
                .arg(f.axles)
                .arg(f.limit);
        }
        QString operator()(const BrakedAxleShareTooLow& f) const
        {
            return QStringLiteral("BrakedAxleShareTooLow(%1, braked: %2, total: %3)")
                .arg(indexList(f.vehicles))
                .arg(f.brakedAxles)
                .arg(f.totalAxles);
        }
        QString operator()(const EndVehicleWithoutBrake& f) const
        {
            return QStringLiteral("EndVehicleWithoutBrake(%1)").arg(indexList(f.vehicles));
        }
        QString operator()(const BrakedWeightPercentageTooLow& f) const
        {
            return QStringLiteral("BrakedWeightPercentageTooLow(actual: %1, required: %2)").arg(f.actual).arg(f.required);
        }
        QString operator()(const BrakesCutOff& f) const
        {
            return QStringLiteral("BrakesCutOff(%1)").arg(indexList(f.vehicles));
        }
        QString operator()(const BeyondTable& f) const
        {
            return QStringLiteral("BeyondTable(length: %1, weight: %2)").arg(f.length).arg(f.weight);
        }
        QString operator()(const AxleCountMissing& f) const
        {
            return QStringLiteral("AxleCountMissing(%1)").arg(indexList(f.vehicles));
        }
    };
    return std::visit(Printer{}, finding);
}

std::vector<TrainFinding> TrainCheck::run(const TrainCalculation& calculation,
                                          std::optional<double> requiredPercentage,
                                          TimetableBrakePosition brakePosition,
                                          const std::vector<TrainVehicle>& vehicles)
{
    std::vector<TrainFinding> findings;
    if (vehicles.empty()) return findings;

    const double weight = calculation.totalWeight;
    const double length = calculation.totalLength;
    const bool inP = brakePosition == TimetableBrakePosition::p;
    const int count = int(vehicles.size());

    std::vector<int> brakes;
    brakes.reserve(vehicles.size());
    for (const TrainVehicle& vehicle : vehicles) {
        const int valves = vehicle.controlValves.value_or(1);
        brakes.push_back(valves < 1 ? 1 : valves);
    }

    // 1. Locomotive position.
    if (!inP || weight > 800) findings.push_back(LocomotiveInGRequired{});

    // 2. Vehicles that must run in G.
    if (BrakeDeduction::allWagonsMustRunInG(brakes, brakePosition, weight)) {
        AllVehiclesInGRequired finding;
        for (int i = 0; i < count; ++i) {
            if (vehicles[size_t(i)].controlValves && *vehicles[size_t(i)].controlValves > 1) {
                finding.vehicles.push_back(i);
            }
        }
        findings.push_back(finding);
    } else if (inP && weight > 1200) {
        const LeadingBrakesInG leading = BrakeDeduction::leadingBrakesInG(brakes);
        findings.push_back(LeadingVehiclesInGRequired{{}, leading.wagons, leading.brakes});
    }

    // 3. Minimum weight of each vehicle in heavy trains.
    if (weight > 1600) {
        const bool veryHeavy = weight > 2500;
        MinimumVehicleWeightNotMet finding{{}, veryHeavy ? 40.0 : 32.0, veryHeavy ? 2500.0 : 1600.0};
        for (int i = 0; i < count; ++i) {
            const auto& total = vehicles[size_t(i)].totalWeightTonnes;
            if (total && *total > 0 && *total < finding.minimumTonnes) finding.vehicles.push_back(i);
        }
        if (!finding.vehicles.empty()) findings.push_back(finding);
    }

    // 4. Vehicles in P within a G train.
    if (!inP) {
        TooManyAxlesInPWithinGTrain finding{{}, 0, length > 700 ? 0 : 12};
        for (int i = 0; i < count && size_t(i) < calculation.positions.size(); ++i) {
            if (calculation.positions[size_t(i)] == VehicleBrakePosition::p) {
                finding.vehicles.push_back(i);
                finding.axles += axlesOf(vehicles[size_t(i)]);
            }
        }
        if (finding.axles > finding.limit) findings.push_back(finding);
    }

    // 5. Share of braked axles.
    int totalAxles = 0;
    for (const TrainVehicle& vehicle : vehicles) totalAxles += axlesOf(vehicle);
    if (totalAxles > 0) {
        BrakedAxleShareTooLow finding;
        int unbrakedAxles = 0;
        for (int i = 0; i < count; ++i) {
            if (isUnbraked(vehicles[size_t(i)])) {
                finding.vehicles.push_back(i);
                unbrakedAxles += axlesOf(vehicles[size_t(i)]);
            }
        }
        finding.brakedAxles = totalAxles - unbrakedAxles;
        finding.totalAxles = totalAxles;
        // braked ÷ total × 100 < 90, in whole numbers so that exactly 90 % passes.
        if (qint64(finding.brakedAxles) * 10 < qint64(totalAxles) * 9) findings.push_back(finding);
    }

    // 6. The end vehicles must brake.
    {
        EndVehicleWithoutBrake finding;
        if (isUnbraked(vehicles.front())) finding.vehicles.push_back(0);
        if (count > 1 && isUnbraked(vehicles.back())) finding.vehicles.push_back(count - 1);
        if (!finding.vehicles.empty()) findings.push_back(finding);
    }

    // 7. Brake percentage against the timetable's minimum.
    if (requiredPercentage && weight > 0) {
        const double actual = calculation.brakedWeight / weight * 100;
        if (actual < *requiredPercentage) {
            findings.push_back(BrakedWeightPercentageTooLow{{}, actual, *requiredPercentage});
        }
    }

    // 8. Cut-off brakes.
    {
        BrakesCutOff finding;
        for (int i = 0; i < count; ++i) {
            if (vehicles[size_t(i)].isBrakeCutOff) finding.vehicles.push_back(i);
        }
        if (!finding.vehicles.empty()) findings.push_back(finding);
    }

    // 9. Beyond the rules' tables.
    if (length > 815 || weight > 4000) {
        findings.push_back(BeyondTable{{}, length, weight, length > 815, weight > 4000});
    }

    // 10. Unknown axle counts.
    {
        AxleCountMissing finding;
        for (int i = 0; i < count; ++i) {
            const auto& axles = vehicles[size_t(i)].axles;
            if (!axles || *axles < 1) finding.vehicles.push_back(i);
        }
        if (!finding.vehicles.empty()) findings.push_back(finding);
    }

    return findings;
}

} // namespace veyl::rail
