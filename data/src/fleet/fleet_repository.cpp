#include "fleet_repository.h"

#include "fleet/fleet_internal.h"

#include "collection/veyl_collections.h"
#include "files/veyl_file_store.h"
#include "log/data_log.h"
#include "repository/veyl_streams.h"

#include "async/veyl_stream_once.h"
#include "store/veyl_sub_collections.h"

#include "errors/failure_text.h"

#include <QDebug>

namespace veyl::fleet {

namespace detail {

bool usableId(const QString& id) { return !id.isEmpty() && !id.contains(u'/'); }

QList<VeylRecord> recordsOf(const QList<VeylDocument>& documents)
{
    QList<VeylRecord> records;
    records.reserve(documents.size());
    for (const VeylDocument& document : documents)
        records.append(VeylRecordCodec::readRecord(document));
    return records;
}

void deny(const QString& collection, VeylWriteDenialReason reason, const VeylWriteAccess& rule,
          const VeylSession& session)
{
    throw VeylWriteDenied(collection, reason, rule, session.roles());
}

void require(const WriteByRoles& rule, const QString& collection, const VeylSession& session)
{
    if (!rule.allows(session))
        deny(collection, VeylWriteDenialReason::missingRole, rule, session);
}

QString subCollectionText(vehicle::VehicleSub sub)
{
    return QStringLiteral("vehicles/") + vehicle::collectionName(sub);
}

namespace {

void logOrphan(const QString& filePath, std::exception_ptr failure)
{
    veylLogFailure(veylDataLog(), QStringLiteral("Datei ohne Eintrag gespeichert: ") + filePath, failure);
}

} // namespace

// Below a car of the session's tenant; foreignDocument for any other id.
QCoro::Task<VeylStore::SubCollections> openBelow(VeylStore* store, QString vehicleId, vehicle::VehicleSub sub,
                                                 VeylSession session)
{
    std::optional<VeylStore::SubCollections> below;
    if (usableId(vehicleId))
        below = co_await VeylStore::SubCollections::open(*store, collections::vehicles, vehicleId, session);
    if (!below)
        deny(subCollectionText(sub), VeylWriteDenialReason::foreignDocument, managementRoles(), session);
    co_return std::move(*below);
}

QCoro::Task<void> writeOrLogOrphan(std::function<QCoro::Task<void>()> write, QString filePath)
{
    std::exception_ptr failure;
    try {
        co_await write();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        co_await write();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    logOrphan(filePath, failure);
    std::rethrow_exception(failure);
}

QCoro::Task<VeylStore::SubCollections> belowCar(VeylStore* store, QString vehicleId, vehicle::VehicleSub sub,
                                                VeylSession session)
{
    require(managementRoles(), subCollectionText(sub), session);
    return openBelow(store, std::move(vehicleId), sub, std::move(session));
}

} // namespace detail

using namespace detail;

namespace {

const QString kVehicles = QStringLiteral("vehicles");
const QString kInvoices = QStringLiteral("vehicle_invoices");
const QString kDocuments = vehicle::collectionName(vehicle::VehicleSub::documents);

void checkFileStore(const VeylFileStore* files)
{
    if (!files)
        throw StateError(QStringLiteral("Kein Dateispeicher eingetragen."));
}

void checkDocument(const QString& title, const QString& category)
{
    if (title.trimmed().isEmpty() || !documentCategories().contains(category))
        throw ArgumentError(QStringLiteral("Dokument unvollstaendig"));
}

VeylMap documentRecord(const QString& title, const QString& category, const VeylStoredFile& file,
                       const QString& contentType, const std::optional<QDate>& validUntil, const QString& vehicleId,
                       const VeylSession& session)
{
    VeylMap record{{QStringLiteral("title"), title.trimmed().left(120)},
                   {QStringLiteral("category"), category},
                   {QStringLiteral("storagePath"), file.path},
                   {QStringLiteral("contentType"), contentType}};
    if (validUntil)
        record.insert(QStringLiteral("validUntil"), DateTime::local(validUntil->year(), validUntil->month(),
                                                                    validUntil->day()));
    record.insert(QStringLiteral("archived"), false);
    record.insert(QStringLiteral("uploadedBy"), session.user().value());
    record.insert(QStringLiteral("uploadedAt"), VeylServerTime{});
    record.insert(QStringLiteral("vehicleId"), vehicleId);
    record.insert(QStringLiteral("tenantId"), session.tenant().value());
    return record;
}

// A plain functor, not a capturing coroutine lambda (core/src/async/README.md).
struct AddBelow {
    VeylStore::SubCollections below;
    QString segment;
    VeylMap record;
    std::shared_ptr<QString> id;
    QCoro::Task<void> operator()() const { return run(below, segment, record, id); }
    static QCoro::Task<void> run(VeylStore::SubCollections below, QString segment, VeylMap record,
                                 std::shared_ptr<QString> id)
    {
        *id = co_await below.add(segment, std::move(record));
    }
};

struct WriteInvoice {
    VeylStore* store;
    QString id;
    VeylMap record;
    VeylSession session;
    QCoro::Task<void> operator()() const { return run(store, id, record, session); }
    static QCoro::Task<void> run(VeylStore* store, QString id, VeylMap record, VeylSession session)
    {
        co_await store->write(collections::vehicleInvoices, std::move(id), std::move(record), std::move(session));
    }
};

QCoro::Task<std::optional<VeylRecord>> readVehicle(VeylStore* store, QString vehicleId, VeylSession session)
{
    if (!usableId(vehicleId))
        co_return std::nullopt;
    const std::optional<VeylDocument> document
        = co_await store->read(collections::vehicles, std::move(vehicleId), std::move(session));
    if (!document)
        co_return std::nullopt;
    co_return VeylRecordCodec::readRecord(*document);
}

} // namespace

const WriteByRoles& managementRoles() { return VeylWriteRules::office; }
const WriteByRoles& invoiceRoles() { return VeylWriteRules::billing; }

const QStringList& documentCategories()
{
    static const QStringList categories{QStringLiteral("insurance"),  QStringLiteral("leasing"),
                                        QStringLiteral("inspection"), QStringLiteral("uvv"),
                                        QStringLiteral("registration"), QStringLiteral("other")};
    return categories;
}

FleetRepository::FleetRepository(VeylStore* store, const VeylSessionSource* sessions, VeylFileStore* files,
                                 Clock clock)
    : m_store(store), m_sessions(sessions), m_files(files), m_clock(clock ? std::move(clock) : Clock(&DateTime::now))
{
}

VeylSession FleetRepository::session() const { return m_sessions->requireSession(); }

bool FleetRepository::mayManage() const { return managementRoles().allows(session()); }
bool FleetRepository::mayUseInvoices() const { return invoiceRoles().allows(session()); }

QCoro::Task<QString> FleetRepository::createVehicle(VeylMap vehicle)
{
    const VeylSession current = session();
    require(managementRoles(), kVehicles, current);
    // Never kept on the car, not even from a new car's form.
    vehicle.remove(u"fuelCardPin");
    vehicle.insert(QStringLiteral("isActive"), true);
    co_return co_await m_store->create(collections::vehicles, std::move(vehicle), current);
}

QCoro::Task<bool> FleetRepository::updateVehicle(QString vehicleId, VeylMap changes)
{
    const VeylSession current = session();
    require(managementRoles(), kVehicles, current);
    if (!usableId(vehicleId))
        co_return false;
    co_return co_await updateVehicleDoc(std::move(vehicleId), std::move(changes), current);
}

QCoro::Task<bool> FleetRepository::deactivate(QString vehicleId)
{
    VeylMap changes{{QStringLiteral("isActive"), false}};
    co_return co_await updateVehicle(std::move(vehicleId), std::move(changes));
}

QCoro::Task<std::optional<VeylRecord>> FleetRepository::vehicle(QString vehicleId)
{
    return readVehicle(m_store, std::move(vehicleId), session());
}

VeylStream<QList<VeylRecord>> FleetRepository::watchActive()
{
    return veylStreamOrFailure<QList<VeylRecord>>([&]() -> VeylStream<QList<VeylRecord>> {
        const VeylSession current = session();
        if (!managementRoles().allows(current))
            return veylStreamOf(QList<VeylRecord>());
        const QList<VeylFilter> active{{QStringLiteral("isActive"), VeylOp::isEqualTo, true}};
        return m_store->watch(VeylQuery::of(collections::vehicles, current, active)).map(&recordsOf);
    });
}

QCoro::Task<VeylStoredFile> FleetRepository::uploadVehicleImage(QString vehicleId, QByteArray bytes,
                                                                QString fileName, QString contentType)
{
    const VeylSession current = session();
    require(managementRoles(), kVehicles, current);
    VeylFileStore* files = m_files;
    const std::optional<VeylRecord> car = co_await readVehicle(m_store, vehicleId, current);
    if (!car)
        deny(kVehicles, VeylWriteDenialReason::foreignDocument, managementRoles(), current);
    checkFileStore(files);
    VeylFileRef ref(VeylFileArea::vehicles, vehicleId, fileName);
    co_return co_await files->upload(std::move(ref), std::move(bytes), std::move(contentType), current);
}

QCoro::Task<QString> FleetRepository::addDocument(QString vehicleId, QByteArray bytes, QString category,
                                                  QString contentType, QString fileName, QString title,
                                                  std::optional<QDate> validUntil)
{
    checkDocument(title, category);
    return addDocumentChecked(std::move(vehicleId), std::move(bytes), std::move(category), std::move(contentType),
                              std::move(fileName), std::move(title), validUntil);
}

QCoro::Task<QString> FleetRepository::addDocumentChecked(QString vehicleId, QByteArray bytes, QString category,
                                                         QString contentType, QString fileName, QString title,
                                                         std::optional<QDate> validUntil)
{
    const VeylSession current = session();
    require(managementRoles(), subCollectionText(vehicle::VehicleSub::documents), current);
    VeylFileStore* files = m_files;
    const DateTime now = m_clock();
    const VeylStore::SubCollections below
        = co_await openBelow(m_store, vehicleId, vehicle::VehicleSub::documents, current);
    checkFileStore(files);
    VeylFileRef ref(VeylFileArea::vehicleDocuments, vehicleId,
                    QString::number(now.millisecondsSinceEpoch()) + u'_' + fileName);
    const VeylStoredFile file = co_await files->upload(std::move(ref), std::move(bytes), contentType, current);
    auto id = std::make_shared<QString>();
    std::function<QCoro::Task<void>()> write
        = AddBelow{below, kDocuments,
                   documentRecord(title, category, file, contentType, validUntil, vehicleId, current), id};
    co_await writeOrLogOrphan(std::move(write), file.path);
    co_return *id;
}

QCoro::Task<bool> FleetRepository::archiveDocument(QString vehicleId, QString documentId)
{
    const VeylSession current = session();
    require(managementRoles(), subCollectionText(vehicle::VehicleSub::documents), current);
    const VeylStore::SubCollections below
        = co_await openBelow(m_store, vehicleId, vehicle::VehicleSub::documents, current);
    if (!usableId(documentId))
        co_return false;
    VeylMap changes{{QStringLiteral("archived"), true},
                    {QStringLiteral("archivedAt"), VeylServerTime{}},
                    {QStringLiteral("archivedBy"), current.user().value()}};
    co_return co_await below.update(kDocuments, documentId, std::move(changes));
}

VeylStream<QList<VeylRecord>> FleetRepository::watchDocuments(QString vehicleId)
{
    return watchBelow(std::move(vehicleId), vehicle::VehicleSub::documents, QStringLiteral("uploadedAt"))
        .map(&recordsOf);
}

QCoro::Task<QString> FleetRepository::addInvoice(QString vehicleId, VeylMap invoice, QByteArray bytes,
                                                 QString contentType, QString fileName)
{
    const VeylSession current = session();
    require(invoiceRoles(), kInvoices, current);
    VeylFileStore* files = m_files;
    VeylStore* store = m_store;
    const DateTime now = m_clock();
    const std::optional<VeylRecord> car = co_await readVehicle(store, vehicleId, current);
    if (!car)
        deny(kInvoices, VeylWriteDenialReason::foreignDocument, invoiceRoles(), current);
    checkFileStore(files);
    const QString invoiceId = vehicleId + u'_' + QString::number(now.microsecondsSinceEpoch());
    VeylFileRef ref(VeylFileArea::vehicleInvoices, invoiceId, fileName);
    const VeylStoredFile file = co_await files->upload(std::move(ref), std::move(bytes), std::move(contentType), current);
    invoice.insert(QStringLiteral("vehicleId"), vehicleId);
    invoice.insert(QStringLiteral("fileUrl"), file.path);
    invoice.insert(QStringLiteral("fileName"), fileName);
    invoice.insert(QStringLiteral("createdByUid"), current.user().value());
    std::function<QCoro::Task<void>()> write = WriteInvoice{store, invoiceId, std::move(invoice), current};
    co_await writeOrLogOrphan(std::move(write), file.path);
    co_return invoiceId;
}

VeylStream<QList<VeylRecord>> FleetRepository::watchInvoices(QString vehicleId)
{
    return veylStreamOrFailure<QList<VeylRecord>>([&]() -> VeylStream<QList<VeylRecord>> {
        const VeylSession current = session();
        if (!invoiceRoles().allows(current) || !usableId(vehicleId))
            return veylStreamOf(QList<VeylRecord>());
        const QList<VeylFilter> ofVehicle{{QStringLiteral("vehicleId"), VeylOp::isEqualTo, vehicleId}};
        const QList<VeylOrder> newestFirst{{QStringLiteral("date"), true}};
        return m_store->watch(VeylQuery::of(collections::vehicleInvoices, current, ofVehicle, newestFirst))
            .map(&recordsOf);
    });
}

namespace {

QCoro::Task<std::optional<VeylStream<QList<VeylDocument>>>> resolveWatch(VeylStore* store, QString vehicleId,
                                                                         vehicle::VehicleSub sub, QString orderField,
                                                                         QList<VeylFilter> filters,
                                                                         VeylSession session)
{
    std::optional<VeylStore::SubCollections> below;
    try {
        require(managementRoles(), subCollectionText(sub), session);
        below = co_await openBelow(store, std::move(vehicleId), sub, std::move(session));
    } catch (const VeylWriteDenied&) {
        co_return std::nullopt;
    }
    const QList<VeylOrder> newestFirst{{orderField, true}};
    const QString segment = vehicle::collectionName(sub);
    co_return below->watch(segment, std::move(filters), newestFirst);
}

} // namespace

VeylStream<QList<VeylDocument>> FleetRepository::watchBelow(QString vehicleId, vehicle::VehicleSub sub,
                                                            QString orderField, QList<VeylFilter> filters)
{
    return veylStreamOrFailure<QList<VeylDocument>>([&]() -> VeylStream<QList<VeylDocument>> {
        const VeylSession current = session();
        VeylStore* store = m_store;
        return deferredStream<QList<VeylDocument>>([store, vehicleId, sub, orderField, filters, current] {
            return resolveWatch(store, vehicleId, sub, orderField, filters, current);
        });
    });
}

QCoro::Task<bool> FleetRepository::updateVehicleDoc(QString vehicleId, VeylMap changes, VeylSession session)
{
    changes.insert(QStringLiteral("fuelCardPin"), VeylDelete{});
    co_return co_await m_store->update(collections::vehicles, std::move(vehicleId), std::move(changes),
                                       std::move(session));
}

} // namespace veyl::fleet
