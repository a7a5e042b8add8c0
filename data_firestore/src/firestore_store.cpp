#include "firestore_store.h"

#include "docdb/database.h"
#include "docdb/plain_values.h"

#include "value/veyl_storable.h"

namespace veyl {

namespace {

static_assert(int(docdb::FilterOp::Equal) == int(VeylOp::isEqualTo));
static_assert(int(docdb::FilterOp::NotEqual) == int(VeylOp::isNotEqualTo));
static_assert(int(docdb::FilterOp::Less) == int(VeylOp::isLessThan));
static_assert(int(docdb::FilterOp::LessOrEqual) == int(VeylOp::isLessThanOrEqualTo));
static_assert(int(docdb::FilterOp::Greater) == int(VeylOp::isGreaterThan));
static_assert(int(docdb::FilterOp::GreaterOrEqual) == int(VeylOp::isGreaterThanOrEqualTo));
static_assert(int(docdb::FilterOp::In) == int(VeylOp::whereIn));
static_assert(int(docdb::FilterOp::ArrayContains) == int(VeylOp::arrayContains));

const QString kPermissionDenied = QStringLiteral("permission-denied");

QString documentPath(const QString& path, const QString& id)
{
    return path + u'/' + id;
}

[[noreturn]] void closed()
{
    throw docdb::DocDbError(QStringLiteral("unavailable"), QStringLiteral("Die Datenbank ist geschlossen."));
}

docdb::Database& open(const QPointer<docdb::Database>& database)
{
    if (!database)
        closed();
    return *database;
}

std::optional<VeylDocument> documentOf(const QString& path, const docdb::DocSnapshot& snapshot)
{
    if (!snapshot.exists)
        return std::nullopt;
    return VeylDocument(path, snapshot.id, docdb::plainData(snapshot.data));
}

QList<VeylDocument> documentsOf(const QString& path, const QList<docdb::DocSnapshot>& snapshots)
{
    QList<VeylDocument> documents;
    documents.reserve(snapshots.size());
    for (const docdb::DocSnapshot& snapshot : snapshots)
        if (snapshot.exists)
            documents.append(VeylDocument(path, snapshot.id, docdb::plainData(snapshot.data)));
    return documents;
}

// The database matches null inside an in-list itself, so every filter,
// the tenant-or-global filter ("tenantId" in null and the tenant) included,
// becomes one condition of the same operator.
docdb::Query queryOf(const QString& path, const QList<VeylFilter>& filters, const QList<VeylOrder>& orders,
                     std::optional<int> limit)
{
    docdb::Query query;
    query.collectionPath = path;
    for (const VeylFilter& filter : filters)
        query.filters.append(docdb::Filter{filter.field, docdb::FilterOp(int(filter.op)), filter.value});
    for (const VeylOrder& order : orders)
        query.orders.append(docdb::Order{order.field, order.descending});
    query.limit = limit;
    return query;
}

// A refused read names what was refused; every other failure passes as it is.
template <typename F>
auto guardRead(const QString& deniedPath, F read)
{
    try {
        return read();
    } catch (const docdb::DocDbError& error) {
        if (error.code() == kPermissionDenied)
            throw VeylReadDenied(deniedPath);
        throw;
    }
}

VeylStream<QList<VeylDocument>> watchOf(QPointer<docdb::Database> database, docdb::Query query)
{
    using Stream = VeylStream<QList<VeylDocument>>;
    return Stream([database, query](Stream::OnData onData, Stream::OnError onError) {
        if (!database) {
            onError(std::make_exception_ptr(
                docdb::DocDbError(QStringLiteral("unavailable"), QStringLiteral("Die Datenbank ist geschlossen."))));
            return VeylSubscription();
        }
        const QString path = query.collectionPath;
        return database->watchQuery(
            query, [onData, path](const QList<docdb::DocSnapshot>& snapshots) { onData(documentsOf(path, snapshots)); },
            [onError](const docdb::DocDbError& error) { onError(std::make_exception_ptr(error)); });
    });
}

// One attempt of a database transaction as the store's raw transaction:
// reads inside the transaction in the readers' plain form, writes merged at
// commit with the database's own markers.
class DocDbRawTransaction final : public VeylRawTransaction {
public:
    explicit DocDbRawTransaction(docdb::Transaction& transaction) : m_transaction(transaction) {}

    QCoro::Task<std::optional<VeylDocument>> get(QString path, QString id) override
    {
        const QString full = documentPath(path, id);
        co_return guardRead(full, [&] { return documentOf(path, m_transaction.get(full)); });
    }

    void set(const QString& path, const QString& id, const VeylMap& map) override
    {
        storable::check(map);
        m_transaction.set(documentPath(path, id), map, true);
    }

    void remove(const QString& path, const QString& id) override { m_transaction.remove(documentPath(path, id)); }

private:
    docdb::Transaction& m_transaction;
};

} // namespace

FirestoreStore::FirestoreStore(docdb::Database& database, VeylFileStore* files)
    : VeylStore(files), m_database(&database)
{
}

FirestoreStore::~FirestoreStore() = default;

QCoro::Task<std::optional<VeylDocument>> FirestoreStore::rawGet(QString path, QString id)
{
    docdb::Database& database = open(m_database);
    const QString full = documentPath(path, id);
    co_return guardRead(full, [&] { return documentOf(path, database.get(full)); });
}

QCoro::Task<QList<VeylDocument>> FirestoreStore::rawFetch(QString path, QList<VeylFilter> filters,
                                                          QList<VeylOrder> orders, std::optional<int> limit)
{
    docdb::Database& database = open(m_database);
    const docdb::Query query = queryOf(path, filters, orders, limit);
    co_return guardRead(path, [&] { return documentsOf(path, database.query(query)); });
}

VeylStream<QList<VeylDocument>> FirestoreStore::rawWatch(QString path, QList<VeylFilter> filters,
                                                         QList<VeylOrder> orders, std::optional<int> limit)
{
    return watchOf(m_database, queryOf(path, filters, orders, limit));
}

QCoro::Task<QString> FirestoreStore::rawAdd(QString path, VeylMap map)
{
    storable::check(map);
    co_return open(m_database).add(path, map);
}

QCoro::Task<void> FirestoreStore::rawSet(QString path, QString id, VeylMap map)
{
    storable::check(map);
    open(m_database).set(documentPath(path, id), map, true);
    co_return;
}

QCoro::Task<bool> FirestoreStore::rawUpdate(QString path, QString id, VeylMap map)
{
    storable::check(map);
    // Existence and the write in one database transaction.
    const QString full = documentPath(path, id);
    co_return open(m_database).runTransaction([&](docdb::Transaction& transaction) {
        if (!transaction.get(full).exists)
            return false;
        transaction.set(full, map, true);
        return true;
    });
}

QCoro::Task<void> FirestoreStore::rawDelete(QString path, QString id)
{
    open(m_database).remove(documentPath(path, id));
    co_return;
}

QCoro::Task<VeylPresence> FirestoreStore::rawPresence(QString path, QString id)
{
    // The file is the data itself: its answer is never a cache's guess.
    try {
        co_return open(m_database).exists(documentPath(path, id)) ? VeylPresence::present : VeylPresence::absent;
    } catch (...) {
    }
    co_return VeylPresence::unknown;
}

QCoro::Task<QList<VeylDocument>> FirestoreStore::rawFetchByIdPrefix(QString path, QString prefix,
                                                                    std::optional<int> limit)
{
    docdb::Query query;
    query.collectionPath = path;
    query.idPrefix = prefix;
    query.limit = limit;
    co_return documentsOf(path, open(m_database).query(query));
}

QCoro::Task<QList<VeylDocument>> FirestoreStore::rawFetchByIdRange(QString path, QString fromId, QString toId)
{
    docdb::Database& database = open(m_database);
    docdb::Query query;
    query.collectionPath = path;
    query.idFrom = fromId;
    query.idUntil = toId;
    co_return guardRead(path, [&] { return documentsOf(path, database.query(query)); });
}

VeylStream<QList<VeylDocument>> FirestoreStore::rawWatchByIdRange(QString path, QString fromId, QString toId)
{
    docdb::Query query;
    query.collectionPath = path;
    query.idFrom = fromId;
    query.idUntil = toId;
    return watchOf(m_database, query);
}

QCoro::Task<void> FirestoreStore::rawTransaction(RawHandler handler)
{
    return transact(m_database, std::move(handler));
}

QCoro::Task<void> FirestoreStore::transact(QPointer<docdb::Database> database, RawHandler handler)
{
    for (int attempt = 1;; ++attempt) {
        docdb::Transaction transaction = open(database).beginTransaction();
        DocDbRawTransaction raw(transaction);
        co_await handler(raw);
        // The handler may have waited; a database closed meanwhile fails here.
        open(database);
        if (transaction.tryCommit())
            co_return;
        if (attempt >= docdb::Database::kMaxTransactionAttempts)
            throw docdb::DocDbError(QStringLiteral("aborted"),
                                    QStringLiteral("Transaktion nach gleichzeitigen Änderungen wiederholen."));
    }
}

} // namespace veyl
