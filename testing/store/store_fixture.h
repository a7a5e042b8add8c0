// The two stores under test for the suites that run the same cases over
// every VeylStore implementation, each with direct access to what it holds.
#pragma once

#include "firestore_store.h"

#include "run_task.h"
#include "session_of.h"
#include "temp_folder.h"

#include "docdb/database.h"
#include "store/memory_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace veyl::testing {

// The store of the implementation under test, opened up for set-up and
// inspection: seed and peek pass no scope and no rule.
template <typename Base>
class OpenStore final : public Base {
public:
    template <typename... Args>
    explicit OpenStore(Args&&... args) : Base(std::forward<Args>(args)...)
    {
    }

    void seed(const QString& path, const QString& id, const VeylMap& map) { runTask(Base::rawSet(path, id, map)); }
    std::optional<VeylDocument> peek(const QString& path, const QString& id)
    {
        return runTask(Base::rawGet(path, id));
    }
    QList<VeylDocument> peekAll(const QString& path) { return runTask(Base::rawFetch(path, {}, {}, std::nullopt)); }
};

// One store under test.
class StoreUnderTest {
public:
    virtual ~StoreUnderTest() = default;
    virtual VeylStore& store() = 0;
    virtual void seed(const QString& path, const QString& id, const VeylMap& map) = 0;
    // The stored document as it is, none when missing.
    virtual std::optional<VeylDocument> peek(const QString& path, const QString& id) = 0;
    // Every stored document of the collection path.
    virtual QList<VeylDocument> peekAll(const QString& path) = 0;
};

template <typename Store>
class StoreUnderTestOf final : public StoreUnderTest {
public:
    template <typename... Args>
    explicit StoreUnderTestOf(Args&&... args) : m_store(std::forward<Args>(args)...)
    {
    }
    VeylStore& store() override { return m_store; }
    void seed(const QString& path, const QString& id, const VeylMap& map) override { m_store.seed(path, id, map); }
    std::optional<VeylDocument> peek(const QString& path, const QString& id) override
    {
        return m_store.peek(path, id);
    }
    QList<VeylDocument> peekAll(const QString& path) override { return m_store.peekAll(path); }

private:
    OpenStore<Store> m_store;
};

// The database store over its own file in a fresh folder.
class DatabaseUnderTest final : public StoreUnderTest {
public:
    DatabaseUnderTest()
        : m_database(docdb::Database::open(m_folder.file(QStringLiteral("daten.db")))),
          m_store(std::make_unique<StoreUnderTestOf<FirestoreStore>>(*m_database))
    {
    }
    VeylStore& store() override { return m_store->store(); }
    void seed(const QString& path, const QString& id, const VeylMap& map) override { m_store->seed(path, id, map); }
    std::optional<VeylDocument> peek(const QString& path, const QString& id) override
    {
        return m_store->peek(path, id);
    }
    QList<VeylDocument> peekAll(const QString& path) override { return m_store->peekAll(path); }

private:
    TempFolder m_folder;
    std::unique_ptr<docdb::Database> m_database;
    std::unique_ptr<StoreUnderTestOf<FirestoreStore>> m_store;
};

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<StoreUnderTest>()> make;
};

inline void PrintTo(const StoreKind& kind, std::ostream* out)
{
    *out << kind.name;
}

inline const StoreKind kStoreKinds[] = {
    {"database", [] { return std::unique_ptr<StoreUnderTest>(std::make_unique<DatabaseUnderTest>()); }},
    {"memory",
     [] { return std::unique_ptr<StoreUnderTest>(std::make_unique<StoreUnderTestOf<MemoryStore>>()); }},
};

// The name of a case of a suite instantiated over kStoreKinds.
inline std::string storeKindName(const ::testing::TestParamInfo<StoreKind>& info)
{
    return std::string(info.param.name);
}

} // namespace veyl::testing
