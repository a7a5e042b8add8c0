#pragma once

#include "async/veyl_completion.h"
#include "errors/errors.h"

#include "tenant_test_store.h"

#include <QStringList>

#include <memory>

namespace veyl::testing {

// The counting store with what the roster's tests look at: the documents
// read one by one, the paths queried, the day documents written, and gates
// that hold day-range reads or writes until the test opens them.
class RosterTestStore : public TenantTestStore {
public:
    QStringList readIds;
    QStringList fetchedPaths;
    int dayWrites = 0;
    bool failDayWrites = false;
    // While set and not finished, transactions and day-range reads wait.
    std::shared_ptr<VeylCompletion> writeGate;
    std::shared_ptr<VeylCompletion> rangeGate;

    int dayRangeReads() const
    {
        int count = 0;
        for (const QString& path : fetchedPaths)
            count += path.endsWith(QStringLiteral("/dailyEntries")) ? 1 : 0;
        return count;
    }

protected:
    QCoro::Task<std::optional<VeylDocument>> rawGet(QString path, QString id) override
    {
        readIds.append(id);
        return TenantTestStore::rawGet(std::move(path), std::move(id));
    }

    QCoro::Task<QList<VeylDocument>> rawFetch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                              std::optional<int> limit) override
    {
        fetchedPaths.append(path);
        std::shared_ptr<VeylCompletion> gate = path.endsWith(QStringLiteral("/dailyEntries")) ? rangeGate : nullptr;
        return held(this, gate, std::move(path), std::move(filters), std::move(orders), limit);
    }

    QCoro::Task<void> rawTransaction(RawHandler handler) override
    {
        return heldTransaction(this, writeGate, Recording{std::move(handler), this});
    }

private:
    static QCoro::Task<QList<VeylDocument>> held(RosterTestStore* self, std::shared_ptr<VeylCompletion> gate,
                                                 QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                                 std::optional<int> limit)
    {
        if (gate)
            co_await *gate;
        co_return co_await self->TenantTestStore::rawFetch(std::move(path), std::move(filters), std::move(orders),
                                                           limit);
    }

    class RecordingTransaction : public VeylRawTransaction {
    public:
        RecordingTransaction(VeylRawTransaction& inner, RosterTestStore* store) : m_inner(inner), m_store(store) {}
        QCoro::Task<std::optional<VeylDocument>> get(QString path, QString id) override
        {
            return m_inner.get(std::move(path), std::move(id));
        }
        void set(const QString& path, const QString& id, const VeylMap& map) override
        {
            if (path.endsWith(QStringLiteral("/dailyEntries"))) {
                if (m_store->failDayWrites)
                    throw StateError(QStringLiteral("Speicher gestoert: ") + id);
                ++m_store->dayWrites;
            }
            m_inner.set(path, id, map);
        }
        void remove(const QString& path, const QString& id) override { m_inner.remove(path, id); }

    private:
        VeylRawTransaction& m_inner;
        RosterTestStore* m_store;
    };

    struct Recording {
        RawHandler handler;
        RosterTestStore* store;
        QCoro::Task<void> operator()(VeylRawTransaction& tx) const { return run(handler, store, tx); }
        static QCoro::Task<void> run(RawHandler handler, RosterTestStore* store, VeylRawTransaction& tx)
        {
            RecordingTransaction recording(tx, store);
            co_await handler(recording);
        }
    };

    static QCoro::Task<void> heldTransaction(RosterTestStore* self, std::shared_ptr<VeylCompletion> gate,
                                             RawHandler handler)
    {
        if (gate)
            co_await *gate;
        co_await self->TenantTestStore::rawTransaction(std::move(handler));
    }
};

} // namespace veyl::testing
