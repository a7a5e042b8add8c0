#pragma once

#include "fleet/fleet_repository.h"

#include "memory_file_store.h"
#include "run_task.h"
#include "session_of.h"
#include "tenant_test_store.h"

#include <QList>
#include <QString>

#include <exception>
#include <functional>

namespace veyl::fleet::fixture {

// The in-memory store whose document adds can be made to fail, to show
// what happens to a file uploaded before its record.
class FleetTestStore : public veyl::testing::TenantTestStore {
public:
    int failAdds = 0;
    int adds = 0;

    QList<VeylDocument> all(const QString& path) { return veyl::testing::runTask(MemoryStore::rawFetch(path, {}, {}, std::nullopt)); }

protected:
    QCoro::Task<QString> rawAdd(QString path, VeylMap map) override
    {
        ++adds;
        if (failAdds > 0) {
            --failAdds;
            throw StateError(QStringLiteral("[unavailable] Schreiben gestoert"));
        }
        return MemoryStore::rawAdd(std::move(path), std::move(map));
    }
};

inline VeylSession fleetOffice() { return veyl::testing::sessionOf("t1", "chef", {VeylRole::admin}); }
inline VeylSession fleetDispatcher() { return veyl::testing::sessionOf("t1", "dispo", {VeylRole::dispatcher}); }
inline VeylSession fleetDriver() { return veyl::testing::sessionOf("t1", "u1", {VeylRole::driver}); }
inline VeylSession fleetUser() { return veyl::testing::sessionOf("t1", "u1", {VeylRole::user}); }

// The first list a stream delivers, waiting for it.
template <typename T>
QList<T> firstList(const VeylStream<QList<T>>& stream)
{
    std::optional<QList<T>> got;
    std::exception_ptr failure;
    VeylSubscription sub = stream.listen([&](const QList<T>& list) {
        if (!got)
            got = list;
    }, [&](std::exception_ptr e) { failure = e; });
    veyl::testing::waitUntil([&] { return got.has_value() || failure; });
    if (failure)
        std::rethrow_exception(failure);
    return got.value_or(QList<T>{});
}

inline QStringList idsOf(const QList<VeylRecord>& records)
{
    QStringList ids;
    for (const VeylRecord& record : records)
        ids.append(record.id);
    return ids;
}

// The error a call raises, as the given type; fails the test when none.
template <typename E, typename F>
std::optional<E> errorOf(F call)
{
    try {
        call();
    } catch (const E& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace veyl::fleet::fixture
