// The records below a company car (damages, mileage, appointments,
// handovers, accident-prevention inspections) and their effect on the car.
#include "fleet_repository.h"

#include "fleet/fleet_internal.h"

#include "collection/veyl_collections.h"
#include "store/veyl_sub_collections.h"

#include <QSet>

namespace veyl::fleet {

using namespace detail;
using vehicle::VehicleSub;

namespace {

// Named once: no temporary text lives inside a co_await (core/src/async/README.md).
const QString kDamageReports = vehicle::collectionName(VehicleSub::damageReports);
const QString kMileageEntries = vehicle::collectionName(VehicleSub::mileageEntries);
const QString kAppointments = vehicle::collectionName(VehicleSub::appointments);
const QString kHandovers = vehicle::collectionName(VehicleSub::handovers);
const QString kUvvInspections = vehicle::collectionName(VehicleSub::uvvInspections);

// Trimmed and cut; an empty text removes the field.
VeylValue limitedText(const QString& text, int limit)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return VeylDelete{};
    return trimmed.left(limit);
}

void checkDamageStatus(const QString& status)
{
    static const QSet<QString> known{QStringLiteral("reported"), QStringLiteral("in_repair"),
                                     QStringLiteral("resolved")};
    if (!known.contains(status))
        throw ArgumentError(QStringLiteral("Unbekannter Schadensstatus"), QStringLiteral("status"), status);
}

void checkHandover(const QString& toUserId, int fuelEighths, double mileage, const QStringList& photoPaths)
{
    if (toUserId.isEmpty() || toUserId.contains(u'/') || fuelEighths < 0 || fuelEighths > 8 || !(mileage >= 0)
        || photoPaths.size() > 8)
        throw ArgumentError(QStringLiteral("Uebergabe unvollstaendig"));
}

void checkUvv(const QString& inspector, const vehicle::UvvResults& results)
{
    if (inspector.isEmpty() || !vehicle::UvvRules::complete(results))
        throw ArgumentError(QStringLiteral("UVV-Pruefung unvollstaendig"));
}

DateTime midnightOf(const QDate& day) { return DateTime::local(day.year(), day.month(), day.day()); }

VeylMap withIds(VeylMap map, const QString& vehicleId, const VeylSession& session)
{
    map.insert(QStringLiteral("vehicleId"), vehicleId);
    map.insert(QStringLiteral("tenantId"), session.tenant().value());
    return map;
}

bool anyAfter(const QList<VeylDocument>& inspections, const DateTime& day)
{
    for (const VeylDocument& inspection : inspections)
        if (const std::optional<DateTime> on = inspection.timestamp(QStringLiteral("inspectedOn")); on && on->isAfter(day))
            return true;
    return false;
}

QList<VehicleHandover> handoversOf(const QList<VeylDocument>& documents)
{
    QList<VehicleHandover> handovers;
    for (const VeylDocument& document : documents)
        if (std::optional<VehicleHandover> handover = VehicleHandover::fromDocument(document))
            handovers.append(std::move(*handover));
    return handovers;
}

} // namespace

QCoro::Task<QString> FleetRepository::reportDamage(QString vehicleId, VeylMap damage)
{
    const VeylSession current = session();
    const VeylStore::SubCollections cars = co_await belowCar(m_store, vehicleId, VehicleSub::damageReports, current);
    VeylMap record = withIds(std::move(damage), vehicleId, current);
    record.insert(QStringLiteral("reportedByUserId"), current.user().value());
    co_return co_await cars.add(kDamageReports, std::move(record));
}

QCoro::Task<bool> FleetRepository::updateDamage(QString vehicleId, QString reportId, QString referenceNumber,
                                                QString resolutionNote, QString status,
                                                std::optional<QString> workshop)
{
    checkDamageStatus(status);
    VeylMap changes{{QStringLiteral("status"), status},
                    {QStringLiteral("workshop"), limitedText(workshop.value_or(QString()), 120)},
                    {QStringLiteral("resolutionNote"), limitedText(resolutionNote, 500)},
                    {QStringLiteral("referenceNumber"), limitedText(referenceNumber, 60)},
                    {QStringLiteral("statusChangedAt"), VeylServerTime{}},
                    {QStringLiteral("statusChangedBy"), session().user().value()}};
    return updateDamageChecked(std::move(vehicleId), std::move(reportId), std::move(changes));
}

QCoro::Task<bool> FleetRepository::updateDamageChecked(QString vehicleId, QString reportId, VeylMap changes)
{
    const VeylSession current = session();
    const VeylStore::SubCollections cars = co_await belowCar(m_store, vehicleId, VehicleSub::damageReports, current);
    if (!usableId(reportId))
        co_return false;
    const std::optional<VeylDocument> report = co_await cars.get(kDamageReports, reportId);
    if (!report)
        co_return false;
    co_return co_await cars.update(kDamageReports, reportId, std::move(changes));
}

VeylStream<QList<VeylRecord>> FleetRepository::watchDamages(QString vehicleId)
{
    return watchBelow(std::move(vehicleId), VehicleSub::damageReports, QStringLiteral("reportDate")).map(&recordsOf);
}

QCoro::Task<QString> FleetRepository::addMileage(QString vehicleId, VeylMap entry, double mileage)
{
    const VeylSession current = session();
    const VeylStore::SubCollections cars = co_await belowCar(m_store, vehicleId, VehicleSub::mileageEntries, current);
    VeylMap record = withIds(std::move(entry), vehicleId, current);
    record.insert(QStringLiteral("mileage"), mileage);
    record.insert(QStringLiteral("userId"), current.user().value());
    const QString id = co_await cars.add(kMileageEntries, std::move(record));
    VeylMap car{{QStringLiteral("currentMileage"), mileage}};
    co_await updateVehicleDoc(vehicleId, std::move(car), current);
    co_return id;
}

VeylStream<QList<VeylRecord>> FleetRepository::watchMileage(QString vehicleId)
{
    return watchBelow(std::move(vehicleId), VehicleSub::mileageEntries, QStringLiteral("timestamp")).map(&recordsOf);
}

QCoro::Task<QString> FleetRepository::addAppointment(QString vehicleId, VeylMap appointment)
{
    const VeylSession current = session();
    const VeylStore::SubCollections cars = co_await belowCar(m_store, vehicleId, VehicleSub::appointments, current);
    VeylMap record = withIds(std::move(appointment), vehicleId, current);
    co_return co_await cars.add(kAppointments, std::move(record));
}

QCoro::Task<bool> FleetRepository::updateAppointment(QString vehicleId, QString appointmentId, VeylMap changes)
{
    const VeylSession current = session();
    const VeylStore::SubCollections cars = co_await belowCar(m_store, vehicleId, VehicleSub::appointments, current);
    if (!usableId(appointmentId))
        co_return false;
    changes.insert(QStringLiteral("vehicleId"), vehicleId);
    co_return co_await cars.update(kAppointments, appointmentId, std::move(changes));
}

QCoro::Task<std::optional<VeylRecord>> FleetRepository::appointment(QString vehicleId, QString appointmentId)
{
    const VeylSession current = session();
    const VeylStore::SubCollections cars = co_await belowCar(m_store, vehicleId, VehicleSub::appointments, current);
    if (!usableId(appointmentId))
        co_return std::nullopt;
    const std::optional<VeylDocument> document = co_await cars.get(kAppointments, appointmentId);
    if (!document)
        co_return std::nullopt;
    co_return VeylRecordCodec::readRecord(*document);
}

QCoro::Task<bool> FleetRepository::cancelAppointment(QString vehicleId, QString appointmentId)
{
    const VeylSession current = session();
    const VeylStore::SubCollections cars = co_await belowCar(m_store, vehicleId, VehicleSub::appointments, current);
    if (!usableId(appointmentId))
        co_return false;
    VeylMap changes{{QStringLiteral("status"), QStringLiteral("cancelled")},
                    {QStringLiteral("cancelledAt"), VeylServerTime{}},
                    {QStringLiteral("cancelledByUid"), current.user().value()}};
    co_return co_await cars.update(kAppointments, appointmentId, std::move(changes));
}

VeylStream<QList<VeylRecord>> FleetRepository::watchAppointments(QString vehicleId, DateTime earliest)
{
    const QList<VeylFilter> upcoming{{QStringLiteral("date"), VeylOp::isGreaterThanOrEqualTo, earliest}};
    return watchBelow(std::move(vehicleId), VehicleSub::appointments, QStringLiteral("date"), upcoming)
        .map(&recordsOf);
}

QCoro::Task<QString> FleetRepository::addHandover(QString vehicleId, QString condition, std::optional<QString> fromName,
                                                  std::optional<QString> fromUserId, int fuelEighths, double mileage,
                                                  DateTime handedOverAt, QStringList photoPaths, QString toName,
                                                  QString toUserId)
{
    const QString receiver = toUserId.trimmed();
    checkHandover(receiver, fuelEighths, mileage, photoPaths);
    const VeylSession current = session();
    VeylMap record;
    const QString from = fromUserId.value_or(QString()).trimmed();
    if (!from.isEmpty()) {
        record.insert(QStringLiteral("fromUserId"), from);
        record.insert(QStringLiteral("fromName"), fromName.value_or(QString()).trimmed());
    }
    record.insert(QStringLiteral("toUserId"), receiver);
    record.insert(QStringLiteral("toName"), toName.trimmed());
    record.insert(QStringLiteral("handedOverAt"), handedOverAt);
    record.insert(QStringLiteral("mileage"), mileage);
    record.insert(QStringLiteral("fuelEighths"), fuelEighths);
    record.insert(QStringLiteral("condition"), condition.trimmed());
    VeylList photos;
    for (const QString& path : photoPaths)
        photos.push_back(path);
    record.insert(QStringLiteral("photoPaths"), std::move(photos));
    record.insert(QStringLiteral("status"), QStringLiteral("open"));
    record.insert(QStringLiteral("createdBy"), current.user().value());
    record.insert(QStringLiteral("createdAt"), VeylServerTime{});
    return addHandoverChecked(std::move(vehicleId), withIds(std::move(record), vehicleId, current), receiver,
                              toName.trimmed(), mileage);
}

QCoro::Task<QString> FleetRepository::addHandoverChecked(QString vehicleId, VeylMap record, QString toUserId,
                                                         QString toName, double mileage)
{
    const VeylSession current = session();
    const VeylStore::SubCollections cars = co_await belowCar(m_store, vehicleId, VehicleSub::handovers, current);
    const QString id = co_await cars.add(kHandovers, std::move(record));
    // Read after the handover is stored: a reading written meanwhile counts.
    const std::optional<VeylRecord> car = co_await vehicle(vehicleId);
    const double stored = car ? VeylDocument(QString(), car->id, car->data).number(QStringLiteral("currentMileage")).value_or(0)
                              : 0;
    VeylMap changes{{QStringLiteral("currentDriverId"), toUserId}, {QStringLiteral("currentDriverName"), toName}};
    if (mileage > stored)
        changes.insert(QStringLiteral("currentMileage"), mileage);
    co_await updateVehicleDoc(vehicleId, std::move(changes), current);
    co_return id;
}

VeylStream<QList<VehicleHandover>> FleetRepository::watchHandovers(QString vehicleId)
{
    return watchBelow(std::move(vehicleId), VehicleSub::handovers, QStringLiteral("handedOverAt")).map(&handoversOf);
}

QCoro::Task<vehicle::UvvInspectionSaved> FleetRepository::addUvvInspection(QString vehicleId, QString defects,
                                                                           QDate inspectedOn, QString inspectorName,
                                                                           std::optional<double> mileage,
                                                                           vehicle::UvvOutcome outcome,
                                                                           vehicle::UvvResults results)
{
    const QString inspector = inspectorName.trimmed();
    checkUvv(inspector, results);
    const VeylSession current = session();
    const DateTime day = midnightOf(inspectedOn);
    const QDate validUntil = vehicle::UvvRules::validUntil(inspectedOn, outcome);
    VeylMap record{{QStringLiteral("vehicleId"), vehicleId},
                   {QStringLiteral("inspectedOn"), day},
                   {QStringLiteral("inspectorName"), inspector},
                   {QStringLiteral("results"), vehicle::UvvRules::encode(results)},
                   {QStringLiteral("outcome"), vehicle::nameOf(outcome)},
                   {QStringLiteral("defects"), defects.trimmed()}};
    if (mileage)
        record.insert(QStringLiteral("mileage"), *mileage);
    record.insert(QStringLiteral("validUntil"), midnightOf(validUntil));
    record.insert(QStringLiteral("createdBy"), current.user().value());
    record.insert(QStringLiteral("createdAt"), VeylServerTime{});
    record.insert(QStringLiteral("tenantId"), current.tenant().value());
    return addUvvChecked(std::move(vehicleId), std::move(record), day, validUntil);
}

QCoro::Task<vehicle::UvvInspectionSaved> FleetRepository::addUvvChecked(QString vehicleId, VeylMap record,
                                                                        DateTime day, QDate validUntil)
{
    const VeylSession current = session();
    const VeylStore::SubCollections cars = co_await belowCar(m_store, vehicleId, VehicleSub::uvvInspections, current);
    const QList<VeylFilter> later{{QStringLiteral("inspectedOn"), VeylOp::isGreaterThan, day}};
    const QList<VeylDocument> newer = co_await cars.fetch(kUvvInspections, later);
    const bool newerExists = anyAfter(newer, day);
    co_await cars.add(kUvvInspections, std::move(record));
    if (newerExists)
        co_return vehicle::UvvInspectionSaved{false};
    VeylMap due{{QStringLiteral("uvvDue"), midnightOf(validUntil)}};
    const bool moved = co_await updateVehicleDoc(vehicleId, std::move(due), current);
    co_return vehicle::UvvInspectionSaved{moved};
}

VeylStream<QList<VeylRecord>> FleetRepository::watchUvvInspections(QString vehicleId)
{
    return watchBelow(std::move(vehicleId), VehicleSub::uvvInspections, QStringLiteral("inspectedOn"))
        .map(&recordsOf);
}

} // namespace veyl::fleet
