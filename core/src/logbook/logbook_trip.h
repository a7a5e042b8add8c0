#pragma once

#include "logbook/trip_kinds.h"

#include "time/date_time.h"

#include <QString>

#include <optional>

namespace veyl::logbook {

// One trip of a company car's tax logbook. A plain value: a changed trip is a
// changed copy, and every optional field can be set to absent explicitly.
// Corrections never change a trip in place; they link a new trip to the old
// one (`supersedesId` / `supersededById`).
struct LogbookTrip {
    QString id;
    DateTime start;
    std::optional<DateTime> end;
    // Odometer readings in whole kilometres.
    qint64 startKm = 0;
    std::optional<qint64> endKm;
    TripKind kind = TripKind::business;
    // The kind as stored, kept when it is not recognised.
    std::optional<QString> rawKind;
    QString startPlace;
    QString destination;
    // Plate of the vehicle at the time of the trip.
    QString licensePlate;
    std::optional<QString> vehicleId;
    std::optional<QString> tenantId;
    QString tripPurpose;
    QString businessPartner;
    QString route;
    QString note;
    std::optional<double> ratePerKmEur;
    double costEur = 0;
    TripStatus status = TripStatus::done;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    // An explicit lock deadline; without one it follows from the dates.
    std::optional<DateTime> lockDeadline;
    std::optional<DateTime> lockedAt;
    std::optional<DateTime> voidedAt;
    QString voidReason;
    std::optional<QString> supersedesId;
    std::optional<QString> supersededById;
    QString correctionReason;
    bool hadReceipt = false;

    // Finished, not voided and not replaced by a correction: only such trips
    // count in chains, totals and checks.
    bool isActive() const;
    // Finished with an end reading that is not above the start reading.
    bool hasImplausibleKm() const;
    // Private details are not kept: every kind but business loses places,
    // purpose, partner, route, cost and rate.
    LogbookTrip normalizedForKind() const;

    QString toString() const;
    bool operator==(const LogbookTrip&) const = default;
};

// A vehicle of the logbook.
struct LogbookVehicle {
    QString id;
    QString make;
    QString model;
    QString licensePlate;
    QString fuelType;
    // The user's current vehicle.
    bool isSelected = false;
    // Odometer when the vehicle entered the logbook, whole kilometres.
    qint64 startKm = 0;
    VehicleUsage usage = VehicleUsage::privateCar;
    std::optional<double> ratePerKmEur;
    std::optional<DateTime> archivedAt;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    // Link to the fleet's vehicle record.
    std::optional<QString> fleetVehicleId;

    // "Make Model (PLATE)", leaving out empty parts.
    QString label() const;
    // Upper case without white space and hyphens, so that plates compare
    // however they were typed: "b-xy 123" → "BXY123".
    static QString normalizePlate(const QString& plate);

    // The editable fields; an outer absent keeps the value, an inner absent
    // clears it.
    struct Changes {
        std::optional<QString> make;
        std::optional<QString> model;
        std::optional<QString> licensePlate;
        std::optional<QString> fuelType;
        std::optional<bool> isSelected;
        std::optional<qint64> startKm;
        std::optional<VehicleUsage> usage;
        std::optional<std::optional<double>> ratePerKmEur;
        std::optional<std::optional<DateTime>> archivedAt;
        std::optional<std::optional<DateTime>> createdAt;
        std::optional<std::optional<DateTime>> updatedAt;
    };
    // Id and fleet link never change.
    LogbookVehicle copyWith(const Changes& changes) const;

    QString toString() const;
    bool operator==(const LogbookVehicle&) const = default;
};

} // namespace veyl::logbook
