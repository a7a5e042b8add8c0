#pragma once

#include "store/veyl_store.h"

#include "value/veyl_value.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace veyl {

// A store that keeps its documents in memory: the device's copy of the
// wagon stock and the store of every repository test. It supplies the raw
// primitives, so the scoping, stamping and write checks of VeylStore apply
// exactly as on the database, and queries follow the same value order and
// filter rule (value/veyl_value_order.h), so they find the same documents in
// the same order. Where it differs from the database store: new ids are
// "mem-1", "mem-2", …; an id prefix continues with letters too; every change
// of a path reaches every live query of that path, even when its result
// stays the same; presence is never unknown; field paths are not checked
// (the database refuses empty names and "~*/[]"); there is no file store, so
// removals sweep nothing. Writes are
// refused as the database store refuses them (storable::check on the map,
// then on the merged document; paths without a UTF-8 form), with nothing
// written.
//
// Transactions run one at a time, each on a snapshot of all documents; a
// change made outside the transaction while its handler waits makes the
// attempt start over, five times at most. A handler must therefore not
// write through the store itself (VeylStore's checked writes run as
// transactions too, and would wait for the handler that waits for them):
// it writes through the raw transaction it is given. Documents are handed
// out as copies: nothing a caller does to a returned map reaches the store.
//
// Live queries and running transactions keep the store's state alive, so a
// store destroyed before them leaves no dangling access behind.
class MemoryStore : public VeylStore {
public:
    // The documents of one path for seedAll: id and fields, in this order.
    using Seed = QList<std::pair<QString, VeylMap>>;

    // The time that server-time markers become; the local clock by default.
    using Clock = std::function<DateTime()>;

    MemoryStore();
    // A store whose server time is `clock`, so a test can say what a write's
    // time is instead of waiting for the clock to move on.
    explicit MemoryStore(Clock clock);
    ~MemoryStore() override;

    // Stores a copy of each field map under its id, replacing a stored
    // document of that id (no merge, markers are kept as they are), and
    // notifies the path after each document.
    void seedAll(const QString& path, const Seed& documents);

protected:
    QCoro::Task<std::optional<VeylDocument>> rawGet(QString path, QString id) override;
    QCoro::Task<QList<VeylDocument>> rawFetch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                              std::optional<int> limit) override;
    VeylStream<QList<VeylDocument>> rawWatch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                             std::optional<int> limit) override;
    QCoro::Task<QString> rawAdd(QString path, VeylMap map) override;
    QCoro::Task<void> rawSet(QString path, QString id, VeylMap map) override;
    QCoro::Task<void> rawDelete(QString path, QString id) override;
    QCoro::Task<VeylPresence> rawPresence(QString path, QString id) override;
    QCoro::Task<void> rawTransaction(RawHandler handler) override;

private:
    struct Core;
    // A transaction keeps the state it works on alive by itself.
    static QCoro::Task<void> transact(std::shared_ptr<Core> core, RawHandler handler);

    std::shared_ptr<Core> m_core;
};

namespace memory_store {

// The stored map merged with the incoming one: a deletion marker removes its
// key, a map merges into a stored map (or into an empty one), every other
// value (lists too) replaces the stored one. Server-time markers are not
// touched here.
VeylMap merge(const VeylMap& stored, const VeylMap& incoming);

} // namespace memory_store

} // namespace veyl
