#pragma once

#include "async/veyl_stream.h"
#include "document/veyl_record.h"

#include <QList>
#include <QString>

namespace veyl {
class VeylStore;
class VeylSessionSource;
} // namespace veyl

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

// The tenant's active vehicles whose current driver is the signed-in user,
// live. The start page's vehicle card reads through this; tests hand it a
// fake.
class MyVehicleReader {
public:
    virtual ~MyVehicleReader() = default;
    virtual VeylStream<QList<VeylRecord>> watchMine() = 0;
};

// The vehicles in the store's "vehicles" collection with "currentDriverId"
// equal to the user and "isActive" true.
class MyVehicleRepository final : public MyVehicleReader {
public:
    MyVehicleRepository(VeylStore* store, const VeylSessionSource* sessions);

    VeylStream<QList<VeylRecord>> watchMine() override;

private:
    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
};

} // namespace veyl::start_cards::readers
