#pragma once

#include "logbook/logbook_trip.h"

namespace veyl::logbook::fixtures {

// A finished business trip of vehicle "v1" with all details filled in.
inline LogbookTrip trip(const char* id, DateTime start, qint64 startKm, std::optional<qint64> endKm,
                        std::optional<DateTime> end = std::nullopt)
{
    LogbookTrip t;
    t.id = QString::fromUtf8(id);
    t.start = start;
    t.end = end;
    t.startKm = startKm;
    t.endKm = endKm;
    t.kind = TripKind::business;
    t.vehicleId = QStringLiteral("v1");
    t.startPlace = QStringLiteral("Köln");
    t.destination = QStringLiteral("Bonn");
    t.tripPurpose = QStringLiteral("Wagenprüfung");
    t.businessPartner = QStringLiteral("RheinCargo");
    t.licensePlate = QStringLiteral("K-AB 123");
    return t;
}

inline LogbookVehicle vehicle(qint64 startKm)
{
    LogbookVehicle v;
    v.id = QStringLiteral("v1");
    v.make = QStringLiteral("VW");
    v.model = QStringLiteral("Caddy");
    v.licensePlate = QStringLiteral("K-AB 123");
    v.startKm = startKm;
    return v;
}

} // namespace veyl::logbook::fixtures
