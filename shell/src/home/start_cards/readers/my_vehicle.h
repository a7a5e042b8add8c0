#pragma once

#include "fleet/my_vehicle_repository.h"

#include "document/veyl_record.h"

#include <QList>
#include <QString>

namespace veyl::start_cards::readers {

// A company car as far as the start page shows it.
struct CompanyCar {
    QString id;
    // Trimmed; empty when missing.
    QString make;
    QString model;
    QString licensePlate;
    // Kilometres; 0 when missing or unreadable.
    double currentMileage = 0;

    // Reads the stored map of a "vehicles" document; lenient, never fails.
    static CompanyCar fromMap(const QString& id, const VeylMap& data);

    bool operator==(const CompanyCar&) const = default;
};

// The card reads the driver's cars through the fleet's own repository.
using MyVehicleReader = fleet::MyVehicleReader;
using MyVehicleRepository = fleet::MyVehicleRepository;

} // namespace veyl::start_cards::readers
