#include "logbook_repository.h"

#include "logbook/logbook_codec.h"

#include "collection/veyl_collections.h"
#include "tenant/tenant_features.h"

namespace veyl::logbook {

namespace {

void checkDeviceId(const QString& id)
{
    if (id.isEmpty() || id.contains(u'/'))
        throw ArgumentError(QStringLiteral("Kennung vom Geraet noetig"), QStringLiteral("id"), id);
}

QCoro::Task<std::optional<bool>> readRelease(VeylStore* store, std::optional<VeylSession> session)
{
    if (!session)
        co_return false;
    try {
        const std::optional<VeylDocument> tenant
            = co_await store->read(collections::tenants, session->tenant().value(), *session);
        const std::optional<VeylMap> data = tenant ? std::optional<VeylMap>(tenant->data()) : std::nullopt;
        co_return TenantOwnerFeatures::fromData(data).isEnabled(TenantOwnerFeatures::kLogbook);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<QList<VeylRecord>> fetchAllOf(std::shared_ptr<LogbookRepository> repository, VeylSession session)
{
    // The embedded store has no device cache: every fetch reads the database.
    VeylQuery all = VeylQuery::of(repository->collection(), session);
    const QList<VeylDocument> documents = co_await repository->store().fetch(std::move(all));
    QList<VeylRecord> records;
    records.reserve(documents.size());
    for (const VeylDocument& document : documents)
        records.append({document.id(), LogbookCodec::fromServer(document.id(), document.data())});
    co_return records;
}

QCoro::Task<std::optional<VeylMap>> readLiveOf(std::shared_ptr<LogbookRepository> repository, QString id,
                                               VeylSession session)
{
    const std::optional<VeylDocument> document
        = co_await repository->store().readLive(repository->collection(), id, session);
    if (!document)
        co_return std::nullopt;
    co_return LogbookCodec::fromServer(document->id(), document->data());
}

QCoro::Task<void> saveOf(std::shared_ptr<LogbookRepository> repository, QString id, VeylMap data)
{
    VeylRecord record{std::move(id), std::move(data)};
    co_await repository->save(std::move(record));
}

QCoro::Task<void> removeOf(std::shared_ptr<LogbookRepository> repository, QString id)
{
    co_await repository->remove(std::move(id));
}

} // namespace

LogbookRepository::LogbookRepository(VeylStore* store, const VeylSessionSource* sessions, VeylCollection collection)
    : VeylRepository<VeylRecord>(store, sessions, collection, &veylRecordCodec())
{
}

QCoro::Task<QString> LogbookRepository::save(VeylRecord record)
{
    checkDeviceId(record.id);
    return VeylRepository<VeylRecord>::save(std::move(record));
}

QCoro::Task<std::optional<bool>> LogbookRepository::releaseStatus()
{
    return readRelease(&store(), sessionSource().sessionOrNull());
}

LogbookServer::LogbookServer(std::shared_ptr<LogbookRepository> repository) : m_repository(std::move(repository)) {}

QCoro::Task<QList<VeylRecord>> LogbookServer::fetchAll()
{
    return fetchAllOf(m_repository, m_repository->session());
}

QCoro::Task<std::optional<VeylMap>> LogbookServer::readLive(QString id)
{
    return readLiveOf(m_repository, std::move(id), m_repository->session());
}

QCoro::Task<void> LogbookServer::save(QString id, VeylMap data)
{
    return saveOf(m_repository, std::move(id), std::move(data));
}

QCoro::Task<void> LogbookServer::remove(QString id) { return removeOf(m_repository, std::move(id)); }

} // namespace veyl::logbook
