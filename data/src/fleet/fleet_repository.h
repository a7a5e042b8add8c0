#pragma once

#include "fleet/vehicle_handover.h"

#include "collection/veyl_collection.h"
#include "document/veyl_document.h"
#include "document/veyl_record.h"
#include "files/veyl_file_ref.h"
#include "identity/identity.h"
#include "query/veyl_query.h"

#include "async/veyl_stream.h"
#include "time/date_time.h"
#include "vehicle/uvv_inspection.h"
#include "vehicle/vehicle_deadlines.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace veyl {
class VeylFileStore;
class VeylStore;
}

namespace veyl::fleet {

// The fleet's management roles: owner, admin, dispatcher, teamLead, accounting.
const WriteByRoles& managementRoles();
// Who handles vehicle invoices: owner, admin, accounting.
const WriteByRoles& invoiceRoles();

// The six categories of a vehicle document.
const QStringList& documentCategories();

// The store access of the tenant's fleet management: company cars, their
// pictures, documents and invoices, and the records that accumulate below
// each car (damages, mileage, workshop appointments, handovers, accident-
// prevention inspections) in the car's sub-collections. Every write and
// every sub-collection access tests the session's roles before the store is
// touched; the sub-collections are reached only through a car of the
// session's tenant. The repository keeps no state; the store, session
// source, file store and the repository itself must outlive its tasks and
// streams.
//
// A file is uploaded before its record is written (a refused file leaves no
// record). When the record cannot be written, the write is tried once more;
// should that fail too, the file's path is logged as an orphan before the
// failure reaches the caller, since nobody may delete such files from the
// program.
class FleetRepository {
public:
    using Clock = std::function<DateTime()>;

    FleetRepository(VeylStore* store, const VeylSessionSource* sessions, VeylFileStore* files = nullptr,
                    Clock clock = {});

    bool mayManage() const;
    bool mayUseInvoices() const;

    // --- Vehicles ------------------------------------------------------------

    // Created active under a generated id, without a fuel-card PIN.
    [[nodiscard]] QCoro::Task<QString> createVehicle(VeylMap vehicle);
    // False for an unusable id and a missing or foreign car. Every update
    // also removes "fuelCardPin": a fuel-card PIN is never kept.
    [[nodiscard]] QCoro::Task<bool> updateVehicle(QString vehicleId, VeylMap changes);
    [[nodiscard]] QCoro::Task<bool> deactivate(QString vehicleId);
    // Without a role test; none for an unusable id or a foreign car.
    [[nodiscard]] QCoro::Task<std::optional<VeylRecord>> vehicle(QString vehicleId);
    // The active cars; one empty list without a management role.
    VeylStream<QList<VeylRecord>> watchActive();

    // Into the car's picture area (images only); the caller keeps the path.
    [[nodiscard]] QCoro::Task<VeylStoredFile> uploadVehicleImage(QString vehicleId, QByteArray bytes, QString fileName,
                                                                 QString contentType);

    // --- Documents and invoices ----------------------------------------------

    // ArgumentError "Dokument unvollstaendig" for a blank title or an
    // unknown category, before anything else. The title keeps 120 characters.
    [[nodiscard]] QCoro::Task<QString> addDocument(QString vehicleId, QByteArray bytes, QString category,
                                                   QString contentType, QString fileName, QString title,
                                                   std::optional<QDate> validUntil = std::nullopt);
    [[nodiscard]] QCoro::Task<bool> archiveDocument(QString vehicleId, QString documentId);
    // Archived ones included, newest first.
    VeylStream<QList<VeylRecord>> watchDocuments(QString vehicleId);
    // The invoice id: vehicle id, "_" and the microseconds of the call.
    [[nodiscard]] QCoro::Task<QString> addInvoice(QString vehicleId, VeylMap invoice, QByteArray bytes,
                                                  QString contentType, QString fileName);
    VeylStream<QList<VeylRecord>> watchInvoices(QString vehicleId);

    // --- Events below a car -------------------------------------------------------

    [[nodiscard]] QCoro::Task<QString> reportDamage(QString vehicleId, VeylMap damage);
    // Status one of "reported", "in_repair", "resolved" (ArgumentError
    // "status" otherwise, before anything else); the texts are trimmed,
    // removed when empty and cut to 120, 500 and 60 characters.
    [[nodiscard]] QCoro::Task<bool> updateDamage(QString vehicleId, QString reportId, QString referenceNumber,
                                                 QString resolutionNote, QString status,
                                                 std::optional<QString> workshop);
    VeylStream<QList<VeylRecord>> watchDamages(QString vehicleId);
    // The car's "currentMileage" becomes the reading, also a lower one.
    [[nodiscard]] QCoro::Task<QString> addMileage(QString vehicleId, VeylMap entry, double mileage);
    VeylStream<QList<VeylRecord>> watchMileage(QString vehicleId);
    [[nodiscard]] QCoro::Task<QString> addAppointment(QString vehicleId, VeylMap appointment);
    [[nodiscard]] QCoro::Task<bool> updateAppointment(QString vehicleId, QString appointmentId, VeylMap changes);
    [[nodiscard]] QCoro::Task<std::optional<VeylRecord>> appointment(QString vehicleId, QString appointmentId);
    [[nodiscard]] QCoro::Task<bool> cancelAppointment(QString vehicleId, QString appointmentId);
    // From the earliest date on, cancelled ones included.
    VeylStream<QList<VeylRecord>> watchAppointments(QString vehicleId, DateTime earliest);
    // ArgumentError "Uebergabe unvollstaendig" before anything else for a
    // receiver id that is empty or holds "/", fuel outside 0 to 8 eighths,
    // a negative mileage or more than 8 photos. The car gets the receiver as
    // its driver, and the mileage when it is higher than the stored one.
    [[nodiscard]] QCoro::Task<QString> addHandover(QString vehicleId, QString condition, std::optional<QString> fromName,
                                                   std::optional<QString> fromUserId, int fuelEighths, double mileage,
                                                   DateTime handedOverAt, QStringList photoPaths, QString toName,
                                                   QString toUserId);
    VeylStream<QList<VehicleHandover>> watchHandovers(QString vehicleId);
    // ArgumentError "UVV-Pruefung unvollstaendig" before anything else for a
    // blank inspector or an unanswered item. Moves the car's "uvvDue" unless
    // a later inspection is stored.
    [[nodiscard]] QCoro::Task<vehicle::UvvInspectionSaved> addUvvInspection(QString vehicleId, QString defects,
                                                                            QDate inspectedOn, QString inspectorName,
                                                                            std::optional<double> mileage,
                                                                            vehicle::UvvOutcome outcome,
                                                                            vehicle::UvvResults results);
    VeylStream<QList<VeylRecord>> watchUvvInspections(QString vehicleId);

private:
    VeylSession session() const;
    VeylStream<QList<VeylDocument>> watchBelow(QString vehicleId, vehicle::VehicleSub sub, QString orderField,
                                               QList<VeylFilter> filters = {});
    [[nodiscard]] QCoro::Task<bool> updateVehicleDoc(QString vehicleId, VeylMap changes, VeylSession session);
    [[nodiscard]] QCoro::Task<QString> addDocumentChecked(QString vehicleId, QByteArray bytes, QString category,
                                                          QString contentType, QString fileName, QString title,
                                                          std::optional<QDate> validUntil);
    [[nodiscard]] QCoro::Task<bool> updateDamageChecked(QString vehicleId, QString reportId, VeylMap changes);
    [[nodiscard]] QCoro::Task<QString> addHandoverChecked(QString vehicleId, VeylMap record, QString toUserId,
                                                          QString toName, double mileage);
    [[nodiscard]] QCoro::Task<vehicle::UvvInspectionSaved> addUvvChecked(QString vehicleId, VeylMap record,
                                                                         DateTime day, QDate validUntil);

    VeylStore* m_store;
    const VeylSessionSource* m_sessions;
    VeylFileStore* m_files;
    Clock m_clock;
};

} // namespace veyl::fleet
