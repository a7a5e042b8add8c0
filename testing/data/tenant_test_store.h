#pragma once

#include "store/memory_store.h"

#include "errors/errors.h"

#include "run_task.h"

#include <functional>
#include <memory>

namespace veyl::testing {

// The in-memory store with counters of what reached it and switches that
// make reads or writes fail, for the tenant services' tests.
class TenantTestStore : public MemoryStore {
public:
    using MemoryStore::MemoryStore;

    int reads = 0;
    int fetches = 0;
    int transactions = 0;
    // Every set of a raw transaction, counted over all transactions.
    int sets = 0;
    bool failReads = false;
    bool failTransactions = false;
    // The set with this number (counted from 1 over all transactions) fails.
    int failSetNumber = 0;
    // Called before each read inside a transaction, with the document's path
    // and id: a change made here lands while the transaction runs, as one of
    // another user would.
    std::function<void(const QString& path, const QString& id)> duringTransactionRead;

    static QString tenantsPath() { return QStringLiteral("tenants"); }

    void seedTenant(const QString& id, const VeylMap& data) { seedAll(tenantsPath(), {{id, data}}); }

    // A stored document, read without counting.
    std::optional<VeylDocument> peek(const QString& path, const QString& id)
    {
        return runTask(MemoryStore::rawGet(path, id));
    }
    // The stored fields of a tenant document (empty when missing).
    VeylMap tenant(const QString& id)
    {
        const std::optional<VeylDocument> document = peek(tenantsPath(), id);
        return document ? document->data() : VeylMap();
    }

protected:
    QCoro::Task<std::optional<VeylDocument>> rawGet(QString path, QString id) override
    {
        ++reads;
        if (failReads)
            throw StateError(QStringLiteral("offline"));
        return MemoryStore::rawGet(std::move(path), std::move(id));
    }

    QCoro::Task<QList<VeylDocument>> rawFetch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                              std::optional<int> limit) override
    {
        ++fetches;
        if (failReads)
            throw StateError(QStringLiteral("offline"));
        return MemoryStore::rawFetch(std::move(path), std::move(filters), std::move(orders), limit);
    }

    QCoro::Task<void> rawTransaction(RawHandler handler) override
    {
        ++transactions;
        if (failTransactions)
            throw StateError(QStringLiteral("Speicher gestoert"));
        return MemoryStore::rawTransaction(Counted{std::move(handler), this});
    }

private:
    // Hands the handler a transaction that counts (and may fail) its sets.
    class CountingTransaction : public VeylRawTransaction {
    public:
        CountingTransaction(VeylRawTransaction& inner, TenantTestStore* store) : m_inner(inner), m_store(store) {}
        // failReads fails a read through a transaction too.
        QCoro::Task<std::optional<VeylDocument>> get(QString path, QString id) override
        {
            if (m_store->failReads)
                throw StateError(QStringLiteral("offline"));
            if (m_store->duringTransactionRead)
                m_store->duringTransactionRead(path, id);
            return m_inner.get(std::move(path), std::move(id));
        }
        void set(const QString& path, const QString& id, const VeylMap& map) override
        {
            if (++m_store->sets == m_store->failSetNumber)
                throw StateError(QStringLiteral("Schreiben gestoert"));
            m_inner.set(path, id, map);
        }
        void remove(const QString& path, const QString& id) override { m_inner.remove(path, id); }

    private:
        VeylRawTransaction& m_inner;
        TenantTestStore* m_store;
    };

    struct Counted {
        RawHandler handler;
        TenantTestStore* store;
        QCoro::Task<void> operator()(VeylRawTransaction& tx) const { return run(handler, store, tx); }
        static QCoro::Task<void> run(RawHandler handler, TenantTestStore* store, VeylRawTransaction& tx)
        {
            CountingTransaction counting(tx, store);
            co_await handler(counting);
        }
    };
};

} // namespace veyl::testing
