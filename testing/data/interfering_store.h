#pragma once

#include "store/memory_store.h"

#include <functional>
#include <utility>

namespace veyl::testing {

// The in-memory store with another writer's change landing in the middle of
// a transaction: `interfere` runs once, at the first read of the next
// transaction, as a concurrent commit would land between a read and the
// write. The store then runs the transaction's attempt again.
class InterferingStore : public MemoryStore {
public:
    using MemoryStore::MemoryStore;

    // Runs once and is cleared; writes through seedAll, outside the
    // transaction.
    std::function<void(InterferingStore&)> interfere;
    // Attempts of transaction handlers, counted over all transactions.
    int attempts = 0;

protected:
    QCoro::Task<void> rawTransaction(RawHandler handler) override
    {
        return MemoryStore::rawTransaction(Interfered{std::move(handler), this});
    }

private:
    class InterferedTransaction : public VeylRawTransaction {
    public:
        InterferedTransaction(VeylRawTransaction& inner, InterferingStore* store) : m_inner(inner), m_store(store) {}
        QCoro::Task<std::optional<VeylDocument>> get(QString path, QString id) override
        {
            if (m_store->interfere) {
                const auto change = std::exchange(m_store->interfere, {});
                change(*m_store);
            }
            return m_inner.get(std::move(path), std::move(id));
        }
        void set(const QString& path, const QString& id, const VeylMap& map) override { m_inner.set(path, id, map); }
        void remove(const QString& path, const QString& id) override { m_inner.remove(path, id); }

    private:
        VeylRawTransaction& m_inner;
        InterferingStore* m_store;
    };

    struct Interfered {
        RawHandler handler;
        InterferingStore* store;
        QCoro::Task<void> operator()(VeylRawTransaction& tx) const { return run(handler, store, tx); }
        static QCoro::Task<void> run(RawHandler handler, InterferingStore* store, VeylRawTransaction& tx)
        {
            ++store->attempts;
            InterferedTransaction interfered(tx, store);
            co_await handler(interfered);
        }
    };
};

} // namespace veyl::testing
