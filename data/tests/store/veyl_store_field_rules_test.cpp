#include "store/veyl_field_rules.h"

#include "store/memory_store.h"
#include "store/veyl_store.h"
#include "store/veyl_transaction.h"

#include "collection/veyl_collections.h"
#include "document/veyl_record.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <functional>

namespace veyl {
namespace {

using testing::runTask;

VeylSession sessionOf(const char* tenant, const char* user, QSet<VeylRole> roles)
{
    return VeylSession(TenantId(QString::fromUtf8(tenant)), UserId(QString::fromUtf8(user)), std::move(roles));
}
VeylSession driver() { return sessionOf("t1", "u1", {VeylRole::driver}); }
VeylSession admin() { return sessionOf("t1", "a1", {VeylRole::admin}); }
VeylSession dispatcher() { return sessionOf("t1", "d1", {VeylRole::dispatcher}); }
VeylSession accounting() { return sessionOf("t1", "b1", {VeylRole::accounting}); }
VeylSession owner() { return sessionOf("t1", "o1", {VeylRole::owner}); }

// What became of one write.
enum class Outcome { written, writeOnce, missingRole, stateError };

const char* nameOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::written:
        return "written";
    case Outcome::writeOnce:
        return "writeOnce";
    case Outcome::missingRole:
        return "missingRole";
    case Outcome::stateError:
        return "stateError";
    }
    return "?";
}

void PrintTo(Outcome outcome, std::ostream* out)
{
    *out << nameOf(outcome);
}

Outcome outcomeOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const VeylWriteDenied& denied) {
        if (denied.reason() == VeylWriteDenialReason::writeOnce)
            return Outcome::writeOnce;
        if (denied.reason() == VeylWriteDenialReason::missingRole)
            return Outcome::missingRole;
        ADD_FAILURE() << denied.message().toStdString();
    } catch (const StateError&) {
        return Outcome::stateError;
    }
    return Outcome::written;
}

// Transaction handlers: plain functors whose coroutines take their state by
// value.

// A checked transaction that reads the record and creates or updates it.
struct SetInTransaction {
    VeylCollection collection;
    QString id;
    VeylMap map;

    QCoro::Task<void> operator()(VeylTransaction& transaction) const { return run(collection, id, map, transaction); }

    static QCoro::Task<void> run(VeylCollection collection, QString id, VeylMap map, VeylTransaction& transaction)
    {
        const VeylTransactionRef<VeylRecord> ref(collection, id, veylRecordCodec());
        const std::optional<VeylRecord> stored = co_await transaction.read(ref);
        if (stored)
            transaction.update(ref, VeylRecord{id, map});
        else
            transaction.create(ref, VeylRecord{id, map});
    }
};

// A raw transaction that reads the document (unless told not to) and sets
// the map into it, or removes it when the map is absent.
struct RawChange {
    QString path;
    QString id;
    std::optional<VeylMap> map;
    bool readFirst = true;

    QCoro::Task<void> operator()(VeylRawTransaction& raw) const { return run(path, id, map, readFirst, raw); }

    static QCoro::Task<void> run(QString path, QString id, std::optional<VeylMap> map, bool readFirst,
                                 VeylRawTransaction& raw)
    {
        if (readFirst)
            co_await raw.get(path, id);
        if (map)
            raw.set(path, id, *map);
        else
            raw.remove(path, id);
    }
};

// --- Records kept as created ----------------------------------------------------

// One collection of kept records with a stored record and a free id.
struct KeptTarget {
    const char* name;
    const VeylCollection* collection;
    const char* path;    // the collection path for the target's session
    const char* id;      // a stored record
    const char* freeId;  // an id under the same rule with nothing stored
    VeylSession (*who)(); // may write the collection
};

const KeptTarget kKeptTargets[] = {
    {"acknowledgements", &collections::acknowledgements, "tenants/t1/acknowledgements", "u1_regulation_r1_djE",
     "u1_regulation_r1_djI", driver},
    {"privacy_acknowledgements", &collections::datenschutzKenntnis, "users/u1/datenschutz_kenntnis", "2026-a",
     "2026-b", driver},
    {"payroll_receipts", &collections::hrDetails, "users/b1/hr_details", "payroll_202401", "payroll_202402",
     accounting},
    {"archived_billing_originals", &collections::billingStoredFiles, "tenants/t1/billing_stored_files", "f1", "f2",
     accounting},
};

// The driver's own record: an acknowledgement names its user.
const VeylMap kKeptRecord{{"version", "v1"}, {"at", 1}, {"userId", "u1"}};

enum class Op {
    createNew,
    writeUnchanged,
    writeChanged,
    writeServerTimeAgain,
    updateChanged,
    writeCheckedChanged,
    removeStored,
    transactionSet,
    sessionRawCreate,
    sessionRawSet,
    sessionRawRemove,
    sessionRawSetUnread,
    rawSet,
    rawRemove,
    ownerRawWrite,
    ownerRawWriteNew,
};

struct KeptCase {
    const char* name;
    Op op;
    Outcome expected;
};

const KeptCase kKeptCases[] = {
    {"create_of_a_new_record", Op::createNew, Outcome::written},
    {"write_back_unchanged", Op::writeUnchanged, Outcome::written},
    {"write_changing_a_field", Op::writeChanged, Outcome::writeOnce},
    {"second_confirmation_with_server_time", Op::writeServerTimeAgain, Outcome::writeOnce},
    {"update_changing_a_field", Op::updateChanged, Outcome::writeOnce},
    {"checked_write_changing_a_field", Op::writeCheckedChanged, Outcome::writeOnce},
    {"remove", Op::removeStored, Outcome::writeOnce},
    {"transaction_update", Op::transactionSet, Outcome::writeOnce},
    {"session_raw_transaction_create", Op::sessionRawCreate, Outcome::written},
    {"session_raw_transaction_set", Op::sessionRawSet, Outcome::writeOnce},
    {"session_raw_transaction_remove", Op::sessionRawRemove, Outcome::writeOnce},
    {"session_raw_transaction_set_without_read", Op::sessionRawSetUnread, Outcome::stateError},
    {"raw_transaction_set", Op::rawSet, Outcome::writeOnce},
    {"raw_transaction_remove", Op::rawRemove, Outcome::writeOnce},
    {"raw_write_by_owner", Op::ownerRawWrite, Outcome::writeOnce},
    {"raw_write_by_owner_of_a_new_record", Op::ownerRawWriteNew, Outcome::written},
};

void run(VeylStore& store, const KeptTarget& target, Op op)
{
    const VeylCollection& collection = *target.collection;
    const QString path = QString::fromUtf8(target.path);
    const QString id = QString::fromUtf8(target.id);
    const QString freeId = QString::fromUtf8(target.freeId);
    const VeylMap changed{{"at", 2}};
    const VeylSession who = target.who();
    // A raw transaction with a session is the operator's.
    const VeylSession rawWho = owner();
    switch (op) {
    case Op::createNew:
        runTask(store.write(collection, freeId, kKeptRecord, who));
        return;
    case Op::writeUnchanged:
        runTask(store.write(collection, id, kKeptRecord, who));
        return;
    case Op::writeChanged:
        runTask(store.write(collection, id, changed, who));
        return;
    case Op::writeServerTimeAgain:
        runTask(store.write(collection, id, {{"version", "v1"}, {"at", VeylServerTime{}}}, who));
        return;
    case Op::updateChanged:
        runTask(store.update(collection, id, changed, who));
        return;
    case Op::writeCheckedChanged: {
        VeylWriteDecision decide = [changed](const std::optional<VeylDocument>&) -> std::optional<VeylMap> {
            return changed;
        };
        runTask(store.writeChecked(collection, id, who, std::move(decide)));
        return;
    }
    case Op::removeStored:
        runTask(store.remove(collection, id, who));
        return;
    case Op::transactionSet: {
        SetInTransaction handler{collection, id, changed};
        runTask(store.runTransaction(who, std::move(handler)));
        return;
    }
    case Op::sessionRawCreate: {
        RawChange handler{path, freeId, kKeptRecord};
        runTask(store.rawRunTransaction(rawWho, std::move(handler)));
        return;
    }
    case Op::sessionRawSet: {
        RawChange handler{path, id, changed};
        runTask(store.rawRunTransaction(rawWho, std::move(handler)));
        return;
    }
    case Op::sessionRawRemove: {
        RawChange handler{path, id, std::nullopt};
        runTask(store.rawRunTransaction(rawWho, std::move(handler)));
        return;
    }
    case Op::sessionRawSetUnread: {
        RawChange handler{path, id, changed, false};
        runTask(store.rawRunTransaction(rawWho, std::move(handler)));
        return;
    }
    case Op::rawSet: {
        RawChange handler{path, id, changed};
        runTask(store.rawRunTransaction(std::move(handler)));
        return;
    }
    case Op::rawRemove: {
        RawChange handler{path, id, std::nullopt};
        runTask(store.rawRunTransaction(std::move(handler)));
        return;
    }
    case Op::ownerRawWrite:
        runTask(store.rawWrite(path, id, changed, owner()));
        return;
    case Op::ownerRawWriteNew:
        runTask(store.rawWrite(path, freeId, kKeptRecord, owner()));
        return;
    }
}

std::optional<VeylMap> storedIn(VeylStore& store, const QString& path, const QString& id)
{
    const std::optional<VeylDocument> document = runTask(store.rawRead(path, id, owner()));
    return document ? std::optional<VeylMap>(document->data()) : std::nullopt;
}

TEST(VeylStoreFieldRulesTest, kept_records_are_created_but_never_changed_or_removed)
{
    for (const KeptTarget& target : kKeptTargets) {
        for (const KeptCase& c : kKeptCases) {
            // Checked transactions hold records of tenant sub-collections only.
            if (c.op == Op::transactionSet && target.collection->scope() != VeylScope::underTenant)
                continue;
            SCOPED_TRACE(std::string(target.name) + "/" + c.name);
            MemoryStore store;
            const QString path = QString::fromUtf8(target.path);
            const QString id = QString::fromUtf8(target.id);
            const QString freeId = QString::fromUtf8(target.freeId);
            store.seedAll(path, {{id, kKeptRecord}});

            Outcome expected = c.expected;
            // Billing records are refused removal before anything is read.
            if (c.op == Op::removeStored && *target.collection == collections::billingStoredFiles)
                expected = Outcome::stateError;
            EXPECT_EQ(outcomeOf([&] { run(store, target, c.op); }), expected);

            const std::optional<VeylMap> stored = storedIn(store, path, id);
            ASSERT_TRUE(stored) << "the stored record stays";
            if (expected != Outcome::written) {
                EXPECT_EQ(*stored, kKeptRecord);
                EXPECT_FALSE(storedIn(store, path, freeId));
            }
        }
    }
}

TEST(VeylStoreFieldRulesTest, a_new_record_is_stored_as_given)
{
    MemoryStore store;
    runTask(store.write(collections::acknowledgements, QStringLiteral("u1_regulation_r1_djE"), kKeptRecord, driver()));
    EXPECT_EQ(storedIn(store, QStringLiteral("tenants/t1/acknowledgements"), QStringLiteral("u1_regulation_r1_djE")),
              kKeptRecord);
}

TEST(VeylStoreFieldRulesTest, a_personnel_file_beside_the_receipts_stays_maintained)
{
    MemoryStore store;
    const QString path = QStringLiteral("users/b1/hr_details");
    store.seedAll(path, {{QStringLiteral("contract_data"), {{"hourlyWage", 15}}}});
    runTask(store.write(collections::hrDetails, QStringLiteral("contract_data"), {{"hourlyWage", 16}}, accounting()));
    EXPECT_EQ(storedIn(store, path, QStringLiteral("contract_data"))->value(u"hourlyWage"), VeylValue(16));
    RawChange change{path, QStringLiteral("contract_data"), VeylMap{{"hourlyWage", 17}}, false};
    runTask(store.rawRunTransaction(std::move(change)));
    EXPECT_EQ(storedIn(store, path, QStringLiteral("contract_data"))->value(u"hourlyWage"), VeylValue(17));
    EXPECT_TRUE(runTask(store.remove(collections::hrDetails, QStringLiteral("contract_data"), accounting())));
}

TEST(VeylStoreFieldRulesTest, the_refusal_says_that_the_record_stays)
{
    MemoryStore store;
    store.seedAll(QStringLiteral("users/u1/datenschutz_kenntnis"), {{QStringLiteral("2026-a"), kKeptRecord}});
    try {
        runTask(store.remove(collections::datenschutzKenntnis, QStringLiteral("2026-a"), driver()));
        FAIL() << "no refusal";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.message(),
                  QStringLiteral("VeylWriteDenied: datenschutz_kenntnis - ein angelegter Eintrag bleibt unveraendert."));
        EXPECT_EQ(VeylStoreFailure::of(denied), VeylStoreFailure::noPermission);
    }
}

// --- Collections the operator approves -----------------------------------------

enum class OperatorOp { write, create, update, remove, sessionRawSet, rawSet, ownerRawWrite };

struct OperatorCase {
    const char* name;
    OperatorOp op;
    VeylSession (*who)();
    Outcome expected;
};

TEST(VeylStoreFieldRulesTest, approved_operating_points_are_written_by_the_owner_only)
{
    const OperatorCase cases[] = {
        {"write_by_driver", OperatorOp::write, driver, Outcome::missingRole},
        {"write_by_admin", OperatorOp::write, admin, Outcome::missingRole},
        {"write_by_owner", OperatorOp::write, owner, Outcome::written},
        {"create_by_driver", OperatorOp::create, driver, Outcome::missingRole},
        {"update_by_dispatcher", OperatorOp::update, dispatcher, Outcome::missingRole},
        {"update_by_owner", OperatorOp::update, owner, Outcome::written},
        {"remove_by_admin", OperatorOp::remove, admin, Outcome::missingRole},
        {"remove_by_owner", OperatorOp::remove, owner, Outcome::written},
        {"session_raw_transaction_by_admin", OperatorOp::sessionRawSet, admin, Outcome::missingRole},
        {"session_raw_transaction_by_owner", OperatorOp::sessionRawSet, owner, Outcome::written},
        {"raw_transaction_without_session", OperatorOp::rawSet, owner, Outcome::stateError},
        {"raw_write_by_owner", OperatorOp::ownerRawWrite, owner, Outcome::written},
    };
    const QString path = QStringLiteral("betriebsstellen");
    const QString id = QStringLiteral("AH");
    const VeylMap approved{{"A", "Hamburg-Harburg"}, {"B", "AH"}};
    const VeylMap edited{{"A", "Harburg"}};
    for (const OperatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore store;
        store.seedAll(path, {{id, approved}});
        const VeylSession who = c.who();
        const Outcome outcome = outcomeOf([&] {
            switch (c.op) {
            case OperatorOp::write:
                runTask(store.write(collections::betriebsstellenShared, id, edited, who));
                return;
            case OperatorOp::create:
                runTask(store.create(collections::betriebsstellenShared, edited, who));
                return;
            case OperatorOp::update:
                runTask(store.update(collections::betriebsstellenShared, id, edited, who));
                return;
            case OperatorOp::remove:
                runTask(store.remove(collections::betriebsstellenShared, id, who));
                return;
            case OperatorOp::sessionRawSet: {
                RawChange handler{path, id, edited};
                runTask(store.rawRunTransaction(who, std::move(handler)));
                return;
            }
            case OperatorOp::rawSet: {
                RawChange handler{path, id, edited};
                runTask(store.rawRunTransaction(std::move(handler)));
                return;
            }
            case OperatorOp::ownerRawWrite:
                runTask(store.rawWrite(path, id, edited, who));
                return;
            }
        });
        EXPECT_EQ(outcome, c.expected);
        if (c.expected != Outcome::written) {
            EXPECT_EQ(storedIn(store, path, id), approved);
            const std::optional<VeylDocument> any =
                runTask(store.read(collections::betriebsstellenShared, QStringLiteral("mem-1"), owner()));
            EXPECT_FALSE(any) << "nothing was added";
        }
    }
}

TEST(VeylStoreFieldRulesTest, a_tenants_own_operating_points_stay_open_to_everyone)
{
    MemoryStore store;
    runTask(store.write(collections::betriebsstellenUnderTenant, QStringLiteral("XY"), {{"A", "Neu"}}, driver()));
    EXPECT_TRUE(storedIn(store, QStringLiteral("tenants/t1/betriebsstellen"), QStringLiteral("XY")));
    EXPECT_TRUE(runTask(store.remove(collections::betriebsstellenUnderTenant, QStringLiteral("XY"), driver())));
}

} // namespace
} // namespace veyl
