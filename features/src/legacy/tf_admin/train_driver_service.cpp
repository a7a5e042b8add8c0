#include "train_driver_service.h"

#include "async/veyl_stream_once.h"
#include "collection/veyl_collections.h"
#include "day_document/legacy_store_values.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "personnel_file/train_driver.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

namespace veyl::legacy::tf_admin {

using personnel_file::TrainDriver;

namespace {

const QString kNoStore = QStringLiteral("Kein Speicher eingetragen.");

QList<TrainDriver> linkedDrivers(const QList<VeylDocument>& documents)
{
    QList<TrainDriver> drivers;
    for (const VeylDocument& document : documents) {
        TrainDriver driver = TrainDriver::fromFirestore(document.id(), document.data());
        if (!driver.firebaseUserId.trimmed().isEmpty())
            drivers.append(std::move(driver));
    }
    return drivers;
}

VeylStore& requireStore(const compat::Ruduvuza& basis)
{
    VeylStore* store = basis.speicher();
    if (!store)
        throw StateError(kNoStore);
    return *store;
}

VeylSession requireSession(const compat::Ruduvuza& basis)
{
    const std::optional<VeylSession> session = basis.sitzung();
    if (!session)
        throw StateError(compat::Ruduvuza::nichtAngemeldet());
    return *session;
}

VeylMap storedMap(const TrainDriver& driver)
{
    return day_document::fuerSpeicher(driver.toFirestore());
}

} // namespace

VeylStream<QList<TrainDriver>> TrainDriverService::getTrainDriversStream(std::optional<QString> tenantId) const
{
    VeylStore* store = m_basis.speicher();
    const std::optional<VeylSession> session = m_basis.sitzung();
    if (!store || !session)
        return veylStreamOf(QList<TrainDriver>());
    if (tenantId && !tenantId->isEmpty() && *tenantId != session->tenant().value())
        return veylStreamOf(QList<TrainDriver>());
    return store->watch(VeylQuery::of(collections::trainDrivers, *session)).map(&linkedDrivers);
}

QCoro::Task<void> TrainDriverService::addTrainDriver(TrainDriver driver) const
{
    VeylStore& store = requireStore(m_basis);
    VeylMap map = storedMap(driver);
    const VeylSession session = requireSession(m_basis);
    co_await store.create(collections::trainDrivers, std::move(map), session);
}

QCoro::Task<void> TrainDriverService::updateTrainDriver(TrainDriver driver) const
{
    VeylStore& store = requireStore(m_basis);
    VeylMap map = storedMap(driver);
    const VeylSession session = requireSession(m_basis);
    co_await store.write(collections::trainDrivers, driver.id, std::move(map), session);
}

QCoro::Task<void> TrainDriverService::deleteTrainDriver(QString id) const
{
    VeylStore& store = requireStore(m_basis);
    const VeylSession session = requireSession(m_basis);
    co_await store.remove(collections::trainDrivers, id, session);
}

} // namespace veyl::legacy::tf_admin
