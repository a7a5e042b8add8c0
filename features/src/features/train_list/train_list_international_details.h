#pragma once

#include "sheet/tsi/tsi_brake_sheet_data.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::train_list {

// The basis of the braked weights on the international sheet.
enum class TsiBrakedWeightBasis { afterDeductions };

// "TsiTrainBrakePosition.gPlusP", "TsiParkingBrakeUnit.tonnes", "TsiBrakedWeightBasis.afterDeductions".
QString textOf(docs::TsiTrainBrakePosition value);
QString textOf(docs::TsiParkingBrakeUnit value);
QString textOf(TsiBrakedWeightBasis value);

// The entries of the international brake sheet that no train list holds,
// with the sheet's field numbers. Texts as typed (trimmed).
struct TrainListInternationalDetails {
    QString issuingRu;                // 1
    QString validFrom;                // 4a/16a
    QString validTo;                  // 4b/16b
    QStringList countryCodes;         // 5, route order, capitals
    QStringList trainCategories;      // 6, one per country
    QStringList vmaxPerCountry;       // 7, one per country
    QString etcsTrainCategory;        // 6 of the ETCS column
    QString etcsVmax;                 // 7 of the ETCS column
    QString remarksDuringRun;         // 8
    QString trainSpecifics;           // 9
    bool hasExceptionalConsignment = false; // 11
    bool hasAdditionalDocuments = false;    // 12
    bool hasWasteTransports = false;        // 13
    QString requiredBrakePercentage;  // 25, as typed
    QString requiredLineCategory;     // 14; empty: the computed one
    docs::TsiTrainBrakePosition brakePosition = docs::TsiTrainBrakePosition::p; // 15
    docs::TsiParkingBrakeUnit parkingBrakeUnit = docs::TsiParkingBrakeUnit::kilonewton; // 21, 36a, 53
    QString createdBy;                // 40
    QString verifiedBy;               // 43
    QString verificationDate;         // 41, as typed
    QString verificationTime;         // 42, as typed
    QString note;                     // 44
    // 10; none: derived from the positions.
    std::optional<bool> hasDangerousGoods;
    TsiBrakedWeightBasis brakedWeightBasis = TsiBrakedWeightBasis::afterDeductions;
    // Line category per vehicle; none: computed per vehicle.
    std::optional<QStringList> lineCategoryPerVehicle;

    bool operator==(const TrainListInternationalDetails&) const = default;
};

} // namespace veyl::train_list
