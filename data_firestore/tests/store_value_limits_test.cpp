// What a document may be, the same in every VeylStore: one suite over the
// database store and the in-memory store. A refused write leaves the stored
// data as it was, and the collection stays readable.
#include "firestore_store.h"

#include "run_task.h"
#include "temp_folder.h"

#include "docdb/database.h"
#include "sqlite/sqlite.h"
#include "store/memory_store.h"
#include "value/veyl_storable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>

namespace veyl {
namespace {

using testing::runTask;

// The implementation's own primitives, for the checks at its boundary.
template <typename Base>
class OpenStore final : public Base {
public:
    using Base::Base;
    using Base::rawAdd;
    using Base::rawSet;
    using Base::rawTransaction;
    using Base::rawUpdate;
};

class Harness {
public:
    virtual ~Harness() = default;
    virtual VeylStore& store() = 0;
    virtual QCoro::Task<void> rawSet(QString path, QString id, VeylMap map) = 0;
    virtual QCoro::Task<QString> rawAdd(QString path, VeylMap map) = 0;
    virtual QCoro::Task<bool> rawUpdate(QString path, QString id, VeylMap map) = 0;
    virtual QCoro::Task<void> rawTransaction(VeylStore::RawHandler handler) = 0;
};

template <typename Store>
class HarnessOf final : public Harness {
public:
    template <typename... Args>
    explicit HarnessOf(Args&&... args) : m_store(std::forward<Args>(args)...)
    {
    }
    VeylStore& store() override { return m_store; }
    QCoro::Task<void> rawSet(QString path, QString id, VeylMap map) override
    {
        return m_store.rawSet(std::move(path), std::move(id), std::move(map));
    }
    QCoro::Task<QString> rawAdd(QString path, VeylMap map) override
    {
        return m_store.rawAdd(std::move(path), std::move(map));
    }
    QCoro::Task<bool> rawUpdate(QString path, QString id, VeylMap map) override
    {
        return m_store.rawUpdate(std::move(path), std::move(id), std::move(map));
    }
    QCoro::Task<void> rawTransaction(VeylStore::RawHandler handler) override
    {
        return m_store.rawTransaction(std::move(handler));
    }

private:
    OpenStore<Store> m_store;
};

class DatabaseHarness final : public Harness {
public:
    DatabaseHarness()
        : m_database(docdb::Database::open(m_folder.file(QStringLiteral("daten.db")))),
          m_inner(std::make_unique<HarnessOf<FirestoreStore>>(*m_database))
    {
    }
    VeylStore& store() override { return m_inner->store(); }
    QCoro::Task<void> rawSet(QString path, QString id, VeylMap map) override
    {
        return m_inner->rawSet(std::move(path), std::move(id), std::move(map));
    }
    QCoro::Task<QString> rawAdd(QString path, VeylMap map) override
    {
        return m_inner->rawAdd(std::move(path), std::move(map));
    }
    QCoro::Task<bool> rawUpdate(QString path, QString id, VeylMap map) override
    {
        return m_inner->rawUpdate(std::move(path), std::move(id), std::move(map));
    }
    QCoro::Task<void> rawTransaction(VeylStore::RawHandler handler) override
    {
        return m_inner->rawTransaction(std::move(handler));
    }
    QString file() const { return m_folder.file(QStringLiteral("daten.db")); }

private:
    testing::TempFolder m_folder;
    std::unique_ptr<docdb::Database> m_database;
    std::unique_ptr<HarnessOf<FirestoreStore>> m_inner;
};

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
    {"memory", [] { return std::unique_ptr<Harness>(std::make_unique<HarnessOf<MemoryStore>>()); }},
};

VeylSession user()
{
    return VeylSession(TenantId(QStringLiteral("t1")), UserId(QStringLiteral("u1")), {VeylRole::user});
}
VeylSession owner()
{
    return VeylSession(TenantId(QStringLiteral("t1")), UserId(QStringLiteral("o1")), {VeylRole::owner});
}

// Nothing stamped: the limits meet the fields as given.
constexpr VeylCollection kNotes{u"probe_notes", VeylScope::shared, VeylWriteRules::everyone};
const QString kNotesPath = QStringLiteral("probe_notes");

const QString kLoneHigh = QString(QChar(0xD800));
const QString kLoneLow = QString(QChar(0xDC00));

// A map nested `depth` deep, built and handed over without recursion.
VeylMap nestedMaps(int depth)
{
    VeylValue value = 1;
    for (int i = depth; i >= 1; --i) {
        VeylMap level;
        level.insert(QStringLiteral("f%1").arg(i), std::move(value));
        value = VeylValue(std::move(level));
    }
    return std::move(*value.mapPtr());
}

VeylMap manyFields(int count, const QString& prefix = QStringLiteral("k"))
{
    VeylMap map;
    for (int i = 0; i < count; ++i)
        map.insert(prefix + QString::number(i), i);
    return map;
}

// One way a map reaches the store, for the document under the id (adding
// ignores it). The map is handed on by moving: a map nested thousands deep
// cannot be copied (the copy recurses), only refused.
struct WritePath {
    const char* name;
    std::function<void(Harness&, const QString& id, VeylMap)> write;
    bool adds = false;
};

QCoro::Task<void> setIn(VeylRawTransaction& raw, QString id, std::shared_ptr<VeylMap> map)
{
    raw.set(kNotesPath, id, *map);
    co_return;
}

// A raw transaction's handler that sets the map under the id.
struct SetHandler {
    QString id;
    std::shared_ptr<VeylMap> map;
    QCoro::Task<void> operator()(VeylRawTransaction& raw) const { return setIn(raw, id, map); }
};

const WritePath kWritePaths[] = {
    {"create", [](Harness& h, const QString&, VeylMap map) { runTask(h.store().create(kNotes, std::move(map), user())); },
     true},
    {"write", [](Harness& h, const QString& id, VeylMap map) { runTask(h.store().write(kNotes, id, std::move(map), user())); }},
    {"update",
     [](Harness& h, const QString& id, VeylMap map) { runTask(h.store().update(kNotes, id, std::move(map), user())); }},
    {"write_checked",
     [](Harness& h, const QString& id, VeylMap map) {
         auto decided = std::make_shared<VeylMap>(std::move(map));
         VeylWriteDecision decide = [decided](const std::optional<VeylDocument>&) {
             return std::optional<VeylMap>(std::move(*decided));
         };
         runTask(h.store().writeChecked(kNotes, id, user(), std::move(decide)));
     }},
    {"raw_write_by_owner",
     [](Harness& h, const QString& id, VeylMap map) { runTask(h.store().rawWrite(kNotesPath, id, std::move(map), owner())); }},
    {"checked_raw_transaction",
     [](Harness& h, const QString& id, VeylMap map) {
         SetHandler handler{id, std::make_shared<VeylMap>(std::move(map))};
         runTask(h.store().rawRunTransaction(handler));
     }},
    {"implementation_set",
     [](Harness& h, const QString& id, VeylMap map) { runTask(h.rawSet(kNotesPath, id, std::move(map))); }},
    {"implementation_add", [](Harness& h, const QString&, VeylMap map) { runTask(h.rawAdd(kNotesPath, std::move(map))); },
     true},
    {"implementation_update",
     [](Harness& h, const QString& id, VeylMap map) { runTask(h.rawUpdate(kNotesPath, id, std::move(map))); }},
    {"implementation_transaction",
     [](Harness& h, const QString& id, VeylMap map) {
         runTask(h.rawTransaction(SetHandler{id, std::make_shared<VeylMap>(std::move(map))}));
     }},
};

struct BadDocument {
    const char* name;
    std::function<VeylMap()> make;
    const char* message;
};

const BadDocument kBadDocuments[] = {
    // "notiz?" is stored already: as UTF-8 this key would become the same.
    {"lone_surrogate_in_a_key", [] { return VeylMap{{QStringLiteral("notiz") + kLoneHigh, 2}}; },
     "Text ist kein gültiges Unicode"},
    {"lone_surrogate_in_a_nested_text",
     [] { return VeylMap{{"a", VeylMap{{"b", VeylList{QStringLiteral("x") + kLoneLow}}}}}; },
     "Text ist kein gültiges Unicode"},
    {"twenty_one_levels", [] { return nestedMaps(storable::kMaxDepth + 1); }, "Dokument zu tief verschachtelt"},
    {"five_thousand_levels", [] { return nestedMaps(5000); }, "Dokument zu tief verschachtelt"},
    {"too_many_fields", [] { return manyFields(int(storable::kMaxFields) + 1); }, "Dokument hat zu viele Felder"},
    {"too_large", [] { return VeylMap{{"t", QString(storable::kMaxBytes, u'x')}}; }, "Dokument ist zu groß"},
};

template <typename F>
QString refusalOf(F write)
{
    try {
        write();
    } catch (const ArgumentError& e) {
        return e.message();
    }
    return QStringLiteral("<angenommen>");
}

class StoreValueLimitsTest : public ::testing::TestWithParam<StoreKind> {
protected:
    StoreValueLimitsTest() : harness(GetParam().make()), store(harness->store()) {}

    QMap<QString, VeylMap> notes()
    {
        QMap<QString, VeylMap> byId;
        for (const VeylDocument& document : runTask(store.fetch(VeylQuery::of(kNotes, user()))))
            byId.insert(document.id(), document.data());
        return byId;
    }
    void write(const QString& id, VeylMap map) { runTask(store.write(kNotes, id, std::move(map), user())); }

    std::unique_ptr<Harness> harness;
    VeylStore& store;
};

TEST_P(StoreValueLimitsTest, every_write_path_refuses_what_cannot_be_stored_and_changes_nothing)
{
    const VeylMap note{{"notiz?", 1}, {"text", "a?b"}};
    write(QStringLiteral("n1"), note);
    write(QStringLiteral("n?"), {{"x", 1}});
    const QMap<QString, VeylMap> before = notes();
    ASSERT_EQ(before.keys(), QStringList({"n1", "n?"}));

    for (const BadDocument& bad : kBadDocuments) {
        for (const WritePath& path : kWritePaths) {
            SCOPED_TRACE(std::string(bad.name) + " through " + path.name);
            EXPECT_EQ(refusalOf([&] { path.write(*harness, QStringLiteral("n1"), bad.make()); }),
                      QString::fromUtf8(bad.message));
        }
    }
    // The collection reads as before: nothing written, nothing damaged.
    EXPECT_EQ(notes(), before);
    EXPECT_EQ(runTask(store.read(kNotes, QStringLiteral("n1"), user()))->data(), note);
}

TEST_P(StoreValueLimitsTest, a_merge_that_would_pass_the_limits_is_refused)
{
    const VeylMap stored = manyFields(15000);
    write(QStringLiteral("n1"), stored);
    const VeylMap halfFull{{"t", QString(600 * 1024, u'x')}};
    write(QStringLiteral("n2"), halfFull);

    struct Merge {
        const char* name;
        const char* id;
        std::function<VeylMap()> map;
        const char* message;
    };
    const Merge merges[] = {
        {"fields", "n1", [] { return manyFields(6000, QStringLiteral("neu")); }, "Dokument hat zu viele Felder"},
        {"bytes", "n2", [] { return VeylMap{{"u", QString(600 * 1024, u'y')}}; }, "Dokument ist zu groß"},
    };
    for (const Merge& merge : merges) {
        for (const WritePath& path : kWritePaths) {
            // An added document is new: there is nothing to merge into.
            if (path.adds)
                continue;
            SCOPED_TRACE(std::string(merge.name) + " through " + path.name);
            EXPECT_EQ(refusalOf([&] { path.write(*harness, QString::fromUtf8(merge.id), merge.map()); }),
                      QString::fromUtf8(merge.message));
        }
    }
    const QMap<QString, VeylMap> after = notes();
    EXPECT_EQ(after.value(QStringLiteral("n1")), stored);
    EXPECT_EQ(after.value(QStringLiteral("n2")), halfFull);
}

TEST_P(StoreValueLimitsTest, documents_at_the_limits_are_stored_whole)
{
    struct Edge {
        const char* name;
        std::function<VeylMap()> make;
    };
    // The format byte, the count, the key "t", the text's tag and length.
    const qsizetype largestText = storable::kMaxBytes - 8;
    const Edge edges[] = {
        {"twenty_levels", [] { return nestedMaps(storable::kMaxDepth); }},
        {"twenty_thousand_fields", [] { return manyFields(int(storable::kMaxFields)); }},
        {"one_mebibyte", [&] { return VeylMap{{"t", QString(largestText, u'x')}}; }},
        {"surrogate_pairs", [] { return VeylMap{{QStringLiteral("zug 🚂"), QStringLiteral("🚂")}}; }},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.name);
        const QString id = QString::fromUtf8(edge.name);
        write(id, edge.make());
        const std::optional<VeylDocument> read = runTask(store.read(kNotes, id, user()));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->data(), edge.make());
    }
}

TEST_P(StoreValueLimitsTest, ids_without_a_utf8_form_are_refused)
{
    write(QStringLiteral("n?"), {{"x", 1}});
    const QString id = QStringLiteral("n") + kLoneHigh;
    const std::function<void()> writes[] = {
        [&] { write(id, {{"x", 2}}); },
        [&] { runTask(harness->rawSet(kNotesPath, id, {{"x", 2}})); },
        [&] {
            runTask(harness->rawTransaction(SetHandler{id, std::make_shared<VeylMap>(VeylMap{{"x", 2}})}));
        },
    };
    for (const auto& attempt : writes)
        EXPECT_EQ(refusalOf(attempt), QStringLiteral("Kein Dokumentpfadstück"));
    EXPECT_EQ(notes().keys(), QStringList({"n?"}));
    EXPECT_EQ(notes().value(QStringLiteral("n?")), (VeylMap{{"x", 1}}));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreValueLimitsTest, ::testing::ValuesIn(kStoreKinds),
                         [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

// Only a file can hold a document that cannot be read (written by an older
// version or damaged on disk): the database store leaves it out of queries
// and fails a read of it alone.
TEST(StoreValueLimitsDatabaseTest, a_damaged_document_is_left_out_of_queries_and_fails_its_own_read)
{
    DatabaseHarness harness;
    VeylStore& store = harness.store();
    runTask(store.write(kNotes, QStringLiteral("n1"), {{"x", 1}}, user()));
    runTask(store.write(kNotes, QStringLiteral("n2"), {{"x", 2}}, user()));
    {
        auto raw = sql::Connection::open(harness.file(), false);
        raw->exec("UPDATE docdb_documents SET data = x'01020580' WHERE key LIKE '%/n1'");
    }
    const QList<VeylDocument> found = runTask(store.fetch(VeylQuery::of(kNotes, user())));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().id(), QStringLiteral("n2"));
    try {
        runTask(store.read(kNotes, QStringLiteral("n1"), user()));
        ADD_FAILURE() << "read a damaged document";
    } catch (const docdb::DocDbError& e) {
        EXPECT_EQ(e.code(), QStringLiteral("data-loss"));
    }
}

} // namespace
} // namespace veyl
