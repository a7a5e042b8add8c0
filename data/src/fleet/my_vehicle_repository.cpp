#include "my_vehicle_repository.h"

#include "fleet/fleet_internal.h"

#include "collection/veyl_collections.h"
#include "files/veyl_file_store.h"
#include "repository/veyl_streams.h"

#include "async/veyl_stream_once.h"
#include "store/veyl_sub_collections.h"

#include "number/veyl_number.h"

#include <algorithm>

namespace veyl::fleet {

using namespace detail;
using vehicle::VehicleSub;

namespace {

const QString kDamage = vehicle::collectionName(VehicleSub::damageReports);
const QString kMileage = vehicle::collectionName(VehicleSub::mileageEntries);
const QString kAppointmentsBelow = vehicle::collectionName(VehicleSub::appointments);
const QString kUvvBelow = vehicle::collectionName(VehicleSub::uvvInspections);
const QString kHandoversBelow = vehicle::collectionName(VehicleSub::handovers);

// The roles that manage other people's cars: named in a driver's denial.
const WriteByRoles& othersCars() { return VeylWriteRules::maintenance; }

bool drives(const VeylDocument& car, const VeylSession& session)
{
    return car.data().value(u"currentDriverId").toText().trimmed() == session.user().value();
}

QCoro::Task<std::optional<VeylStore::SubCollections>> openMine(VeylStore* store, QString vehicleId,
                                                               VeylSession session)
{
    if (!usableId(vehicleId))
        co_return std::nullopt;
    std::optional<VeylStore::SubCollections> below
        = co_await VeylStore::SubCollections::open(*store, collections::vehicles, std::move(vehicleId), session);
    if (!below || !drives(below->parent(), session))
        co_return std::nullopt;
    co_return below;
}

// The car's sub-collections when the user drives it; notAuthor otherwise.
QCoro::Task<VeylStore::SubCollections> belowMine(VeylStore* store, QString vehicleId, VehicleSub sub,
                                                 VeylSession session)
{
    std::optional<VeylStore::SubCollections> below = co_await openMine(store, std::move(vehicleId), session);
    if (!below)
        deny(subCollectionText(sub), VeylWriteDenialReason::notAuthor, othersCars(), session);
    co_return std::move(*below);
}

QList<VeylFilter> mineFilters(const VeylSession& session)
{
    return {{QStringLiteral("currentDriverId"), VeylOp::isEqualTo, session.user().value()},
            {QStringLiteral("isActive"), VeylOp::isEqualTo, true}};
}

void checkEntryId(const std::optional<QString>& entryId)
{
    if (entryId && !usableId(*entryId))
        throw ArgumentError(QStringLiteral("Keine gueltige Kennung des Eintrags"), QStringLiteral("entryId"),
                            *entryId);
}

double mileageOf(const VeylDocument& car) { return car.number(QStringLiteral("currentMileage")).value_or(0); }

QCoro::Task<std::optional<VeylStream<QList<VeylDocument>>>> resolveMine(VeylStore* store, QString vehicleId,
                                                                        VehicleSub sub, QList<VeylFilter> filters,
                                                                        QList<VeylOrder> orders,
                                                                        std::optional<int> limit,
                                                                        VeylSession session)
{
    const std::optional<VeylStore::SubCollections> below = co_await openMine(store, std::move(vehicleId), session);
    if (!below)
        co_return std::nullopt;
    const QString segment = vehicle::collectionName(sub);
    co_return below->watch(segment, std::move(filters), std::move(orders), limit);
}

VeylStream<QList<VeylDocument>> watchMineBelow(VeylStore* store, VeylSession session, QString vehicleId,
                                               VehicleSub sub, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                               std::optional<int> limit = std::nullopt)
{
    return deferredStream<QList<VeylDocument>>([=] {
        return resolveMine(store, vehicleId, sub, filters, orders, limit, session);
    });
}

QList<VehicleHandover> newestFirst(const QList<VeylDocument>& documents)
{
    QList<VehicleHandover> handovers;
    for (const VeylDocument& document : documents)
        if (std::optional<VehicleHandover> handover = VehicleHandover::fromDocument(document))
            handovers.append(std::move(*handover));
    std::stable_sort(handovers.begin(), handovers.end(), [](const VehicleHandover& a, const VehicleHandover& b) {
        return a.handedOverAt.isAfter(b.handedOverAt);
    });
    return handovers;
}

bool confirmable(const std::optional<VeylDocument>& handover, const VeylSession& session)
{
    return handover && handover->data().value(u"toUserId").toText().trimmed() == session.user().value()
        && handover->data().value(u"status").toText() == u"open";
}

VeylMap confirmation(const QString& remark)
{
    return {{QStringLiteral("status"), QStringLiteral("confirmed")},
            {QStringLiteral("confirmedAt"), VeylServerTime{}},
            {QStringLiteral("confirmRemark"), remark.trimmed().left(300)}};
}

void checkFileStore(const VeylFileStore* files)
{
    if (!files)
        throw StateError(QStringLiteral("Kein Dateispeicher eingetragen."));
}

VeylMap entryRecord(VeylMap entry, double mileage, const QString& vehicleId, const VeylSession& session)
{
    entry.insert(QStringLiteral("mileage"), mileage);
    entry.insert(QStringLiteral("vehicleId"), vehicleId);
    entry.insert(QStringLiteral("userId"), session.user().value());
    entry.insert(QStringLiteral("tenantId"), session.tenant().value());
    return entry;
}

} // namespace

MyVehicleRepository::MyVehicleRepository(VeylStore* store, const VeylSessionSource* sessions, VeylFileStore* files)
    : m_store(store), m_sessions(sessions), m_files(files)
{
}

VeylSession MyVehicleRepository::session() const { return m_sessions->requireSession(); }

QCoro::Task<std::optional<VeylRecord>> MyVehicleRepository::mine(QString vehicleId)
{
    const std::optional<VeylStore::SubCollections> below = co_await openMine(m_store, std::move(vehicleId), session());
    if (!below)
        co_return std::nullopt;
    co_return VeylRecordCodec::readRecord(below->parent());
}

QCoro::Task<QList<VeylRecord>> MyVehicleRepository::fetchMine()
{
    const VeylSession current = session();
    VeylQuery query = VeylQuery::of(collections::vehicles, current, mineFilters(current));
    const QList<VeylDocument> documents = co_await m_store->fetch(std::move(query));
    co_return recordsOf(documents);
}

VeylStream<QList<VeylRecord>> MyVehicleRepository::watchMine()
{
    const std::optional<VeylSession> current = m_sessions ? m_sessions->sessionOrNull() : std::nullopt;
    if (!m_store || !current)
        return veylStreamOf(QList<VeylRecord>());
    return m_store->watch(VeylQuery::of(collections::vehicles, *current, mineFilters(*current))).map(&recordsOf);
}

QCoro::Task<QString> MyVehicleRepository::reportDamage(QString vehicleId, VeylMap damage)
{
    const VeylSession current = session();
    const VeylStore::SubCollections below = co_await belowMine(m_store, vehicleId, VehicleSub::damageReports, current);
    damage.insert(QStringLiteral("vehicleId"), vehicleId);
    damage.insert(QStringLiteral("reportedByUserId"), current.user().value());
    damage.insert(QStringLiteral("tenantId"), current.tenant().value());
    co_return co_await below.add(kDamage, std::move(damage));
}

QCoro::Task<VeylStoredFile> MyVehicleRepository::uploadDamageImage(QString vehicleId, QByteArray bytes,
                                                                   QString fileName, QString contentType)
{
    const VeylSession current = session();
    VeylFileStore* files = m_files;
    co_await belowMine(m_store, vehicleId, VehicleSub::damageReports, current);
    checkFileStore(files);
    VeylFileRef ref(VeylFileArea::vehicles, vehicleId, fileName);
    co_return co_await files->upload(std::move(ref), std::move(bytes), std::move(contentType), current);
}

QCoro::Task<QString> MyVehicleRepository::addMileage(QString vehicleId, VeylMap entry, double mileage,
                                                     std::optional<QString> entryId, bool onlyForward)
{
    const VeylSession current = session();
    VeylStore* store = m_store;
    const VeylStore::SubCollections below = co_await belowMine(store, vehicleId, VehicleSub::mileageEntries, current);
    VeylMap record = entryRecord(std::move(entry), mileage, vehicleId, current);
    QString id;
    if (!entryId) {
        id = co_await below.add(kMileage, std::move(record));
    } else {
        checkEntryId(entryId);
        id = *entryId;
        // Reported again (an outbox sending twice): the first one stays.
        const std::optional<VeylDocument> existing = co_await below.get(kMileage, id);
        if (!existing)
            co_await below.set(kMileage, id, std::move(record));
    }
    if (onlyForward) {
        const std::optional<VeylStore::SubCollections> car = co_await openMine(store, vehicleId, current);
        if (car && !(mileage > mileageOf(car->parent())))
            co_return id;
    }
    VeylMap reading{{QStringLiteral("currentMileage"), mileage}};
    co_await store->update(collections::vehicles, vehicleId, std::move(reading), current);
    co_return id;
}

VeylStream<QList<VeylRecord>> MyVehicleRepository::watchAppointments(QString vehicleId, DateTime earliest)
{
    return veylStreamOrFailure<QList<VeylRecord>>([&]() -> VeylStream<QList<VeylRecord>> {
        const QList<VeylFilter> upcoming{{QStringLiteral("date"), VeylOp::isGreaterThanOrEqualTo, earliest}};
        const QList<VeylOrder> latest{{QStringLiteral("date"), true}};
        return watchMineBelow(m_store, session(), vehicleId, VehicleSub::appointments, upcoming, latest)
            .map(&recordsOf);
    });
}

QCoro::Task<bool> MyVehicleRepository::confirmAppointment(QString vehicleId, QString appointmentId)
{
    const VeylSession current = session();
    const VeylStore::SubCollections below = co_await belowMine(m_store, vehicleId, VehicleSub::appointments, current);
    if (!usableId(appointmentId))
        co_return false;
    VeylMap confirmed{{QStringLiteral("isConfirmed"), true}, {QStringLiteral("confirmedAt"), VeylServerTime{}}};
    co_return co_await below.update(kAppointmentsBelow, appointmentId, std::move(confirmed));
}

VeylStream<QList<VeylRecord>> MyVehicleRepository::watchUvvInspections(QString vehicleId)
{
    return veylStreamOrFailure<QList<VeylRecord>>([&]() -> VeylStream<QList<VeylRecord>> {
        const QList<VeylOrder> latest{{QStringLiteral("inspectedOn"), true}};
        return watchMineBelow(m_store, session(), vehicleId, VehicleSub::uvvInspections, {}, latest, 3)
            .map(&recordsOf);
    });
}

VeylStream<QList<VehicleHandover>> MyVehicleRepository::watchMyHandovers(QString vehicleId)
{
    return veylStreamOrFailure<QList<VehicleHandover>>([&]() -> VeylStream<QList<VehicleHandover>> {
        const VeylSession current = session();
        const QList<VeylFilter> toMe{{QStringLiteral("toUserId"), VeylOp::isEqualTo, current.user().value()}};
        return watchMineBelow(m_store, current, vehicleId, VehicleSub::handovers, toMe, {}).map(&newestFirst);
    });
}

QCoro::Task<bool> MyVehicleRepository::confirmHandover(QString vehicleId, QString handoverId, QString remark)
{
    const VeylSession current = session();
    const VeylStore::SubCollections below = co_await belowMine(m_store, vehicleId, VehicleSub::handovers, current);
    if (!usableId(handoverId))
        co_return false;
    const std::optional<VeylDocument> handover = co_await below.get(kHandoversBelow, handoverId);
    if (!confirmable(handover, current))
        co_return false;
    VeylMap confirmed = confirmation(remark);
    co_return co_await below.update(kHandoversBelow, handoverId, std::move(confirmed));
}

} // namespace veyl::fleet
