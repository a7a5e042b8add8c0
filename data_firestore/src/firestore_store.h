#pragma once

#include "store/veyl_store.h"

#include <QPointer>

namespace veyl::docdb {
class Database;
}

namespace veyl {

// The store of the running program, over the embedded document database of
// the installation. It supplies the raw primitives: documents are handed out
// in the readers' plain form (timestamps as local date-times, references as
// path texts, geo points as maps with "latitude" and "longitude"); the
// markers VeylServerTime and VeylDelete are the database's own and resolved
// at commit; filters map one to one onto the database's operators, including
// a whereIn list that holds null (the database matches null in an in-list
// itself, so the tenant-or-global filter needs no disjunction); id prefixes
// and ranges are id-range queries, so a prefix continues with digits and
// punctuation but not with letters. A read refused by the database
// ("permission-denied") becomes VeylReadDenied. Every write first passes
// storable::check (ArgumentError beyond the document limits or for a text
// without a UTF-8 form) before the database copies the map; the database
// checks the merged document again. A query leaves out a stored document it
// cannot decode (and logs it); a single read of it fails with "data-loss".
//
// The database is the data itself: there is no offline cache, so every read
// is a live read and presence is present or absent (unknown only when the
// read fails). Transactions are the database's optimistic ones, retried up to
// its limit of attempts.
class FirestoreStore : public VeylStore {
public:
    // files: the file store that removals sweep (may be absent). Both must
    // outlive the store.
    explicit FirestoreStore(docdb::Database& database, VeylFileStore* files = nullptr);
    ~FirestoreStore() override;

protected:
    QCoro::Task<std::optional<VeylDocument>> rawGet(QString path, QString id) override;
    QCoro::Task<QList<VeylDocument>> rawFetch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                              std::optional<int> limit) override;
    VeylStream<QList<VeylDocument>> rawWatch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                             std::optional<int> limit) override;
    QCoro::Task<QString> rawAdd(QString path, VeylMap map) override;
    QCoro::Task<void> rawSet(QString path, QString id, VeylMap map) override;
    QCoro::Task<bool> rawUpdate(QString path, QString id, VeylMap map) override;
    QCoro::Task<void> rawDelete(QString path, QString id) override;
    QCoro::Task<VeylPresence> rawPresence(QString path, QString id) override;
    QCoro::Task<QList<VeylDocument>> rawFetchByIdPrefix(QString path, QString prefix,
                                                        std::optional<int> limit) override;
    QCoro::Task<QList<VeylDocument>> rawFetchByIdRange(QString path, QString fromId, QString toId) override;
    VeylStream<QList<VeylDocument>> rawWatchByIdRange(QString path, QString fromId, QString toId) override;
    QCoro::Task<void> rawTransaction(RawHandler handler) override;

private:
    static QCoro::Task<void> transact(QPointer<docdb::Database> database, RawHandler handler);

    QPointer<docdb::Database> m_database;
};

} // namespace veyl
