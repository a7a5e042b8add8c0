#pragma once

#include "fleet/vehicle_handover.h"

#include "document/veyl_record.h"
#include "files/veyl_file_ref.h"

#include "async/veyl_stream.h"
#include "time/date_time.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace veyl {
class VeylFileStore;
class VeylSessionSource;
class VeylStore;
class VeylSession;
}

namespace veyl::fleet {

// The tenant's active cars whose current driver is the signed-in user, live.
// The start page's vehicle card reads through this; tests hand it a fake.
class MyVehicleReader {
public:
    virtual ~MyVehicleReader() = default;
    virtual VeylStream<QList<VeylRecord>> watchMine() = 0;
};

// A driver's access to the company car he currently drives. It needs no
// role: the right to read and add records of a car comes only from the car
// naming the signed-in user in "currentDriverId", asked anew on every call,
// so access moves with a handover at once. The records are the fleet's own,
// in the same sub-collections (FleetRepository). The store, session source
// and file store must outlive the repository, and it its tasks and streams.
class MyVehicleRepository final : public MyVehicleReader {
public:
    // files: none in the logbook, which stores no pictures.
    MyVehicleRepository(VeylStore* store, const VeylSessionSource* sessions, VeylFileStore* files = nullptr);

    // The car when the user drives it (the stored driver id trimmed); none
    // for an unusable id, another driver's or another tenant's car.
    [[nodiscard]] QCoro::Task<std::optional<VeylRecord>> mine(QString vehicleId);
    // The active cars whose "currentDriverId" is exactly the user, once.
    [[nodiscard]] QCoro::Task<QList<VeylRecord>> fetchMine();
    // The same, live; one empty list while nobody is signed in.
    VeylStream<QList<VeylRecord>> watchMine() override;

    [[nodiscard]] QCoro::Task<QString> reportDamage(QString vehicleId, VeylMap damage);
    // Into the car's picture area (images only).
    [[nodiscard]] QCoro::Task<VeylStoredFile> uploadDamageImage(QString vehicleId, QByteArray bytes, QString fileName,
                                                                QString contentType);
    // With an entry id the reading is stored once under that id, however
    // often it is reported (ArgumentError "entryId" for an empty id or one
    // with "/"). Forward only: the car's mileage moves only upwards.
    [[nodiscard]] QCoro::Task<QString> addMileage(QString vehicleId, VeylMap entry, double mileage,
                                                  std::optional<QString> entryId = std::nullopt,
                                                  bool onlyForward = false);
    VeylStream<QList<VeylRecord>> watchAppointments(QString vehicleId, DateTime earliest);
    [[nodiscard]] QCoro::Task<bool> confirmAppointment(QString vehicleId, QString appointmentId);
    // The three latest.
    VeylStream<QList<VeylRecord>> watchUvvInspections(QString vehicleId);
    // The handovers addressed to the user, newest first.
    VeylStream<QList<VehicleHandover>> watchMyHandovers(QString vehicleId);
    // Only an open handover addressed to the user; the remark keeps 300
    // characters.
    [[nodiscard]] QCoro::Task<bool> confirmHandover(QString vehicleId, QString handoverId, QString remark);

private:
    VeylSession session() const;

    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
    VeylFileStore* m_files;
};

} // namespace veyl::fleet
