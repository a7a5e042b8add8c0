#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace veyl::docs {

// The brake position of the whole train on the international sheet (field 15).
enum class TsiTrainBrakePosition { g, p, gPlusP, llPlusP, r };
// The unit of every parking brake force of the sheet.
enum class TsiParkingBrakeUnit { tonnes, kilonewton };

QString label(TsiTrainBrakePosition position); // "G", "P", "G+P", "LL+P", "R"
QString label(TsiParkingBrakeUnit unit);       // "t", "kN"

// Braked weight of one vehicle for one brake position.
struct TsiBrakedWeight {
    std::optional<double> tonnes;
    bool cutOff = false;

    // "-" when cut off; empty without tonnes; else whole tonnes (halves away from zero).
    QString label() const;
    static TsiBrakedWeight cutOffWeight() { return {std::nullopt, true}; }
    static TsiBrakedWeight empty() { return {}; }
};

// One wagon or non-working traction unit (fields 45 to 59), every value as printed.
struct TsiVehicleRow {
    QString position;
    QString vehicleNumber;
    QString axleCount;
    QString lengthOverBuffers;
    QString loadWeightKg;
    QString totalWeightKg;
    QString brakeBlockType;
    TsiBrakedWeight brakeWeightP;
    TsiBrakedWeight brakeWeightG;
    QString parkingBrakeForce;
    QString hazardNumber;
    QString unNumber;
    QString dangerLabel;
    bool exceptionalConsignment = false;
    QString destinationStation;
    QString maximumSpeed;
    QString requiredLineCategory;
    QString remarks;
};

// One working traction unit (fields 28 to 37).
struct TsiLocomotiveRow {
    QString position, number, series, axleCount, lengthOverBuffers, totalWeightKg, brakeBlockType, brakePosition,
        brakeWeightT, parkingBrakeForce, remarks;
};

// One column of fields 19 to 23.
struct TsiParameterColumn {
    QString vehicleCount, lengthMetres, parkingBrakeForce, brakedWeightAfterDeductions, totalWeightTonnes;
};

// One section of the route (fields 16 to 27).
struct TsiSection {
    QString validFromStation, validToStation, firstWagonNumber, lastWagonNumber;
    TsiParameterColumn workingTractionUnits, wagonsAndNonWorking, train;
    QString availableBrakePercentage, requiredBrakePercentage, missingBrakePercentage, castIronShare;
};

// The total row of the wagon list.
struct TsiVehicleTotals {
    QString axleCount, lengthMetres, loadWeightKg, totalWeightKg, brakeWeightP, brakeWeightG, parkingBrakeForce;
};

struct TsiSignatureBlock {
    QString creationDate, creationTime, createdBy, verificationDate, verificationTime, verifiedBy, note;
};

// Everything the international brake sheet prints, already formatted.
struct TsiBrakeSheetData {
    QString issuingRailwayUndertaking;
    QString trainNumber;
    QString departureDate;
    QString validFromStation;
    QString validToStation;
    QStringList countryCodes;
    QStringList trainCategories;
    QStringList maximumSpeeds;
    QString etcsTrainCategory;
    QString etcsMaximumSpeed;
    QString remarksDuringRun;
    QString trainSpecifics;
    bool hasDangerousGoods = false;
    bool hasExceptionalConsignment = false;
    bool hasAdditionalDocuments = false;
    bool hasWasteTransports = false;
    QString requiredLineCategory;
    TsiTrainBrakePosition brakePosition = TsiTrainBrakePosition::p;
    TsiParkingBrakeUnit parkingBrakeUnit = TsiParkingBrakeUnit::kilonewton;
    std::vector<TsiSection> sections;
    std::vector<TsiLocomotiveRow> locomotives;
    std::vector<TsiVehicleRow> vehicles;
    TsiVehicleTotals totals;
    TsiSignatureBlock brakeSheetSignature;
    TsiSignatureBlock wagonListSignature;
};

// Every printed word of the sheet in one language, from the message catalogue.
struct TsiBrakeSheetTexts {
    QString brakeSheetTitle, wagonListTitle, wagonListSubtitle;
    std::function<QString(int, int)> page;
    std::function<QString(int, int)> sheetOf;
    QString etcs, trainParameters, total, continuedOnNextPage, columnWorkingTractionUnits, columnWagonsAndNonWorking,
        columnTrain, workingTractionUnitsTitle, issuingRailwayUndertaking, trainNumber, departureDate,
        validFromStation, validToStation, countryCode, trainCategory, maximumSpeed, remarksDuringRun,
        trainSpecifics, dangerousGoodsInTrain, exceptionalConsignmentInTrain, additionalDocuments, wasteTransports,
        requiredLineCategory, brakePosition, firstWagonNumber, lastWagonNumber, vehicleCount, lengthMetres,
        parkingBrakeForceTotal, brakedWeightAfterDeductions, totalWeightTonnes, availableBrakePercentage,
        requiredBrakePercentage, missingBrakePercentage, castIronShare, position, locomotiveNumber, series, axleCount,
        lengthOverBuffers, totalWeightKilograms, brakeBlockKind, brakedWeightTonnes, parkingBrakeForceLocomotive,
        remarks, vehicleNumber, loadWeightKilograms, parkingBrakeForceVehicle, rid, hazardNumber, unNumber,
        dangerLabel, exceptionalConsignment, destinationStation, creationDate, creationTime, createdBy,
        verificationDate, verificationTime, verifiedBy, note;
};

} // namespace veyl::docs
