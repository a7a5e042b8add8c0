// What every VeylStore promises, whatever keeps its documents: one suite,
// run over each store implementation.
#include "firestore_store.h"

#include "run_task.h"
#include "session_of.h"
#include "temp_folder.h"

#include "collection/veyl_collections.h"
#include "document/veyl_record.h"
#include "docdb/database.h"
#include "files/veyl_file_store.h"
#include "store/memory_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <memory>

namespace veyl {
namespace {

using testing::runTask;
using testing::sessionOf;
using testing::waitUntil;

// A file store over a set of paths that records deletions; deletions of the
// paths in failing fail.
class RecordingFileStore final : public VeylFileStore {
public:
    QSet<QString> stored;
    QSet<QString> failing;
    QStringList deleted;

protected:
    QCoro::Task<QString> rawPut(QString path, QByteArray, QString) override
    {
        stored.insert(path);
        co_return path;
    }
    QCoro::Task<void> rawPutOnce(QString path, QByteArray, QString) override
    {
        stored.insert(path);
        co_return;
    }
    QCoro::Task<std::optional<QByteArray>> rawGet(QString path) override
    {
        if (!stored.contains(path))
            co_return std::nullopt;
        co_return QByteArray("x");
    }
    QCoro::Task<bool> rawDelete(QString path) override
    {
        deleted.append(path);
        if (failing.contains(path))
            throw StateError(QStringLiteral("Speicher gestoert"));
        co_return stored.remove(path);
    }
};

// A store of the implementation under test that counts its reads and can
// let another writer in between the first read of a transaction and its
// commit, as another device would.
template <typename Base>
class ProbedStore final : public Base {
public:
    template <typename... Args>
    explicit ProbedStore(Args&&... args) : Base(std::forward<Args>(args)...)
    {
    }

    int reads = 0;

    // Stores the map directly (no scope, no checks), as seed data.
    void seed(const QString& path, const QString& id, const VeylMap& map) { runTask(Base::rawSet(path, id, map)); }

    // The next transaction gets this write right after its first read.
    void interleaveOnce(const QString& path, const QString& id, const VeylMap& map)
    {
        m_pending = Pending{path, id, map};
    }

    QCoro::Task<void> applyPending()
    {
        if (!m_pending)
            co_return;
        const Pending pending = *m_pending;
        m_pending.reset();
        co_await Base::rawSet(pending.path, pending.id, pending.map);
    }

protected:
    QCoro::Task<std::optional<VeylDocument>> rawGet(QString path, QString id) override
    {
        ++reads;
        return Base::rawGet(std::move(path), std::move(id));
    }
    QCoro::Task<QList<VeylDocument>> rawFetch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                              std::optional<int> limit) override
    {
        ++reads;
        return Base::rawFetch(std::move(path), std::move(filters), std::move(orders), limit);
    }
    QCoro::Task<QList<VeylDocument>> rawFetchByIdRange(QString path, QString fromId, QString toId) override
    {
        ++reads;
        return Base::rawFetchByIdRange(std::move(path), std::move(fromId), std::move(toId));
    }
    VeylStream<QList<VeylDocument>> rawWatchByIdRange(QString path, QString fromId, QString toId) override
    {
        ++reads;
        return Base::rawWatchByIdRange(std::move(path), std::move(fromId), std::move(toId));
    }
    QCoro::Task<void> rawTransaction(VeylStore::RawHandler handler) override
    {
        return Base::rawTransaction(Attempt{this, std::move(handler)});
    }

private:
    struct Pending {
        QString path;
        QString id;
        VeylMap map;
    };

    class Proxy final : public VeylRawTransaction {
    public:
        Proxy(VeylRawTransaction& inner, ProbedStore* store) : m_inner(inner), m_store(store) {}
        QCoro::Task<std::optional<VeylDocument>> get(QString path, QString id) override
        {
            return read(&m_inner, m_store, std::move(path), std::move(id));
        }
        void set(const QString& path, const QString& id, const VeylMap& map) override { m_inner.set(path, id, map); }
        void remove(const QString& path, const QString& id) override { m_inner.remove(path, id); }

    private:
        static QCoro::Task<std::optional<VeylDocument>> read(VeylRawTransaction* inner, ProbedStore* store,
                                                             QString path, QString id)
        {
            ++store->reads;
            std::optional<VeylDocument> document = co_await inner->get(path, id);
            co_await store->applyPending();
            co_return document;
        }

        VeylRawTransaction& m_inner;
        ProbedStore* m_store;
    };

    struct Attempt {
        ProbedStore* store;
        VeylStore::RawHandler handler;
        QCoro::Task<void> operator()(VeylRawTransaction& raw) const { return run(store, handler, raw); }
        static QCoro::Task<void> run(ProbedStore* store, VeylStore::RawHandler handler, VeylRawTransaction& raw)
        {
            Proxy proxy(raw, store);
            co_await handler(proxy);
        }
    };

    std::optional<Pending> m_pending;
};

// One store under test with what the suite needs around it.
class Harness {
public:
    virtual ~Harness() = default;
    virtual VeylStore& store() = 0;
    virtual int reads() const = 0;
    virtual void resetReads() = 0;
    virtual void seed(const QString& path, const QString& id, const VeylMap& map) = 0;
    virtual void interleaveOnce(const QString& path, const QString& id, const VeylMap& map) = 0;

    RecordingFileStore files;
    // The database store's id prefix stops before letters; the in-memory one does not.
    bool prefixContinuesWithLetters = false;
    // The database store hands out plain values and sweeps files.
    bool isDatabase = false;
};

template <typename Store>
class HarnessOf final : public Harness {
public:
    template <typename... Args>
    explicit HarnessOf(Args&&... args) : m_store(std::forward<Args>(args)...)
    {
    }
    VeylStore& store() override { return m_store; }
    int reads() const override { return m_store.reads; }
    void resetReads() override { m_store.reads = 0; }
    void seed(const QString& path, const QString& id, const VeylMap& map) override { m_store.seed(path, id, map); }
    void interleaveOnce(const QString& path, const QString& id, const VeylMap& map) override
    {
        m_store.interleaveOnce(path, id, map);
    }

private:
    Store m_store;
};

// The database store with its own file in a fresh folder.
class DatabaseHarness final : public Harness {
public:
    DatabaseHarness() : m_database(docdb::Database::open(m_folder.file(QStringLiteral("daten.db"))))
    {
        m_store = std::make_unique<HarnessOf<ProbedStore<FirestoreStore>>>(*m_database, &files);
        isDatabase = true;
    }
    VeylStore& store() override { return m_store->store(); }
    int reads() const override { return m_store->reads(); }
    void resetReads() override { m_store->resetReads(); }
    void seed(const QString& path, const QString& id, const VeylMap& map) override { m_store->seed(path, id, map); }
    void interleaveOnce(const QString& path, const QString& id, const VeylMap& map) override
    {
        m_store->interleaveOnce(path, id, map);
    }

private:
    testing::TempFolder m_folder;
    std::unique_ptr<docdb::Database> m_database;
    std::unique_ptr<HarnessOf<ProbedStore<FirestoreStore>>> m_store;
};

std::unique_ptr<Harness> memoryHarness()
{
    auto harness = std::make_unique<HarnessOf<ProbedStore<MemoryStore>>>();
    harness->prefixContinuesWithLetters = true;
    return harness;
}

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<Harness>()> make;
};

void PrintTo(const StoreKind& kind, std::ostream* out)
{
    *out << kind.name;
}

const StoreKind kStoreKinds[] = {
    {"database", [] { return std::unique_ptr<Harness>(std::make_unique<DatabaseHarness>()); }},
    {"memory", memoryHarness},
};

// --- Sessions and descriptors --------------------------------------------

VeylSession user() { return sessionOf("t1", "u1", {VeylRole::user}); }
VeylSession colleague() { return sessionOf("t1", "u2", {VeylRole::user}); }
VeylSession admin() { return sessionOf("t1", "a1", {VeylRole::admin}); }
VeylSession owner() { return sessionOf("t1", "o1", {VeylRole::owner}); }
VeylSession accounting() { return sessionOf("t1", "b1", {VeylRole::accounting}); }

constexpr VeylCollection kShared{u"probe_shared", VeylScope::shared, VeylWriteRules::everyone};
constexpr VeylCollection kPerTenant{u"probe_tenant", VeylScope::perTenant, VeylWriteRules::everyone};
constexpr VeylCollection kPerUser{u"probe_user", VeylScope::perUser, VeylWriteRules::everyone};
constexpr VeylCollection kUnderUser{u"probe_under_user", VeylScope::underUser, VeylWriteRules::everyone};
constexpr VeylCollection kUnderTenant{u"probe_under_tenant", VeylScope::underTenant, VeylWriteRules::everyone};
constexpr VeylCollection kUnderTenantUser{u"probe_entries", VeylScope::underTenantUser, VeylWriteRules::everyone};
constexpr VeylCollection kTenantOrGlobal{u"probe_global", VeylScope::tenantOrGlobal, VeylWriteRules::everyone};
constexpr VeylCollection kMembers{u"probe_members", VeylScope::perTenantMembers, VeylWriteRules::everyone};

QStringList idsOf(const QList<VeylDocument>& documents)
{
    QStringList ids;
    for (const VeylDocument& document : documents)
        ids.append(document.id());
    return ids;
}

template <typename F>
std::optional<VeylWriteDenialReason> denialOf(F f)
{
    try {
        f();
    } catch (const VeylWriteDenied& denied) {
        return denied.reason();
    }
    return std::nullopt;
}

template <typename F>
QString deniedTextOf(F f)
{
    try {
        f();
    } catch (const VeylWriteDenied& denied) {
        return denied.message();
    }
    return QStringLiteral("<keine Verweigerung>");
}

template <typename F>
QString stateErrorOf(F f)
{
    try {
        f();
    } catch (const StateError& error) {
        return error.message();
    }
    return QStringLiteral("<kein Fehler>");
}

class StoreContractTest : public ::testing::TestWithParam<StoreKind> {
protected:
    StoreContractTest() : harness(GetParam().make()), store(harness->store()) {}

    std::optional<VeylMap> stored(const QString& path, const QString& id)
    {
        const std::optional<VeylDocument> document = runTask(store.rawRead(path, id, owner()));
        if (!document)
            return std::nullopt;
        return document->data();
    }
    std::optional<VeylMap> stored(const char* path, const char* id)
    {
        return stored(QString::fromUtf8(path), QString::fromUtf8(id));
    }
    void seed(const char* path, const char* id, const VeylMap& map)
    {
        harness->seed(QString::fromUtf8(path), QString::fromUtf8(id), map);
    }
    void write(const VeylCollection& collection, const char* id, const VeylMap& map, const VeylSession& session)
    {
        runTask(store.write(collection, QString::fromUtf8(id), map, session));
    }
    bool update(const VeylCollection& collection, const char* id, const VeylMap& map, const VeylSession& session)
    {
        return runTask(store.update(collection, QString::fromUtf8(id), map, session));
    }
    bool remove(const VeylCollection& collection, const char* id, const VeylSession& session)
    {
        return runTask(store.remove(collection, QString::fromUtf8(id), session));
    }
    QList<VeylDocument> fetch(const VeylQuery& query) { return runTask(store.fetch(query)); }

    std::unique_ptr<Harness> harness;
    VeylStore& store;
};

// --- Scopes ------------------------------------------------------------------

struct ScopeCase {
    const char* name;
    const VeylCollection* collection;
    const char* path;           // for t1/u1
    const char* tenantId;       // what the written document holds afterwards
    const char* userId;
    const char* foreignPath;    // where a document of someone else lies, for the scopes that filter
    VeylMap foreign;
};

TEST_P(StoreContractTest, every_scope_resolves_its_path_filters_and_stamps)
{
    const ScopeCase cases[] = {
        {"shared", &kShared, "probe_shared", "fremd", "fremd", nullptr, {}},
        {"per_tenant", &kPerTenant, "probe_tenant", "t1", "fremd", "probe_tenant", {{"tenantId", "t2"}}},
        {"per_user", &kPerUser, "probe_user", "t1", "u1", "probe_user", {{"tenantId", "t1"}, {"userId", "u2"}}},
        {"under_user", &kUnderUser, "users/u1/probe_under_user", "fremd", "fremd", nullptr, {}},
        {"under_tenant", &kUnderTenant, "tenants/t1/probe_under_tenant", "fremd", "fremd", nullptr, {}},
        {"under_tenant_user", &kUnderTenantUser, "tenants/t1/probe_entries/u1/eintraege", "fremd", "fremd", nullptr,
         {}},
        {"tenant_or_global", &kTenantOrGlobal, "probe_global", "t1", "fremd", "probe_global", {{"tenantId", "t2"}}},
        {"members", &kMembers, "probe_members", "t1", "fremd", "probe_members",
         {{"tenantId", "t1"}, {"participants", VeylList{"u2"}}}},
    };
    for (const ScopeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const VeylMap map{{"x", 1}, {"tenantId", "fremd"}, {"userId", "fremd"}, {"participants", VeylList{"u1"}}};
        const QString id = runTask(store.create(*c.collection, map, user()));
        const std::optional<VeylMap> data = stored(QString::fromUtf8(c.path), id);
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(data->value(u"tenantId"), VeylValue(c.tenantId));
        EXPECT_EQ(data->value(u"userId"), VeylValue(c.userId));
        EXPECT_EQ(data->value(u"x"), VeylValue(1));

        if (c.foreignPath)
            seed(c.foreignPath, "fremd1", c.foreign);
        const std::optional<VeylDocument> read = runTask(store.read(*c.collection, id, user()));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->path(), QString::fromUtf8(c.path));
        EXPECT_EQ(idsOf(fetch(VeylQuery::of(*c.collection, user()))), QStringList{id});
        EXPECT_FALSE(runTask(store.read(*c.collection, QStringLiteral("fremd1"), user())).has_value());
    }
}

TEST_P(StoreContractTest, presence_answers_for_the_session)
{
    write(kPerTenant, "k1", {{"x", 1}}, user());
    seed("probe_tenant", "k2", {{"tenantId", "t2"}});
    EXPECT_EQ(runTask(store.presence(kPerTenant, QStringLiteral("k1"), user())), VeylPresence::present);
    EXPECT_EQ(runTask(store.presence(kPerTenant, QStringLiteral("k2"), user())), VeylPresence::absent);
    EXPECT_EQ(runTask(store.presence(kPerTenant, QStringLiteral("k3"), user())), VeylPresence::absent);
}

// --- Writes ------------------------------------------------------------------

TEST_P(StoreContractTest, refusals_carry_their_texts)
{
    EXPECT_EQ(deniedTextOf([&] { write(collections::billingCustomers, "k1", {{"name", "A"}}, user()); }),
              QStringLiteral("VeylWriteDenied: billing_customers schreibt nur: owner, admin, accounting. Vorhanden: user"));

    seed("regulations", "g1", {{"tenantId", nullptr}, {"titel", "global"}});
    EXPECT_EQ(deniedTextOf([&] { write(collections::regulations, "g1", {{"titel", "meins"}}, admin()); }),
              QStringLiteral("VeylWriteDenied: regulations - die Kennung ist vergeben."));

    EXPECT_EQ(deniedTextOf([&] { write(collections::chats, "c1", {{"participants", VeylList{"u2"}}}, user()); }),
              QStringLiteral("VeylWriteDenied: chats - nur fuer Mitglieder."));
    EXPECT_FALSE(stored("chats", "c1").has_value());
    EXPECT_FALSE(stored("billing_customers", "k1").has_value());
}

TEST_P(StoreContractTest, update_needs_a_document_and_write_creates_one)
{
    EXPECT_FALSE(update(kPerTenant, "k1", {{"x", 1}}, user()));
    EXPECT_FALSE(update(kUnderTenant, "k1", {{"x", 1}}, user()));
    EXPECT_FALSE(stored("probe_tenant", "k1").has_value());
    EXPECT_FALSE(stored("tenants/t1/probe_under_tenant", "k1").has_value());

    write(kPerTenant, "k1", {{"x", 1}, {"n", VeylMap{{"a", 1}}}}, user());
    EXPECT_TRUE(update(kPerTenant, "k1", {{"y", 2}, {"n", VeylMap{{"b", 2}}}}, user()));
    EXPECT_EQ(*stored("probe_tenant", "k1"), (VeylMap{{"x", 1},
                                                      {"n", VeylMap{{"a", 1}, {"b", 2}}},
                                                      {"tenantId", "t1"},
                                                      {"y", 2}}));
    write(kUnderTenant, "k1", {{"x", 1}}, user());
    EXPECT_TRUE(update(kUnderTenant, "k1", {{"x", VeylDelete{}}}, user()));
    EXPECT_EQ(*stored("tenants/t1/probe_under_tenant", "k1"), VeylMap{});
}

TEST_P(StoreContractTest, a_global_regulation_is_changed_by_the_owner_only)
{
    seed("regulations", "g1", {{"tenantId", nullptr}, {"titel", "global"}});
    EXPECT_EQ(denialOf([&] { write(collections::regulations, "g1", {{"titel", "meins"}}, admin()); }),
              VeylWriteDenialReason::foreignDocument);
    EXPECT_FALSE(update(collections::regulations, "g1", {{"titel", "meins"}}, admin()));
    EXPECT_FALSE(remove(collections::regulations, "g1", admin()));

    write(collections::regulations, "g1", {{"titel", "neu"}}, owner());
    const VeylMap data = *stored("regulations", "g1");
    EXPECT_EQ(data.value(u"titel"), VeylValue("neu"));
    ASSERT_TRUE(data.contains(u"tenantId"));
    EXPECT_TRUE(data.value(u"tenantId").isNull());

    // The admin's own regulation is his tenant's.
    write(collections::regulations, "r1", {{"titel", "eigen"}, {"tenantId", nullptr}}, admin());
    EXPECT_EQ(stored("regulations", "r1")->value(u"tenantId"), VeylValue("t1"));
}

TEST_P(StoreContractTest, a_chat_is_written_by_its_members_only)
{
    EXPECT_EQ(denialOf([&] { write(collections::chats, "c1", {{"participants", VeylList{"u2"}}}, user()); }),
              VeylWriteDenialReason::notMember);
    seed("chats", "c2", {{"tenantId", "t1"}, {"participants", VeylList{"u2"}}});
    EXPECT_EQ(denialOf([&] { write(collections::chats, "c2", {{"participants", VeylList{"u1"}}}, user()); }),
              VeylWriteDenialReason::foreignDocument);
    EXPECT_EQ(stored("chats", "c2")->value(u"participants"), VeylValue(VeylList{"u2"}));
    EXPECT_EQ(denialOf([&] { runTask(store.create(collections::chats, {{"participants", VeylList{"u2"}}}, user())); }),
              VeylWriteDenialReason::notMember);

    write(collections::chats, "c3", {{"participants", VeylList{"u1", "u2"}}}, user());
    write(collections::chats, "c3", {{"titel", "Schicht"}}, colleague());
    EXPECT_EQ(stored("chats", "c3")->value(u"titel"), VeylValue("Schicht"));
}

TEST_P(StoreContractTest, retained_billing_is_refused_before_anything_is_read)
{
    harness->resetReads();
    EXPECT_EQ(stateErrorOf([&] { remove(collections::billingDocuments, "r1", accounting()); }),
              QStringLiteral("Abrechnung wird aufbewahrt. Archiv oder Korrektur verwenden."));
    EXPECT_EQ(harness->reads(), 0);
    // The write rule still comes first.
    EXPECT_EQ(denialOf([&] { remove(collections::billingDocuments, "r1", user()); }),
              VeylWriteDenialReason::missingRole);
}

// --- Queries -------------------------------------------------------------------

TEST_P(StoreContractTest, tenant_or_global_queries)
{
    seed("regulations", "eigen", {{"tenantId", "t1"}});
    seed("regulations", "fremd", {{"tenantId", "t2"}});
    seed("regulations", "global", {{"tenantId", nullptr}});
    seed("regulations", "ohne", {{"titel", "ohne Mandant"}});

    QStringList mine = idsOf(fetch(VeylQuery::of(collections::regulations, user())));
    mine.sort();
    EXPECT_EQ(mine, (QStringList{QStringLiteral("eigen"), QStringLiteral("global")}));
    // A single read takes a document without "tenantId" as global.
    EXPECT_TRUE(runTask(store.read(collections::regulations, QStringLiteral("ohne"), user())).has_value());

    QStringList all = idsOf(fetch(VeylQuery::acrossAllTenants(collections::regulations, owner())));
    all.sort();
    EXPECT_EQ(all, (QStringList{QStringLiteral("eigen"), QStringLiteral("fremd"), QStringLiteral("global"),
                                QStringLiteral("ohne")}));
}

TEST_P(StoreContractTest, filters_orders_and_limits_reach_the_store)
{
    write(kPerTenant, "a", {{"n", 3}, {"g", "x"}}, user());
    write(kPerTenant, "b", {{"n", 1}, {"g", "x"}}, user());
    write(kPerTenant, "c", {{"n", 2}, {"g", "y"}}, user());
    write(kPerTenant, "d", {{"n", 5}, {"g", "x"}}, colleague());
    seed("probe_tenant", "e", {{"tenantId", "t2"}, {"n", 0}, {"g", "x"}});

    EXPECT_EQ(idsOf(fetch(VeylQuery::of(kPerTenant, user(), {{"g", VeylOp::isEqualTo, "x"}}, {{"n", false}}))),
              (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("d")}));
    EXPECT_EQ(idsOf(fetch(VeylQuery::of(kPerTenant, user(), {{"n", VeylOp::isGreaterThanOrEqualTo, 2}},
                                        {{"n", true}}, 2))),
              (QStringList{QStringLiteral("d"), QStringLiteral("a")}));
    EXPECT_EQ(idsOf(fetch(VeylQuery::of(kPerTenant, user(), {{"g", VeylOp::whereIn, VeylList{"y", "z"}}}))),
              QStringList{QStringLiteral("c")});
}

// One value order and one filter rule for every store: a field that is
// missing, null, NaN, -0.0 or of another kind is treated alike, and ties go
// by id, whatever order the documents were written in.
TEST_P(StoreContractTest, queries_treat_missing_null_nan_zero_and_mixed_kinds_alike)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<const char*, VeylMap> documents[] = {
        {"z", {{"n", 0}}},
        {"text", {{"n", "5"}}},
        {"nz", {{"n", -0.0}}},
        {"nested", {{"a", VeylMap{{"b", "x"}}}}},
        {"i5", {{"n", 5}, {"k", 1}}},
        {"flat", {{"a.b", "x"}}},
        {"none", {{"andere", 1}}},
        {"nan", {{"n", nan}}},
        {"d5", {{"n", 5.0}, {"k", 2}}},
        {"null", {{"n", nullptr}}},
        {"half", {{"n", 2.5}}},
        {"list", {{"n", VeylList{1}}}},
        {"no", {{"n", false}}},
        {"map", {{"n", VeylMap{{"a", 1}}}}},
        {"time", {{"n", DateTime::utc(2024, 3, 1)}}},
    };
    for (const auto& [id, map] : documents)
        seed("probe_shared", id, map);

    struct Case {
        const char* name;
        QList<VeylFilter> filters;
        QList<VeylOrder> orders;
        std::optional<int> limit;
        QStringList expected;
    };
    const Case cases[] = {
        {"no_orders_answer_in_id_order", {}, {}, 4, {"d5", "flat", "half", "i5"}},
        {"not_equal_skips_missing_and_null", {{"n", VeylOp::isNotEqualTo, 5}}, {}, {},
         {"half", "list", "map", "nan", "no", "nz", "text", "time", "z"}},
        {"not_equal_null_takes_every_value", {{"n", VeylOp::isNotEqualTo, nullptr}}, {}, {},
         {"d5", "half", "i5", "list", "map", "nan", "no", "nz", "text", "time", "z"}},
        {"greater_than_takes_numbers_only", {{"n", VeylOp::isGreaterThan, 0}}, {}, {}, {"d5", "half", "i5"}},
        {"less_or_equal_zero_takes_both_zeros_but_not_nan", {{"n", VeylOp::isLessThanOrEqualTo, 0.0}}, {}, {},
         {"nz", "z"}},
        {"less_than_nan_matches_nothing", {{"n", VeylOp::isLessThan, nan}}, {}, {}, {}},
        {"greater_or_equal_text_takes_texts_only", {{"n", VeylOp::isGreaterThanOrEqualTo, ""}}, {}, {}, {"text"}},
        {"less_than_a_time_takes_earlier_times_only", {{"n", VeylOp::isLessThan, DateTime::utc(2025, 1, 1)}}, {}, {},
         {"time"}},
        {"equal_zero_matches_negative_zero", {{"n", VeylOp::isEqualTo, 0}}, {}, {}, {"nz", "z"}},
        {"equal_int_matches_double", {{"n", VeylOp::isEqualTo, 5}}, {}, {}, {"d5", "i5"}},
        {"equal_nan_matches_nan", {{"n", VeylOp::isEqualTo, nan}}, {}, {}, {"nan"}},
        {"equal_null_needs_the_field", {{"n", VeylOp::isEqualTo, nullptr}}, {}, {}, {"null"}},
        {"in_takes_null_and_numbers", {{"n", VeylOp::whereIn, VeylList{nullptr, 5.0}}}, {}, {}, {"d5", "i5", "null"}},
        {"in_with_one_value_counts_as_a_list_of_one", {{"n", VeylOp::whereIn, 2.5}}, {}, {}, {"half"}},
        {"dotted_name_reads_nested_maps_only", {{"a.b", VeylOp::isEqualTo, "x"}}, {}, {}, {"nested"}},
        {"order_leaves_missing_out_and_sorts_by_kind", {}, {{"n", false}}, {},
         {"null", "no", "nan", "nz", "z", "half", "d5", "i5", "time", "text", "list", "map"}},
        {"descending_order_breaks_ties_by_id_descending", {}, {{"n", true}}, {},
         {"map", "list", "text", "time", "i5", "d5", "half", "z", "nz", "nan", "no", "null"}},
        {"later_orders_break_ties_before_the_id", {{"n", VeylOp::isEqualTo, 5}}, {{"n", false}, {"k", false}}, {},
         {"i5", "d5"}},
        {"range_with_order_and_limit", {{"n", VeylOp::isGreaterThanOrEqualTo, -1}}, {{"n", true}}, 3,
         {"i5", "d5", "half"}},
        {"order_by_another_field_leaves_out_the_documents_without_it", {{"n", VeylOp::isEqualTo, 5}},
         {{"andere", false}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idsOf(fetch(VeylQuery::of(kShared, user(), c.filters, c.orders, c.limit))), c.expected);
    }
}

TEST_P(StoreContractTest, a_live_query_follows_the_changes)
{
    QList<QStringList> emissions;
    const VeylSubscription subscription =
        store.watch(VeylQuery::of(collections::regulations, user()))
            .listen([&](const QList<VeylDocument>& documents) {
                QStringList ids = idsOf(documents);
                ids.sort();
                emissions.append(ids);
            });
    ASSERT_TRUE(waitUntil([&] { return !emissions.isEmpty(); }));
    EXPECT_TRUE(emissions.last().isEmpty());

    write(collections::regulations, "r1", {{"titel", "a"}}, admin());
    seed("regulations", "ohne", {{"titel", "ohne Mandant"}});
    seed("regulations", "global", {{"tenantId", nullptr}});
    ASSERT_TRUE(waitUntil([&] { return emissions.last().size() == 2; }));
    EXPECT_EQ(emissions.last(), (QStringList{QStringLiteral("global"), QStringLiteral("r1")}));
}

TEST_P(StoreContractTest, id_prefixes_and_ranges)
{
    for (const char* id : {"20240229", "20240301", "20240302", "202403a", "20240401"})
        write(kUnderUser, id, {{"tag", id}}, user());

    QStringList expected{QStringLiteral("20240301"), QStringLiteral("20240302")};
    if (harness->prefixContinuesWithLetters)
        expected.append(QStringLiteral("202403a"));
    EXPECT_EQ(idsOf(runTask(store.fetchByIdPrefix(kUnderUser, QStringLiteral("202403"), user()))), expected);
    EXPECT_EQ(idsOf(runTask(store.fetchByIdPrefix(kUnderUser, QStringLiteral("2024"), user(), 2))),
              (QStringList{QStringLiteral("20240229"), QStringLiteral("20240301")}));
    EXPECT_EQ(idsOf(runTask(store.fetchByIdRange(kUnderUser, QStringLiteral("20240301"), QStringLiteral("20240401"),
                                                 user()))),
              (QStringList{QStringLiteral("20240301"), QStringLiteral("20240302"), QStringLiteral("202403a"),
                           QStringLiteral("20240401")}));

    harness->resetReads();
    EXPECT_TRUE(runTask(store.fetchByIdRange(kUnderUser, QStringLiteral("20240305"), QStringLiteral("20240301"),
                                             user()))
                    .isEmpty());
    QList<QList<VeylDocument>> emissions;
    const VeylSubscription backwards =
        store.watchByIdRange(kUnderUser, QStringLiteral("20240305"), QStringLiteral("20240301"), user())
            .listen([&](const QList<VeylDocument>& documents) { emissions.append(documents); });
    ASSERT_EQ(emissions.size(), 1);
    EXPECT_TRUE(emissions.first().isEmpty());
    EXPECT_EQ(harness->reads(), 0);

    struct BadId {
        const char* name;
        std::function<void()> call;
        const char* argument;
    };
    const BadId bad[] = {
        {"empty_prefix", [&] { runTask(store.fetchByIdPrefix(kUnderUser, QString(), user())); }, "idPrefix"},
        {"prefix_with_slash", [&] { runTask(store.fetchByIdPrefix(kUnderUser, QStringLiteral("a/b"), user())); },
         "idPrefix"},
        {"empty_from", [&] { store.watchByIdRange(kUnderUser, QString(), QStringLiteral("2"), user()); }, "fromId"},
        {"to_with_slash",
         [&] { runTask(store.fetchByIdRange(kUnderUser, QStringLiteral("1"), QStringLiteral("2/"), user())); },
         "toId"},
    };
    for (const BadId& c : bad) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            FAIL() << "accepted";
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.name(), QString::fromUtf8(c.argument));
            EXPECT_EQ(error.message(), QStringLiteral("leer oder mit /"));
        }
    }
}

TEST_P(StoreContractTest, id_ranges_keep_only_what_belongs)
{
    write(kPerUser, "20240301", {{"x", 1}}, user());
    write(kPerUser, "20240302", {{"x", 1}}, colleague());
    EXPECT_EQ(idsOf(runTask(store.fetchByIdRange(kPerUser, QStringLiteral("2024"), QStringLiteral("2025"), user()))),
              QStringList{QStringLiteral("20240301")});
    EXPECT_EQ(idsOf(runTask(store.fetchByIdPrefix(kPerUser, QStringLiteral("2024"), colleague()))),
              QStringList{QStringLiteral("20240302")});
}

// --- Transactions --------------------------------------------------------------

TEST_P(StoreContractTest, a_transaction_reads_checks_and_writes_atomically)
{
    const auto count = [](VeylTransaction& tx) -> QCoro::Task<int> {
        const VeylTransactionRef<VeylRecord> ref(collections::billingCatalogItems, QStringLiteral("rechnung"), veylRecordCodec());
        const std::optional<VeylRecord> found = co_await tx.read(ref);
        const int next = found ? int(found->data.value(u"stand").toInt()) + 1 : 1;
        if (found)
            tx.update(ref, VeylRecord{ref.id(), {{"stand", next}}});
        else
            tx.create(ref, VeylRecord{ref.id(), {{"stand", next}}});
        co_return next;
    };
    EXPECT_EQ(runTask(store.runTransaction(accounting(), count)), 1);
    EXPECT_EQ(runTask(store.runTransaction(accounting(), count)), 2);
    EXPECT_EQ(stored("tenants/t1/billing_catalog_items", "rechnung")->value(u"stand"), VeylValue(2));
}

TEST_P(StoreContractTest, transaction_misuse_writes_nothing)
{
    seed("tenants/t1/billing_catalog_items", "rechnung", {{"stand", 4}});
    const QString key = QStringLiteral("tenants/t1/billing_catalog_items/rechnung");

    struct Misuse {
        const char* name;
        // Receives the transaction; returns the error text it ends with.
        QCoro::Task<void> (*handler)(VeylTransaction&);
        QString expected;
    };
    const Misuse cases[] = {
        {"create_of_an_existing_record",
         [](VeylTransaction& tx) -> QCoro::Task<void> {
             const VeylTransactionRef<VeylRecord> r(collections::billingCatalogItems, QStringLiteral("rechnung"), veylRecordCodec());
             co_await tx.read(r);
             tx.create(r, VeylRecord{QStringLiteral("rechnung"), {{"stand", 9}}});
         },
         QStringLiteral("Dokument existiert: ") + key},
        {"update_without_read",
         [](VeylTransaction& tx) -> QCoro::Task<void> {
             const VeylTransactionRef<VeylRecord> r(collections::billingCatalogItems, QStringLiteral("rechnung"), veylRecordCodec());
             tx.update(r, VeylRecord{QStringLiteral("rechnung"), {{"stand", 9}}});
             co_return;
         },
         QStringLiteral("Referenz vor dem Schreiben lesen: ") + key},
        {"two_updates",
         [](VeylTransaction& tx) -> QCoro::Task<void> {
             const VeylTransactionRef<VeylRecord> r(collections::billingCatalogItems, QStringLiteral("rechnung"), veylRecordCodec());
             co_await tx.read(r);
             tx.update(r, VeylRecord{QStringLiteral("rechnung"), {{"stand", 9}}});
             tx.update(r, VeylRecord{QStringLiteral("rechnung"), {{"stand", 10}}});
         },
         QStringLiteral("Eine Referenz nur einmal schreiben: ") + key},
        {"read_after_write",
         [](VeylTransaction& tx) -> QCoro::Task<void> {
             const VeylTransactionRef<VeylRecord> r(collections::billingCatalogItems, QStringLiteral("rechnung"), veylRecordCodec());
             co_await tx.read(r);
             tx.update(r, VeylRecord{QStringLiteral("rechnung"), {{"stand", 9}}});
             co_await tx.read(VeylTransactionRef<VeylRecord>(collections::billingCatalogItems, QStringLiteral("b"), veylRecordCodec()));
         },
         QStringLiteral("Transaktion: erst lesen, dann schreiben.")},
    };
    for (const Misuse& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stateErrorOf([&] { runTask(store.runTransaction(accounting(), c.handler)); }), c.expected);
        EXPECT_EQ(stored("tenants/t1/billing_catalog_items", "rechnung")->value(u"stand"), VeylValue(4));
    }

    try {
        runTask(store.runTransaction(accounting(), [](VeylTransaction& tx) -> QCoro::Task<void> {
            co_await tx.read(VeylTransactionRef<VeylRecord>(collections::customers, QStringLiteral("k"), veylRecordCodec()));
        }));
        FAIL() << "accepted";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Transaktionen verlangen eine Mandanten-Untersammlung."));
    }
}

TEST_P(StoreContractTest, a_raw_transaction_writes_paths_but_not_the_session_documents)
{
    const QString day = runTask(store.rawRunTransaction([](VeylRawTransaction& raw) -> QCoro::Task<QString> {
        const std::optional<VeylDocument> existing = co_await raw.get(QStringLiteral("users/u1/dailyEntries"),
                                                                      QStringLiteral("20240301"));
        raw.set(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20240301"), {{"schicht", "F"}});
        raw.set(QStringLiteral("tenants/t1/roster_reports"), QStringLiteral("r1"), {{"grund", "krank"}});
        co_return existing ? QStringLiteral("alt") : QStringLiteral("neu");
    }));
    EXPECT_EQ(day, QStringLiteral("neu"));
    EXPECT_TRUE(stored("users/u1/dailyEntries", "20240301").has_value());
    EXPECT_TRUE(stored("tenants/t1/roster_reports", "r1").has_value());

    // Reads and writes of other paths came first: the refusal fails the
    // whole transaction.
    EXPECT_TRUE(stateErrorOf([&] {
                    runTask(store.rawRunTransaction([](VeylRawTransaction& raw) -> QCoro::Task<void> {
                        co_await raw.get(QStringLiteral("users"), QStringLiteral("u1"));
                        raw.set(QStringLiteral("users/u1/dailyEntries"), QStringLiteral("20240302"), {{"schicht", "S"}});
                        raw.set(QStringLiteral("users"), QStringLiteral("u1"), {{"roles", VeylList{"owner"}}});
                    }));
                }).startsWith(QStringLiteral("Rohe Transaktionen schreiben nicht in users")));
    EXPECT_FALSE(stored("users", "u1").has_value());
    EXPECT_FALSE(stored("users/u1/dailyEntries", "20240302").has_value());
    EXPECT_TRUE(stateErrorOf([&] {
                    runTask(store.rawRunTransaction([](VeylRawTransaction& raw) -> QCoro::Task<void> {
                        raw.remove(QStringLiteral("tenants"), QStringLiteral("t1"));
                        co_return;
                    }));
                }).startsWith(QStringLiteral("Rohe Transaktionen schreiben nicht in tenants")));
}

// --- Foreign documents: the check inside the write's transaction ----------------

struct ForeignCase {
    const char* name;
    const VeylCollection* collection;
    VeylMap foreign; // the document of someone else under the id
    VeylSession (*who)();
};

TEST_P(StoreContractTest, a_write_by_id_never_takes_over_a_foreign_document)
{
    const ForeignCase cases[] = {
        {"per_tenant_everyone", &collections::customers, {{"tenantId", "t2"}, {"name", "fremd"}}, user},
        {"per_user_everyone", &collections::expenses, {{"tenantId", "t1"}, {"userId", "u2"}, {"name", "fremd"}}, user},
        {"per_user_other_tenant", &collections::expenses, {{"tenantId", "t2"}, {"userId", "u1"}, {"name", "fremd"}},
         user},
        {"tenant_or_global_other_tenant", &collections::regulations, {{"tenantId", "t2"}, {"name", "fremd"}}, admin},
        {"per_tenant_without_tenant", &collections::employees, {{"name", "fremd"}}, user},
    };
    for (const ForeignCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.collection->name();
        harness->seed(path, QStringLiteral("k1"), c.foreign);
        EXPECT_EQ(denialOf([&] { write(*c.collection, "k1", {{"name", "meins"}}, c.who()); }),
                  VeylWriteDenialReason::foreignDocument);
        EXPECT_FALSE(update(*c.collection, "k1", {{"name", "meins"}}, c.who()));
        EXPECT_FALSE(remove(*c.collection, "k1", c.who()));
        EXPECT_EQ(*stored(path, QStringLiteral("k1")), c.foreign);
    }
}

TEST_P(StoreContractTest, a_takeover_between_check_and_write_is_refused)
{
    // Another device creates the document of another tenant right after the
    // write's check found the id free.
    const VeylMap foreign{{"tenantId", "t2"}, {"name", "fremd"}};
    harness->interleaveOnce(QStringLiteral("customers"), QStringLiteral("k1"), foreign);
    EXPECT_EQ(denialOf([&] { write(collections::customers, "k1", {{"name", "meins"}}, user()); }),
              VeylWriteDenialReason::foreignDocument);
    EXPECT_EQ(*stored("customers", "k1"), foreign);

    // The same for an update and a removal of the own document that another
    // tenant takes over meanwhile.
    write(collections::customers, "k2", {{"name", "meins"}}, user());
    harness->interleaveOnce(QStringLiteral("customers"), QStringLiteral("k2"), foreign);
    EXPECT_FALSE(update(collections::customers, "k2", {{"name", "wieder meins"}}, user()));
    EXPECT_EQ(stored("customers", "k2")->value(u"name"), VeylValue("fremd"));

    write(collections::customers, "k3", {{"name", "meins"}}, user());
    harness->interleaveOnce(QStringLiteral("customers"), QStringLiteral("k3"), foreign);
    EXPECT_FALSE(remove(collections::customers, "k3", user()));
    EXPECT_TRUE(stored("customers", "k3").has_value());
}

// --- Field rules of the session documents ---------------------------------------

TEST_P(StoreContractTest, users_and_tenants_keep_their_privileged_fields)
{
    seed("users", "u1", {{"tenantId", "t1"}, {"roles", VeylList{"driver"}}, {"displayName", "Alt"}});
    seed("users", "u2", {{"tenantId", "t1"}, {"roles", VeylList{"driver"}}});
    seed("tenants", "t1", {{"name", "Firma"}});

    write(collections::users, "u1", {{"displayName", "Neu"}, {"uiPreferences", VeylMap{{"theme", "dark"}}}}, user());
    EXPECT_EQ(stored("users", "u1")->value(u"displayName"), VeylValue("Neu"));

    struct Refusal {
        const char* name;
        std::function<void()> call;
        VeylWriteDenialReason reason;
    };
    const Refusal refusals[] = {
        {"own_roles", [&] { write(collections::users, "u1", {{"roles", VeylList{"owner"}}}, user()); },
         VeylWriteDenialReason::missingRole},
        {"own_lock_by_update", [&] { update(collections::users, "u1", {{"isAccessLocked", false}}, user()); },
         VeylWriteDenialReason::missingRole},
        {"colleague", [&] { write(collections::users, "u2", {{"displayName", "X"}}, user()); },
         VeylWriteDenialReason::foreignDocument},
        {"colleague_roles_by_admin", [&] { write(collections::users, "u2", {{"isAdmin", true}}, admin()); },
         VeylWriteDenialReason::missingRole},
        {"new_user_document", [&] { runTask(store.create(collections::users, {{"displayName", "X"}}, user())); },
         VeylWriteDenialReason::foreignDocument},
        {"own_removal", [&] { remove(collections::users, "u1", user()); }, VeylWriteDenialReason::missingRole},
        {"tenant_features", [&] { write(collections::tenants, "t1", {{"features", VeylMap{{"ai", true}}}}, user()); },
         VeylWriteDenialReason::missingRole},
        {"operator_switches",
         [&] { write(collections::tenants, "t1", {{"ownerFeatures", VeylMap{{"logbook", true}}}}, admin()); },
         VeylWriteDenialReason::missingRole},
        {"other_tenant", [&] { write(collections::tenants, "t2", {{"name", "X"}}, admin()); },
         VeylWriteDenialReason::foreignDocument},
        {"raw_write_by_admin", [&] { runTask(store.rawWrite(QStringLiteral("users"), QStringLiteral("u2"),
                                                             {{"roles", VeylList{"admin"}}}, admin())); },
         VeylWriteDenialReason::missingRole},
    };
    for (const Refusal& c : refusals) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(denialOf(c.call), c.reason);
    }
    EXPECT_EQ(stored("users", "u1")->value(u"roles"), VeylValue(VeylList{"driver"}));
    EXPECT_EQ(stored("users", "u2")->value(u"roles"), VeylValue(VeylList{"driver"}));
    EXPECT_EQ(*stored("tenants", "t1"), (VeylMap{{"name", "Firma"}}));
    EXPECT_FALSE(stored("tenants", "t2").has_value());

    write(collections::users, "u2", {{"displayName", "Kollege"}}, admin());
    write(collections::tenants, "t1", {{"features", VeylMap{{"ai", true}}}}, admin());
    write(collections::tenants, "t1", {{"ownerFeatures", VeylMap{{"logbook", true}}}}, owner());
    write(collections::users, "u2", {{"roles", VeylList{"admin"}}}, owner());
    runTask(store.rawWrite(QStringLiteral("tenants"), QStringLiteral("t9"), {{"name", "Neu"}}, owner()));
    EXPECT_EQ(stored("users", "u2")->value(u"roles"), VeylValue(VeylList{"admin"}));
    EXPECT_EQ(stored("tenants", "t1")->value(u"ownerFeatures"), VeylValue(VeylMap{{"logbook", true}}));
    EXPECT_TRUE(stored("tenants", "t9").has_value());
}

// --- Records kept as created and the operator's collections ---------------------

TEST_P(StoreContractTest, kept_records_and_approved_operating_points_hold_on_every_write_path)
{
    const QString path = QStringLiteral("users/u1/datenschutz_kenntnis");
    const VeylMap record{{"version", "v1"}, {"readAt", 1}};
    write(collections::datenschutzKenntnis, "v1", record, user());
    write(collections::datenschutzKenntnis, "v1", record, user()); // unchanged: no change at all
    EXPECT_EQ(*stored(path, QStringLiteral("v1")), record);

    struct Refusal {
        const char* name;
        std::function<void()> call;
    };
    const Refusal refusals[] = {
        {"write", [&] { write(collections::datenschutzKenntnis, "v1", {{"readAt", VeylServerTime{}}}, user()); }},
        {"update", [&] { update(collections::datenschutzKenntnis, "v1", {{"readAt", 2}}, user()); }},
        {"remove", [&] { remove(collections::datenschutzKenntnis, "v1", user()); }},
        {"session_raw_transaction",
         [&] {
             runTask(store.rawRunTransaction(owner(), [](VeylRawTransaction& raw) -> QCoro::Task<void> {
                 co_await raw.get(QStringLiteral("users/u1/datenschutz_kenntnis"), QStringLiteral("v1"));
                 raw.remove(QStringLiteral("users/u1/datenschutz_kenntnis"), QStringLiteral("v1"));
             }));
         }},
        {"raw_transaction",
         [&] {
             runTask(store.rawRunTransaction([](VeylRawTransaction& raw) -> QCoro::Task<void> {
                 co_await raw.get(QStringLiteral("users/u1/datenschutz_kenntnis"), QStringLiteral("v1"));
                 raw.set(QStringLiteral("users/u1/datenschutz_kenntnis"), QStringLiteral("v1"), {{"readAt", 2}});
             }));
         }},
        {"raw_write_by_owner", [&] { runTask(store.rawWrite(path, QStringLiteral("v1"), {{"readAt", 2}}, owner())); }},
    };
    for (const Refusal& c : refusals) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(denialOf(c.call), VeylWriteDenialReason::writeOnce);
    }
    EXPECT_EQ(*stored(path, QStringLiteral("v1")), record);

    // A second confirmation that meets the first one inside its transaction
    // leaves the first time in place.
    const VeylMap first{{"version", "v2"}, {"readAt", 5}};
    harness->interleaveOnce(path, QStringLiteral("v2"), first);
    EXPECT_EQ(denialOf([&] {
                  write(collections::datenschutzKenntnis, "v2", {{"version", "v2"}, {"readAt", VeylServerTime{}}},
                        user());
              }),
              VeylWriteDenialReason::writeOnce);
    EXPECT_EQ(*stored(path, QStringLiteral("v2")), first);

    // The shared list of approved operating points: the owner writes it.
    EXPECT_EQ(denialOf([&] { write(collections::betriebsstellenShared, "AH", {{"A", "Harburg"}}, admin()); }),
              VeylWriteDenialReason::missingRole);
    EXPECT_FALSE(stored("betriebsstellen", "AH").has_value());
    write(collections::betriebsstellenShared, "AH", {{"A", "Harburg"}}, owner());
    EXPECT_EQ(stored("betriebsstellen", "AH")->value(u"A"), VeylValue("Harburg"));
}

// --- Checked read-modify-write for rules beyond the scope's ---------------------

TEST_P(StoreContractTest, write_checked_decides_inside_the_transaction)
{
    int asked = 0;
    seed("customers", "fremd", {{"tenantId", "t2"}});
    const auto decideNothing = [&asked](const std::optional<VeylDocument>&) -> std::optional<VeylMap> {
        ++asked;
        return std::nullopt;
    };
    EXPECT_EQ(denialOf([&] {
                  runTask(store.writeChecked(collections::customers, QStringLiteral("fremd"), user(), decideNothing));
              }),
              VeylWriteDenialReason::foreignDocument);
    EXPECT_EQ(asked, 0);

    write(collections::customers, "k1", {{"author", "u2"}}, colleague());
    EXPECT_FALSE(runTask(store.writeChecked(collections::customers, QStringLiteral("k1"), user(), decideNothing)));
    EXPECT_EQ(asked, 1);

    const auto authorOnly = [](const std::optional<VeylDocument>& stored) -> std::optional<VeylMap> {
        if (stored && stored->string(QStringLiteral("author")) != QStringLiteral("u1"))
            throw VeylWriteDenied(QStringLiteral("customers"), VeylWriteDenialReason::notAuthor,
                                  VeylWriteRules::maintenance, {VeylRole::user});
        return VeylMap{{"author", "u1"}, {"text", "neu"}};
    };
    EXPECT_EQ(denialOf([&] {
                  runTask(store.writeChecked(collections::customers, QStringLiteral("k1"), user(), authorOnly));
              }),
              VeylWriteDenialReason::notAuthor);
    EXPECT_FALSE(stored("customers", "k1")->contains(u"text"));
    EXPECT_TRUE(runTask(store.writeChecked(collections::customers, QStringLiteral("k2"), user(), authorOnly)));
    EXPECT_EQ(*stored("customers", "k2"), (VeylMap{{"author", "u1"}, {"text", "neu"}, {"tenantId", "t1"}}));

    // A change of the author between the decision's read and the write makes
    // the transaction decide again on the new state.
    harness->interleaveOnce(QStringLiteral("customers"), QStringLiteral("k2"), {{"author", "u2"}});
    EXPECT_EQ(denialOf([&] {
                  runTask(store.writeChecked(collections::customers, QStringLiteral("k2"), user(), authorOnly));
              }),
              VeylWriteDenialReason::notAuthor);
    EXPECT_EQ(stored("customers", "k2")->value(u"author"), VeylValue("u2"));
}

TEST_P(StoreContractTest, remove_checked_asks_before_deleting)
{
    write(collections::customers, "k1", {{"author", "u2"}}, colleague());
    const auto authorOnly = [](const VeylDocument& stored) {
        return stored.string(QStringLiteral("author")) == QStringLiteral("u1");
    };
    EXPECT_FALSE(runTask(store.removeChecked(collections::customers, QStringLiteral("k1"), user(), authorOnly)));
    EXPECT_TRUE(stored("customers", "k1").has_value());
    EXPECT_FALSE(runTask(store.removeChecked(collections::customers, QStringLiteral("fehlt"), user(), authorOnly)));

    write(collections::customers, "k2", {{"author", "u1"}}, user());
    EXPECT_TRUE(runTask(store.removeChecked(collections::customers, QStringLiteral("k2"), user(), authorOnly)));
    EXPECT_FALSE(stored("customers", "k2").has_value());
}

// --- Files -----------------------------------------------------------------------

TEST_P(StoreContractTest, remove_sweeps_the_linked_files)
{
    if (!harness->isDatabase)
        GTEST_SKIP() << "the in-memory store has no file store";
    harness->files.stored = {QStringLiteral("tenants/t1/receipts/u1/beleg.pdf"),
                             QStringLiteral("tenants/t1/receipts/u1/alt.pdf")};
    harness->files.failing = {QStringLiteral("tenants/t1/receipts/u1/alt.pdf")};
    write(collections::expenses, "e1",
          {{"receiptFile", "beleg.pdf"}, {"receiptUrl", "tenants/t1/receipts/u1/alt.pdf"}}, user());

    EXPECT_TRUE(remove(collections::expenses, "e1", user()));
    EXPECT_FALSE(stored("expenses", "e1").has_value());
    QStringList deleted = harness->files.deleted;
    deleted.sort();
    EXPECT_EQ(deleted, (QStringList{QStringLiteral("tenants/t1/receipts/u1/alt.pdf"),
                                    QStringLiteral("tenants/t1/receipts/u1/beleg.pdf")}));
    EXPECT_FALSE(harness->files.stored.contains(QStringLiteral("tenants/t1/receipts/u1/beleg.pdf")));

    // A refused removal sweeps nothing.
    harness->files.deleted.clear();
    write(collections::expenses, "e2", {{"receiptFile", "x.pdf"}}, colleague());
    EXPECT_FALSE(remove(collections::expenses, "e2", user()));
    EXPECT_TRUE(harness->files.deleted.isEmpty());
}

TEST_P(StoreContractTest, the_database_hands_out_plain_values)
{
    if (!harness->isDatabase)
        GTEST_SKIP() << "the in-memory store hands out values as written";
    seed("probe_shared", "p1",
         {{"ort", VeylGeoPoint{52.5, 13.4}},
          {"verweis", VeylReference{QStringLiteral("users/u1")}},
          {"tief", VeylMap{{"a", VeylMap{{"b", 1}, {"c", 2}}}}}});
    write(kShared, "p1", {{"tief", VeylMap{{"a", VeylMap{{"b", VeylDelete{}}}}}}, {"am", VeylServerTime{}}}, user());

    const VeylDocument document = *runTask(store.read(kShared, QStringLiteral("p1"), user()));
    EXPECT_EQ(document.data().value(u"ort"), VeylValue(VeylMap{{"latitude", 52.5}, {"longitude", 13.4}}));
    EXPECT_EQ(document.data().value(u"verweis"), VeylValue("users/u1"));
    EXPECT_EQ(document.data().value(u"tief"), VeylValue(VeylMap{{"a", VeylMap{{"c", 2}}}}));
    EXPECT_TRUE(document.data().value(u"am").isTimestamp());
}

TEST_P(StoreContractTest, a_server_time_marker_resolves_at_any_map_depth)
{
    write(kShared, "p2", {{"am", VeylServerTime{}}, {"aenderung", VeylMap{{"at", VeylServerTime{}}, {"von", "u1"}}}},
          user());

    const VeylDocument document = *runTask(store.read(kShared, QStringLiteral("p2"), user()));
    const VeylMap change = document.data().value(u"aenderung").toMap();
    EXPECT_TRUE(document.data().value(u"am").isTimestamp());
    EXPECT_TRUE(change.value(u"at").isTimestamp());
    EXPECT_EQ(change.value(u"von"), VeylValue("u1"));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContractTest, ::testing::ValuesIn(kStoreKinds),
                         [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

} // namespace
} // namespace veyl
