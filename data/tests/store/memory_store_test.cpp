#include "store/memory_store.h"

#include "collection/veyl_collections.h"
#include "document/veyl_markers.h"

#include "latch.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <coroutine>

using namespace veyl;
using veyl::testing::runTask;

namespace {

// The raw primitives are the store's own business; the tests call them
// directly.
class TestMemoryStore : public MemoryStore {
public:
    using MemoryStore::rawAdd;
    using MemoryStore::rawDelete;
    using MemoryStore::rawFetch;
    using MemoryStore::rawGet;
    using MemoryStore::rawPresence;
    using MemoryStore::rawSet;
    using MemoryStore::rawWatch;

    VeylMap fields(const QString& path, const QString& id)
    {
        const std::optional<VeylDocument> document = runTask(rawGet(path, id));
        return document ? document->data() : VeylMap();
    }

    QStringList ids(const QString& path, QList<VeylFilter> filters, QList<VeylOrder> orders = {},
                    std::optional<int> limit = {})
    {
        QStringList out;
        for (const VeylDocument& document : runTask(rawFetch(path, filters, orders, limit)))
            out.append(document.id());
        return out;
    }
};

QStringList idsOf(const QList<VeylDocument>& documents)
{
    QStringList out;
    for (const VeylDocument& document : documents)
        out.append(document.id());
    return out;
}

const VeylSession& someone()
{
    static const VeylSession session(TenantId(QStringLiteral("t1")), UserId(QStringLiteral("u1")), {VeylRole::user});
    return session;
}

using veyl::testing::Latch;
using veyl::testing::LatchWait;

} // namespace

// --- Ids, writes and merging ----------------------------------------------

TEST(MemoryStoreTest, new_ids_count_up_from_mem_1_through_the_store)
{
    TestMemoryStore store;
    const QString first = runTask(store.create(collections::wagons, {{QStringLiteral("a"), 1}}, someone()));
    const QString second = runTask(store.create(collections::wagons, {{QStringLiteral("a"), 2}}, someone()));
    EXPECT_EQ(first, QStringLiteral("mem-1"));
    EXPECT_EQ(second, QStringLiteral("mem-2"));
    EXPECT_EQ(store.fields(QStringLiteral("wagons"), second), (VeylMap{{QStringLiteral("a"), 2}}));
}

struct MergeCase {
    const char* name;
    VeylMap stored;
    VeylMap written;
    VeylMap expected;
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class MemoryStoreMergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MemoryStoreMergeTest, set_merges_into_the_stored_document)
{
    const MergeCase& c = GetParam();
    TestMemoryStore store;
    runTask(store.rawSet(QStringLiteral("p"), QStringLiteral("d"), c.stored));
    runTask(store.rawSet(QStringLiteral("p"), QStringLiteral("d"), c.written));
    EXPECT_EQ(store.fields(QStringLiteral("p"), QStringLiteral("d")), c.expected);
}

const VeylValue kGone{VeylDelete{}};

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryStoreMergeTest,
    ::testing::Values(
        MergeCase{"nested_map_merges_into_stored_map",
                  {{"a", VeylMap{{"x", 1}, {"y", 2}}}, {"b", 1}},
                  {{"a", VeylMap{{"y", 3}, {"z", 4}}}},
                  {{"a", VeylMap{{"x", 1}, {"y", 3}, {"z", 4}}}, {"b", 1}}},
        MergeCase{"list_replaces_stored_list",
                  {{"l", VeylList{1, 2, 3}}},
                  {{"l", VeylList{4}}},
                  {{"l", VeylList{4}}}},
        MergeCase{"map_replaces_a_stored_scalar",
                  {{"a", 5}},
                  {{"a", VeylMap{{"x", 1}}}},
                  {{"a", VeylMap{{"x", 1}}}}},
        MergeCase{"top_level_delete_marker_removes_field",
                  {{"a", 1}, {"b", 2}},
                  {{"a", kGone}, {"c", 3}},
                  {{"b", 2}, {"c", 3}}},
        MergeCase{"nested_delete_marker_removes_nested_field",
                  {{"a", VeylMap{{"x", 1}, {"y", 2}}}},
                  {{"a", VeylMap{{"x", kGone}}}},
                  {{"a", VeylMap{{"y", 2}}}}},
        MergeCase{"delete_marker_in_new_nested_map_disappears",
                  {{"b", 1}},
                  {{"a", VeylMap{{"x", kGone}, {"y", 2}}}},
                  {{"b", 1}, {"a", VeylMap{{"y", 2}}}}},
        MergeCase{"delete_marker_of_missing_field_changes_nothing",
                  {{"b", 1}},
                  {{"zz", kGone}},
                  {{"b", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryStoreTest, top_level_server_time_becomes_the_local_time_of_the_write)
{
    TestMemoryStore store;
    const DateTime before = DateTime::now();
    runTask(store.rawSet(QStringLiteral("p"), QStringLiteral("d"),
                         {{QStringLiteral("at"), VeylServerTime{}}, {QStringLiteral("also"), VeylServerTime{}}}));
    const VeylMap stored = store.fields(QStringLiteral("p"), QStringLiteral("d"));
    ASSERT_TRUE(stored.value(u"at").isTimestamp());
    EXPECT_GE(*stored.value(u"at").toTimestamp(), before);
    EXPECT_EQ(stored.value(u"at"), stored.value(u"also"));
}

TEST(MemoryStoreTest, delete_notifies_also_when_nothing_was_stored_and_presence_is_never_unknown)
{
    TestMemoryStore store;
    runTask(store.rawSet(QStringLiteral("p"), QStringLiteral("d"), {{QStringLiteral("a"), 1}}));
    EXPECT_EQ(runTask(store.rawPresence(QStringLiteral("p"), QStringLiteral("d"))), VeylPresence::present);
    EXPECT_EQ(runTask(store.rawPresence(QStringLiteral("p"), QStringLiteral("x"))), VeylPresence::absent);
    EXPECT_EQ(runTask(store.rawPresence(QStringLiteral("nowhere"), QStringLiteral("d"))), VeylPresence::absent);

    int emissions = 0;
    VeylSubscription sub = store.rawWatch(QStringLiteral("p"), {}, {}, {}).listen([&](const auto&) { ++emissions; });
    runTask(store.rawDelete(QStringLiteral("p"), QStringLiteral("missing")));
    runTask(store.rawDelete(QStringLiteral("p"), QStringLiteral("d")));
    EXPECT_EQ(emissions, 3);
    EXPECT_EQ(runTask(store.rawPresence(QStringLiteral("p"), QStringLiteral("d"))), VeylPresence::absent);
}

TEST(MemoryStoreTest, seed_replaces_documents_and_notifies_after_each)
{
    TestMemoryStore store;
    runTask(store.rawSet(QStringLiteral("wagons"), QStringLiteral("w1"), {{QStringLiteral("old"), 1}}));
    QList<int> sizes;
    VeylSubscription sub = store.rawWatch(QStringLiteral("wagons"), {}, {}, {}).listen(
        [&](const QList<VeylDocument>& documents) { sizes.append(int(documents.size())); });
    store.seedAll(QStringLiteral("wagons"), {{QStringLiteral("w1"), {{QStringLiteral("new"), 1}}},
                                             {QStringLiteral("w2"), {{QStringLiteral("new"), 2}}}});
    EXPECT_EQ(sizes, (QList<int>{1, 1, 2}));
    EXPECT_EQ(store.fields(QStringLiteral("wagons"), QStringLiteral("w1")), (VeylMap{{QStringLiteral("new"), 1}}));
}

// --- Queries ----------------------------------------------------------------

struct FilterCase {
    const char* name;
    VeylFilter filter;
    QStringList expected;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class MemoryStoreFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(MemoryStoreFilterTest, filter_selects_documents)
{
    TestMemoryStore store;
    store.seedAll(QStringLiteral("p"),
                  {
                      {QStringLiteral("five"), {{"n", 5}, {"tags", VeylList{"x", "y"}}, {"a", VeylMap{{"b", "inner"}}}}},
                      {QStringLiteral("nine"), {{"n", 9.0}, {"tags", VeylList{"y"}}, {"a.b", "flat"}, {"a", VeylMap{{"b", "shadowed"}}}}},
                      {QStringLiteral("null"), {{"n", nullptr}, {"a", "no map"}}},
                      {QStringLiteral("none"), {{"other", 1}}},
                  });
    EXPECT_EQ(store.ids(QStringLiteral("p"), {GetParam().filter}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryStoreFilterTest,
    ::testing::Values(
        FilterCase{"equal_compares_int_with_double", {"n", VeylOp::isEqualTo, 9}, {"nine"}},
        FilterCase{"equal_null_needs_the_field_present", {"n", VeylOp::isEqualTo, nullptr}, {"null"}},
        FilterCase{"greater_or_equal_includes_the_bound", {"n", VeylOp::isGreaterThanOrEqualTo, 9}, {"nine"}},
        FilterCase{"less_than_leaves_missing_fields_out", {"n", VeylOp::isLessThan, 100}, {"five", "nine"}},
        FilterCase{"less_or_equal_includes_the_bound", {"n", VeylOp::isLessThanOrEqualTo, 5.0}, {"five"}},
        FilterCase{"where_in_matches_listed_values", {"n", VeylOp::whereIn, VeylList{5, nullptr}}, {"five", "null"}},
        FilterCase{"array_contains", {"tags", VeylOp::arrayContains, "y"}, {"five", "nine"}},
        FilterCase{"dotted_name_follows_nested_maps", {"a.b", VeylOp::isEqualTo, "inner"}, {"five"}},
        FilterCase{"dotted_name_through_a_non_map_is_absent", {"a.b", VeylOp::isNotEqualTo, "inner"}, {"nine"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Mixed kinds sort by their kind order; sorting them keeps every document.
TEST(MemoryStoreTest, ordering_mixed_kinds_keeps_every_document)
{
    TestMemoryStore store;
    MemoryStore::Seed seed;
    const VeylValue values[] = {10, QStringLiteral("9"), 9.5, nullptr, true, QStringLiteral("10a")};
    for (int i = 0; i < 60; ++i)
        seed.append({QStringLiteral("d%1").arg(i, 2, 10, QLatin1Char('0')), {{"n", values[(i * 7) % 6]}}});
    store.seedAll(QStringLiteral("p"), seed);
    for (const bool descending : {false, true}) {
        QStringList ids = store.ids(QStringLiteral("p"), {}, {{"n", descending}});
        ASSERT_EQ(ids.size(), 60);
        ids.sort();
        EXPECT_EQ(ids.first(), QStringLiteral("d00"));
        EXPECT_EQ(ids.last(), QStringLiteral("d59"));
        EXPECT_EQ(ids.removeDuplicates(), 0);
    }
}

TEST(MemoryStoreTest, id_prefix_continues_with_letters_and_digits)
{
    TestMemoryStore store;
    store.seedAll(QStringLiteral("wagons"), {
                                                {QStringLiteral("20240301"), {{"d", 1}}},
                                                {QStringLiteral("202403a"), {{"d", 2}}},
                                                {QStringLiteral("202404"), {{"d", 3}}},
                                                {QStringLiteral("2024030"), {{"d", 4}}},
                                            });
    EXPECT_EQ(idsOf(runTask(store.fetchByIdPrefix(collections::wagons, QStringLiteral("202403"), someone()))),
              (QStringList{"2024030", "20240301", "202403a"}));
    EXPECT_EQ(idsOf(runTask(store.fetchByIdPrefix(collections::wagons, QStringLiteral("202403"), someone(), 2))),
              (QStringList{"2024030", "20240301"}));
}

// --- Live queries -------------------------------------------------------------

TEST(MemoryStoreTest, watch_emits_at_once_and_on_every_change_of_its_path_until_cancelled)
{
    TestMemoryStore store;
    store.seedAll(QStringLiteral("p"), {{QStringLiteral("a"), {{"n", 1}}}});
    QList<QStringList> seen;
    VeylSubscription sub = store.rawWatch(QStringLiteral("p"), {{"n", VeylOp::isEqualTo, 1}}, {}, {})
                               .listen([&](const QList<VeylDocument>& documents) { seen.append(idsOf(documents)); });
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.last(), QStringList{"a"});

    runTask(store.rawSet(QStringLiteral("p"), QStringLiteral("b"), {{"n", 1}}));
    runTask(store.rawSet(QStringLiteral("p"), QStringLiteral("c"), {{"n", 2}})); // outside the result, still emits
    runTask(store.rawSet(QStringLiteral("other"), QStringLiteral("x"), {{"n", 1}}));
    EXPECT_EQ(seen, (QList<QStringList>{{"a"}, {"a", "b"}, {"a", "b"}}));

    sub.cancel();
    runTask(store.rawSet(QStringLiteral("p"), QStringLiteral("d"), {{"n", 1}}));
    EXPECT_EQ(seen.size(), 3);
}

TEST(MemoryStoreTest, a_listener_outliving_its_store_is_harmless)
{
    VeylSubscription sub;
    int emissions = 0;
    {
        TestMemoryStore store;
        sub = store.rawWatch(QStringLiteral("p"), {}, {}, {}).listen([&](const auto&) { ++emissions; });
    }
    sub.cancel();
    EXPECT_EQ(emissions, 1);
}

// --- Transactions -------------------------------------------------------------

namespace {

// The state a test handler shares with its test. Handlers are functors that
// hand the state to a plain coroutine by value.
struct Script {
    TestMemoryStore* store = nullptr;
    int calls = 0;
    // Attempts (1-based) that stop at the latch before reading.
    int stopUntilAttempt = 0;
    Latch latch;
    // Attempts that change the store from outside while running.
    int disturbUntilAttempt = 0;
    bool fail = false;
    QStringList seenValues;
};

QCoro::Task<int> runScript(std::shared_ptr<Script> script, VeylRawTransaction& tx)
{
    const QString accounts = QStringLiteral("acc");
    const QString balanceKey = QStringLiteral("balance");
    const int attempt = ++script->calls;
    if (attempt <= script->stopUntilAttempt)
        co_await LatchWait{&script->latch};
    if (attempt <= script->disturbUntilAttempt) {
        VeylMap noise;
        noise.insert(QStringLiteral("attempt"), attempt);
        co_await script->store->rawSet(QStringLiteral("noise"), QStringLiteral("n"), noise);
    }
    const std::optional<VeylDocument> before = co_await tx.get(accounts, QStringLiteral("a"));
    const qint64 balance = before ? before->data().value(balanceKey).toInt() : 0;
    VeylMap account;
    account.insert(balanceKey, balance + 10);
    tx.set(accounts, QStringLiteral("a"), account);
    // Reads see the attempt's start, not its own writes.
    const std::optional<VeylDocument> again = co_await tx.get(accounts, QStringLiteral("a"));
    script->seenValues.append(again ? again->data().value(balanceKey).textForm().value_or(QString()) : QStringLiteral("-"));
    VeylMap log;
    log.insert(QStringLiteral("attempt"), attempt);
    tx.set(QStringLiteral("log"), QStringLiteral("l1"), log);
    VeylMap link;
    link.insert(QStringLiteral("from"), QStringLiteral("a"));
    tx.set(accounts, QStringLiteral("b"), link);
    tx.remove(accounts, QStringLiteral("gone"));
    if (script->fail)
        throw StateError(QStringLiteral("Handler gescheitert"));
    co_return attempt;
}

struct ScriptHandler {
    std::shared_ptr<Script> script;
    QCoro::Task<int> operator()(VeylRawTransaction& tx) const { return runScript(script, tx); }
};

} // namespace

TEST(MemoryStoreTransactionTest, applies_recorded_writes_and_notifies_each_touched_path_once_in_first_touched_order)
{
    TestMemoryStore store;
    store.seedAll(QStringLiteral("acc"), {{QStringLiteral("a"), {{"balance", 5}}}, {QStringLiteral("gone"), {{"x", 1}}}});
    auto script = std::make_shared<Script>();
    script->store = &store;

    QStringList notified;
    VeylSubscription logSub = store.rawWatch(QStringLiteral("log"), {}, {}, {}).listen([&](const auto&) { notified.append("log"); });
    VeylSubscription accSub = store.rawWatch(QStringLiteral("acc"), {}, {}, {}).listen([&](const auto&) { notified.append("acc"); });
    notified.clear();

    EXPECT_EQ(runTask(store.rawRunTransaction(ScriptHandler{script})), 1);
    EXPECT_EQ(notified, (QStringList{"acc", "log"}));
    EXPECT_EQ(script->seenValues, QStringList{"5"});
    EXPECT_EQ(store.fields(QStringLiteral("acc"), QStringLiteral("a")), (VeylMap{{"balance", 15}}));
    EXPECT_EQ(store.fields(QStringLiteral("acc"), QStringLiteral("b")), (VeylMap{{"from", "a"}}));
    EXPECT_EQ(runTask(store.rawPresence(QStringLiteral("acc"), QStringLiteral("gone"))), VeylPresence::absent);
}

TEST(MemoryStoreTransactionTest, a_failing_handler_writes_nothing_and_frees_the_next_transaction)
{
    TestMemoryStore store;
    store.seedAll(QStringLiteral("acc"), {{QStringLiteral("a"), {{"balance", 5}}}});
    auto failing = std::make_shared<Script>();
    failing->store = &store;
    failing->fail = true;
    EXPECT_THROW(runTask(store.rawRunTransaction(ScriptHandler{failing})), StateError);
    EXPECT_EQ(store.fields(QStringLiteral("acc"), QStringLiteral("a")), (VeylMap{{"balance", 5}}));
    EXPECT_EQ(runTask(store.rawPresence(QStringLiteral("log"), QStringLiteral("l1"))), VeylPresence::absent);

    auto next = std::make_shared<Script>();
    next->store = &store;
    EXPECT_EQ(runTask(store.rawRunTransaction(ScriptHandler{next})), 1);
    EXPECT_EQ(store.fields(QStringLiteral("acc"), QStringLiteral("a")), (VeylMap{{"balance", 15}}));
}

TEST(MemoryStoreTransactionTest, a_write_while_the_handler_waits_makes_the_attempt_start_over)
{
    TestMemoryStore store;
    store.seedAll(QStringLiteral("acc"), {{QStringLiteral("a"), {{"balance", 5}}}});
    auto script = std::make_shared<Script>();
    script->store = &store;
    script->stopUntilAttempt = 1;

    QCoro::Task<int> running = store.rawRunTransaction(ScriptHandler{script});
    ASSERT_EQ(script->calls, 1);
    // Another task changes the account while the first attempt waits.
    runTask(store.rawSet(QStringLiteral("acc"), QStringLiteral("a"), {{"balance", 100}}));
    script->latch.release();

    EXPECT_EQ(runTask(std::move(running)), 2);
    // The first attempt read the state of its start, 5, although the store held 100 meanwhile.
    EXPECT_EQ(script->seenValues, (QStringList{"5", "100"}));
    EXPECT_EQ(store.fields(QStringLiteral("acc"), QStringLiteral("a")), (VeylMap{{"balance", 110}}));
}

TEST(MemoryStoreTransactionTest, five_disturbed_attempts_raise_the_state_error_and_write_nothing)
{
    TestMemoryStore store;
    auto script = std::make_shared<Script>();
    script->store = &store;
    script->disturbUntilAttempt = 100;
    try {
        runTask(store.rawRunTransaction(ScriptHandler{script}));
        FAIL() << "expected a StateError";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Transaktion nach gleichzeitigen Änderungen wiederholen."));
    }
    EXPECT_EQ(script->calls, 5);
    EXPECT_EQ(runTask(store.rawPresence(QStringLiteral("acc"), QStringLiteral("a"))), VeylPresence::absent);

    // Four disturbed attempts still succeed on the fifth.
    auto lucky = std::make_shared<Script>();
    lucky->store = &store;
    lucky->disturbUntilAttempt = 4;
    EXPECT_EQ(runTask(store.rawRunTransaction(ScriptHandler{lucky})), 5);
}

TEST(MemoryStoreTransactionTest, transactions_run_one_after_the_other)
{
    TestMemoryStore store;
    store.seedAll(QStringLiteral("acc"), {{QStringLiteral("a"), {{"balance", 0}}}});
    auto first = std::make_shared<Script>();
    first->store = &store;
    first->stopUntilAttempt = 1;
    auto second = std::make_shared<Script>();
    second->store = &store;

    QCoro::Task<int> firstRun = store.rawRunTransaction(ScriptHandler{first});
    QCoro::Task<int> secondRun = store.rawRunTransaction(ScriptHandler{second});
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(second->calls, 0) << "the second transaction must wait for the first";

    first->latch.release();
    EXPECT_EQ(runTask(std::move(firstRun)), 1);
    EXPECT_EQ(runTask(std::move(secondRun)), 1);
    // Each saw the other's result, none was retried.
    EXPECT_EQ(first->seenValues, QStringList{"0"});
    EXPECT_EQ(second->seenValues, QStringList{"10"});
    EXPECT_EQ(store.fields(QStringLiteral("acc"), QStringLiteral("a")), (VeylMap{{"balance", 20}}));
}
