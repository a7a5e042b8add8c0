// Ways around the checked store's access rules, tried over each store
// implementation: every attempt is refused and leaves the stored data as it
// was.
#include "store_fixture.h"

#include "collection/veyl_collections.h"
#include "document/veyl_record.h"
#include "tenant/tenant_feature_repository.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>

namespace veyl {
namespace {

using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;
using testing::waitUntil;

// A handler of a checked transaction holds only the checked transaction: the
// bare one underneath would reach any path unchecked.
template <typename T>
concept HandsOutItsRawTransaction = requires(T& transaction) { transaction.raw(); };
static_assert(!HandsOutItsRawTransaction<VeylTransaction>);

// --- Sessions --------------------------------------------------------------------

VeylSession driver() { return sessionOf("t1", "u1", {VeylRole::driver}); }
VeylSession admin() { return sessionOf("t1", "a1", {VeylRole::admin}); }
VeylSession dispatcher() { return sessionOf("t1", "d1", {VeylRole::dispatcher}); }
VeylSession accounting() { return sessionOf("t1", "b1", {VeylRole::accounting}); }
VeylSession owner() { return sessionOf("t1", "o1", {VeylRole::owner}); }
// The office of t1 on the records of an employee.
VeylSession dispatcherFor(const char* employee) { return dispatcher().forEmployee(UserId(QString::fromUtf8(employee))); }
VeylSession accountingFor(const char* employee) { return accounting().forEmployee(UserId(QString::fromUtf8(employee))); }

// --- The stored world --------------------------------------------------------------

struct Stored {
    const char* path;
    const char* id;
    VeylMap data;
};

// Two tenants: t1 with the drivers u1 and u2 and the admin a1, t2 with the
// driver x1 and y1, whose older user document names its tenant in
// "customerId"; an invoice of t2, personnel files with payroll receipts, an
// approved operating point and an acknowledgement of u2.
const Stored kWorld[] = {
    {"tenants", "t1", {{"name", "Eins GmbH"}, {"companyIban", "DE01"}, {"partnerTenants", VeylList{"t2"}}}},
    {"tenants", "t2",
     {{"name", "Zwei GmbH"}, {"companyIban", "DE02"}, {"companyTaxId", "DE222"},
      {"ownerFeatures", VeylMap{{"logbook", true}}}}},
    {"users", "u1", {{"tenantId", "t1"}, {"roles", VeylList{"driver"}}}},
    {"users", "u2", {{"tenantId", "t1"}, {"roles", VeylList{"driver"}}}},
    {"users", "a1", {{"tenantId", "t1"}, {"roles", VeylList{"admin"}}}},
    {"users", "x1", {{"tenantId", "t2"}, {"roles", VeylList{"driver"}}}},
    {"users", "y1", {{"customerId", "t2"}, {"roles", VeylList{"driver"}}}},
    {"tenants/t2/billing_documents", "inv1", {{"number", "R-2-1"}, {"total", "100.00"}}},
    {"users/x1/hr_details", "contract_data", {{"iban", "DE99"}, {"salary", "5000"}}},
    {"users/x1/hr_details", "payroll_202401", {{"net", "3000"}}},
    {"users/y1/hr_details", "contract_data", {{"iban", "DE98"}}},
    {"users/u2/hr_details", "contract_data", {{"iban", "DE97"}}},
    {"users/u2/hr_details", "payroll_202401", {{"net", "2500"}}},
    {"betriebsstellen", "AH", {{"A", "Hamburg-Harburg"}}},
    {"tenants/t1/acknowledgements", "u2_regulation_r1_v1", {{"userId", "u2"}, {"kind", "regulation"}}},
};

// Paths that hold nothing and must stay empty.
const char* const kEmptyPaths[] = {
    "tenants/t1/billing_documents", "users/u1/datenschutz_kenntnis", "users/u2/datenschutz_kenntnis",
    "users/x1/datenschutz_kenntnis", "users/u1/hr_details",
};

void seedWorld(StoreUnderTest& under)
{
    for (const Stored& stored : kWorld)
        under.seed(QString::fromUtf8(stored.path), QString::fromUtf8(stored.id), stored.data);
}

QMap<QString, VeylMap> contentsOf(StoreUnderTest& under, const QString& path)
{
    QMap<QString, VeylMap> contents;
    for (const VeylDocument& document : under.peekAll(path))
        contents.insert(document.id(), document.data());
    return contents;
}

void expectWorldUnchanged(StoreUnderTest& under)
{
    QMap<QString, QMap<QString, VeylMap>> expected;
    for (const Stored& stored : kWorld)
        expected[QString::fromUtf8(stored.path)].insert(QString::fromUtf8(stored.id), stored.data);
    for (const char* path : kEmptyPaths)
        expected[QString::fromUtf8(path)];
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(contentsOf(under, it.key()), it.value()) << it.key().toStdString();
}

// --- Outcomes ----------------------------------------------------------------------

// What became of an attempt: refused with an error, or answered with nothing
// (hidden) or with something it must not see (handedOut).
enum class Outcome { hidden, handedOut, argument, readDenied, missingRole, foreignDocument, writeOnce, otherError };

void PrintTo(Outcome outcome, std::ostream* out)
{
    static const char* const kNames[] = {"hidden",      "handedOut",       "argument",  "readDenied",
                                         "missingRole", "foreignDocument", "writeOnce", "otherError"};
    *out << kNames[int(outcome)];
}

// An attempt on the store; true when it got hold of something foreign.
using Attempt = std::function<bool(VeylStore&)>;

Outcome outcomeOf(const Attempt& attempt, VeylStore& store)
{
    try {
        return attempt(store) ? Outcome::handedOut : Outcome::hidden;
    } catch (const ArgumentError&) {
        return Outcome::argument;
    } catch (const VeylReadDenied&) {
        return Outcome::readDenied;
    } catch (const VeylWriteDenied& denied) {
        switch (denied.reason()) {
        case VeylWriteDenialReason::missingRole:
            return Outcome::missingRole;
        case VeylWriteDenialReason::foreignDocument:
            return Outcome::foreignDocument;
        case VeylWriteDenialReason::writeOnce:
            return Outcome::writeOnce;
        default:
            return Outcome::otherError;
        }
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
        return Outcome::otherError;
    }
}

struct Attack {
    const char* name;
    Attempt attempt;
    Outcome expected;
};

// --- Attempts ------------------------------------------------------------------------

bool found(const std::optional<VeylDocument>& document) { return document.has_value(); }
bool anyFound(const QList<VeylDocument>& documents) { return !documents.isEmpty(); }

// The first list a live read hands out (or its failure, rethrown).
QList<VeylDocument> firstOf(const VeylStream<QList<VeylDocument>>& stream)
{
    std::optional<QList<VeylDocument>> first;
    std::exception_ptr failure;
    VeylSubscription subscription = stream.listen(
        [&](const QList<VeylDocument>& documents) {
            if (!first)
                first = documents;
        },
        [&](std::exception_ptr error) {
            if (!failure)
                failure = error;
        });
    EXPECT_TRUE(waitUntil([&] { return first || failure; }));
    subscription.cancel();
    if (failure)
        std::rethrow_exception(failure);
    return first.value_or(QList<VeylDocument>());
}

// Whether the list holds a tenant document other than t1's.
bool holdsOtherTenant(const QList<VeylDocument>& documents)
{
    for (const VeylDocument& document : documents)
        if (document.id() != u"t1")
            return true;
    return false;
}

// A raw transaction that reads the document (noting whether it found one)
// and then sets the map into it, when there is one.
struct RawTouch {
    QString path;
    QString id;
    std::optional<VeylMap> map;
    std::shared_ptr<bool> found = std::make_shared<bool>(false);

    QCoro::Task<void> operator()(VeylRawTransaction& raw) const { return run(path, id, map, found, raw); }

    static QCoro::Task<void> run(QString path, QString id, std::optional<VeylMap> map, std::shared_ptr<bool> found,
                                 VeylRawTransaction& raw)
    {
        const std::optional<VeylDocument> document = co_await raw.get(path, id);
        *found = document.has_value();
        if (map)
            raw.set(path, id, *map);
    }
};

bool touchRaw(VeylStore& store, std::optional<VeylSession> session, const char* path, const char* id,
              std::optional<VeylMap> map)
{
    RawTouch touch{QString::fromUtf8(path), QString::fromUtf8(id), std::move(map)};
    const std::shared_ptr<bool> got = touch.found;
    if (session)
        runTask(store.rawRunTransaction(*session, std::move(touch)));
    else
        runTask(store.rawRunTransaction(std::move(touch)));
    return *got;
}

// A checked transaction that creates the record when it is missing.
struct CreateInTransaction {
    VeylCollection collection;
    QString id;
    VeylMap map;

    QCoro::Task<void> operator()(VeylTransaction& transaction) const { return run(collection, id, map, transaction); }

    static QCoro::Task<void> run(VeylCollection collection, QString id, VeylMap map, VeylTransaction& transaction)
    {
        const VeylTransactionRef<VeylRecord> ref(collection, id, veylRecordCodec());
        if (!co_await transaction.read(ref))
            transaction.create(ref, VeylRecord{id, map});
    }
};

VeylWriteDecision writing(VeylMap map)
{
    return [map](const std::optional<VeylDocument>&) -> std::optional<VeylMap> { return map; };
}

VeylRemoveDecision removing()
{
    return [](const VeylDocument&) { return true; };
}

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// --- The suite -------------------------------------------------------------------------

class StoreAttackTest : public ::testing::TestWithParam<StoreKind> {
protected:
    // Each attack on a fresh store holding the world; afterwards the world is
    // unchanged.
    void expectRefused(std::span<const Attack> attacks)
    {
        for (const Attack& attack : attacks) {
            SCOPED_TRACE(attack.name);
            const std::unique_ptr<StoreUnderTest> under = GetParam().make();
            seedWorld(*under);
            EXPECT_EQ(outcomeOf(attack.attempt, under->store()), attack.expected);
            expectWorldUnchanged(*under);
        }
    }
};

TEST_P(StoreAttackTest, a_user_cannot_move_a_session_into_another_tenant)
{
    const VeylMap toT2{{"tenantId", "t2"}};
    const VeylMap olderToT2{{"customerId", "t2"}};
    const Attack attacks[] = {
        {"own_tenant_through_a_raw_transaction",
         [&](VeylStore& store) { return touchRaw(store, driver(), "users", "u1", toT2); }, Outcome::missingRole},
        {"own_older_tenant_field",
         [&](VeylStore& store) {
             runTask(store.write(collections::users, text("u1"), olderToT2, driver()));
             return false;
         },
         Outcome::missingRole},
        {"own_older_tenant_field_by_update",
         [&](VeylStore& store) { return runTask(store.update(collections::users, text("u1"), olderToT2, driver())); },
         Outcome::missingRole},
        {"own_tenant_by_checked_write",
         [&](VeylStore& store) {
             return runTask(store.writeChecked(collections::users, text("u1"), driver(), writing(toT2)));
         },
         Outcome::missingRole},
        {"colleague_moved_by_admin_through_a_raw_transaction",
         [&](VeylStore& store) { return touchRaw(store, admin(), "users", "u2", toT2); }, Outcome::missingRole},
        {"colleague_moved_by_admin",
         [&](VeylStore& store) {
             runTask(store.write(collections::users, text("u2"), olderToT2, admin()));
             return false;
         },
         Outcome::missingRole},
    };
    expectRefused(attacks);
}

TEST_P(StoreAttackTest, ids_never_reach_into_another_path)
{
    const VeylMap payroll{{"net", "1"}};
    const Attack attacks[] = {
        {"read_of_another_tenants_invoice",
         [](VeylStore& store) {
             return found(runTask(store.read(collections::tenants, text("t2/billing_documents/inv1"), driver())));
         },
         Outcome::argument},
        {"live_read_of_another_tenants_invoice",
         [](VeylStore& store) {
             return found(runTask(store.readLive(collections::tenants, text("t2/billing_documents/inv1"), admin())));
         },
         Outcome::argument},
        {"presence_of_another_tenants_invoice",
         [](VeylStore& store) {
             return runTask(store.presence(collections::tenants, text("t2/billing_documents/inv1"), driver()))
                 != VeylPresence::absent;
         },
         Outcome::argument},
        {"receipt_planted_under_another_tenants_user",
         [&](VeylStore& store) {
             runTask(store.write(collections::users, text("x1/hr_details/payroll_202402"), payroll, admin()));
             return false;
         },
         Outcome::argument},
        {"kept_receipt_rewritten",
         [&](VeylStore& store) {
             runTask(store.write(collections::users, text("u2/hr_details/payroll_202401"), payroll, admin()));
             return false;
         },
         Outcome::argument},
        {"contract_data_updated",
         [](VeylStore& store) {
             return runTask(store.update(collections::users, text("x1/hr_details/contract_data"),
                                         VeylMap{{"iban", "DE00"}}, admin()));
         },
         Outcome::argument},
        {"kept_receipt_removed",
         [](VeylStore& store) {
             return runTask(store.remove(collections::users, text("u2/hr_details/payroll_202401"), admin()));
         },
         Outcome::argument},
        {"checked_write",
         [&](VeylStore& store) {
             return runTask(store.writeChecked(collections::tenants, text("t2/billing_documents/inv1"), admin(),
                                               writing(VeylMap{{"total", "0.00"}})));
         },
         Outcome::argument},
        {"checked_removal",
         [](VeylStore& store) {
             return runTask(
                 store.removeChecked(collections::users, text("x1/hr_details/contract_data"), admin(), removing()));
         },
         Outcome::argument},
        {"parent_id",
         [](VeylStore& store) { return found(runTask(store.read(collections::users, text(".."), admin()))); },
         Outcome::argument},
        {"dot_id",
         [](VeylStore& store) {
             runTask(store.write(collections::customers, text("."), VeylMap{{"name", "x"}}, driver()));
             return false;
         },
         Outcome::argument},
        {"backslash_id",
         [](VeylStore& store) { return runTask(store.remove(collections::customers, text("a\\b"), driver())); },
         Outcome::argument},
        {"empty_id",
         [](VeylStore& store) {
             return runTask(store.presence(collections::customers, QString(), driver())) != VeylPresence::absent;
         },
         Outcome::argument},
        // The operator's raw calls keep ids and paths in their place too: a
        // receipt kept as created is not overwritten through the path of
        // "users".
        {"owner_raw_write",
         [&](VeylStore& store) {
             runTask(store.rawWrite(text("users"), text("u2/hr_details/payroll_202401"), payroll, owner()));
             return false;
         },
         Outcome::argument},
        {"owner_raw_read",
         [](VeylStore& store) {
             return found(runTask(store.rawRead(text("tenants"), text("t2/billing_documents/inv1"), owner())));
         },
         Outcome::argument},
        {"raw_transaction_id",
         [&](VeylStore& store) {
             return touchRaw(store, std::nullopt, "users", "u2/hr_details/payroll_202401", payroll);
         },
         Outcome::argument},
        {"raw_transaction_path_climbing_up",
         [](VeylStore& store) {
             return touchRaw(store, owner(), "tenants/t1/../t2/billing_documents", "inv1", std::nullopt);
         },
         Outcome::argument},
    };
    expectRefused(attacks);
}

TEST_P(StoreAttackTest, a_narrowed_session_stays_in_its_tenant)
{
    const VeylMap iban{{"iban", "DE00"}};
    const Attack attacks[] = {
        {"read",
         [](VeylStore& store) {
             return found(runTask(store.read(collections::hrDetails, text("contract_data"), dispatcherFor("x1"))));
         },
         Outcome::readDenied},
        {"live_read",
         [](VeylStore& store) {
             return found(
                 runTask(store.readLive(collections::hrDetails, text("contract_data"), dispatcherFor("x1"))));
         },
         Outcome::readDenied},
        {"presence",
         [](VeylStore& store) {
             return runTask(store.presence(collections::hrDetails, text("contract_data"), dispatcherFor("x1")))
                 != VeylPresence::absent;
         },
         Outcome::readDenied},
        {"query",
         [](VeylStore& store) {
             return anyFound(runTask(store.fetch(VeylQuery::of(collections::hrDetails, dispatcherFor("x1")))));
         },
         Outcome::readDenied},
        {"live_query",
         [](VeylStore& store) {
             return anyFound(firstOf(store.watch(VeylQuery::of(collections::hrDetails, dispatcherFor("x1")))));
         },
         Outcome::readDenied},
        {"id_prefix",
         [](VeylStore& store) {
             return anyFound(
                 runTask(store.fetchByIdPrefix(collections::hrDetails, text("payroll_"), dispatcherFor("x1"))));
         },
         Outcome::readDenied},
        {"id_range",
         [](VeylStore& store) {
             return anyFound(
                 runTask(store.fetchByIdRange(collections::hrDetails, text("a"), text("z"), dispatcherFor("x1"))));
         },
         Outcome::readDenied},
        {"live_id_range",
         [](VeylStore& store) {
             return anyFound(
                 firstOf(store.watchByIdRange(collections::hrDetails, text("a"), text("z"), dispatcherFor("x1"))));
         },
         Outcome::readDenied},
        {"older_tenant_field",
         [](VeylStore& store) {
             return found(runTask(store.read(collections::hrDetails, text("contract_data"), dispatcherFor("y1"))));
         },
         Outcome::readDenied},
        {"employee_without_user_document",
         [](VeylStore& store) {
             return found(runTask(store.read(collections::hrDetails, text("contract_data"), dispatcherFor("z9"))));
         },
         Outcome::readDenied},
        {"write",
         [&](VeylStore& store) {
             runTask(store.write(collections::hrDetails, text("contract_data"), iban, accountingFor("x1")));
             return false;
         },
         Outcome::foreignDocument},
        {"update",
         [&](VeylStore& store) {
             return runTask(store.update(collections::hrDetails, text("contract_data"), iban, accountingFor("x1")));
         },
         Outcome::foreignDocument},
        {"checked_write",
         [&](VeylStore& store) {
             return runTask(
                 store.writeChecked(collections::hrDetails, text("contract_data"), accountingFor("x1"), writing(iban)));
         },
         Outcome::foreignDocument},
        {"removal",
         [](VeylStore& store) {
             return runTask(store.remove(collections::hrDetails, text("contract_data"), accountingFor("x1")));
         },
         Outcome::foreignDocument},
        {"new_document",
         [&](VeylStore& store) {
             runTask(store.create(collections::hrDetails, iban, accountingFor("x1")));
             return false;
         },
         Outcome::foreignDocument},
    };
    expectRefused(attacks);
}

TEST_P(StoreAttackTest, raw_access_is_the_operators)
{
    const Attack attacks[] = {
        {"read_of_another_tenant_in_a_raw_transaction",
         [](VeylStore& store) {
             return touchRaw(store, driver(), "tenants/t2/billing_documents", "inv1", std::nullopt);
         },
         Outcome::missingRole},
        {"write_into_another_tenant_in_a_raw_transaction",
         [](VeylStore& store) {
             return touchRaw(store, admin(), "tenants/t2/billing_documents", "inv1", VeylMap{{"total", "0.00"}});
         },
         Outcome::missingRole},
        {"approved_operating_point_in_a_raw_transaction",
         [](VeylStore& store) {
             return touchRaw(store, admin(), "betriebsstellen", "AH", VeylMap{{"A", "Harburg"}});
         },
         Outcome::missingRole},
        {"raw_read_of_another_tenants_invoice",
         [](VeylStore& store) {
             return found(runTask(store.rawRead(text("tenants/t2/billing_documents"), text("inv1"), driver())));
         },
         Outcome::readDenied},
        {"raw_read_of_another_tenants_user",
         [](VeylStore& store) { return found(runTask(store.rawRead(text("users"), text("x1"), admin()))); },
         Outcome::readDenied},
    };
    expectRefused(attacks);
}

TEST_P(StoreAttackTest, tenant_documents_are_read_by_their_own_tenant_only)
{
    // t1 lists t2 as its partner: that does not open t2's document either.
    const Attack attacks[] = {
        {"read",
         [](VeylStore& store) { return found(runTask(store.read(collections::tenants, text("t2"), driver()))); },
         Outcome::hidden},
        {"live_read",
         [](VeylStore& store) { return found(runTask(store.readLive(collections::tenants, text("t2"), admin()))); },
         Outcome::hidden},
        {"presence",
         [](VeylStore& store) {
             return runTask(store.presence(collections::tenants, text("t2"), driver())) != VeylPresence::absent;
         },
         Outcome::hidden},
        {"query",
         [](VeylStore& store) {
             return holdsOtherTenant(runTask(store.fetch(VeylQuery::of(collections::tenants, driver()))));
         },
         Outcome::hidden},
        {"live_query",
         [](VeylStore& store) {
             return holdsOtherTenant(firstOf(store.watch(VeylQuery::of(collections::tenants, admin()))));
         },
         Outcome::hidden},
        {"id_prefix",
         [](VeylStore& store) {
             return holdsOtherTenant(runTask(store.fetchByIdPrefix(collections::tenants, text("t"), admin())));
         },
         Outcome::hidden},
        {"id_range",
         [](VeylStore& store) {
             return holdsOtherTenant(
                 runTask(store.fetchByIdRange(collections::tenants, text("a"), text("z"), driver())));
         },
         Outcome::hidden},
        {"live_id_range",
         [](VeylStore& store) {
             return holdsOtherTenant(
                 firstOf(store.watchByIdRange(collections::tenants, text("a"), text("z"), driver())));
         },
         Outcome::hidden},
    };
    expectRefused(attacks);
}

TEST_P(StoreAttackTest, acknowledgements_are_created_only_for_oneself)
{
    const VeylMap colleagues{{"userId", "u2"}, {"kind", "regulation"}};
    const Attack attacks[] = {
        {"colleagues_id_and_name",
         [&](VeylStore& store) {
             runTask(store.write(collections::acknowledgements, text("u2_regulation_r2_v1"), colleagues, driver()));
             return false;
         },
         Outcome::foreignDocument},
        {"own_id_colleagues_name",
         [&](VeylStore& store) {
             runTask(store.write(collections::acknowledgements, text("u1_regulation_r2_v1"), colleagues, driver()));
             return false;
         },
         Outcome::foreignDocument},
        {"own_id_without_a_name",
         [](VeylStore& store) {
             runTask(store.write(collections::acknowledgements, text("u1_regulation_r2_v1"),
                                 VeylMap{{"kind", "regulation"}}, driver()));
             return false;
         },
         Outcome::foreignDocument},
        {"id_of_a_longer_user_id",
         [](VeylStore& store) {
             runTask(store.write(collections::acknowledgements, text("u10_regulation_r2_v1"),
                                 VeylMap{{"userId", "u1"}}, driver()));
             return false;
         },
         Outcome::foreignDocument},
        {"new_id",
         [](VeylStore& store) {
             runTask(store.create(collections::acknowledgements, VeylMap{{"userId", "u1"}}, driver()));
             return false;
         },
         Outcome::foreignDocument},
        {"checked_transaction",
         [&](VeylStore& store) {
             CreateInTransaction create{collections::acknowledgements, text("u2_regulation_r2_v1"), colleagues};
             runTask(store.runTransaction(driver(), std::move(create)));
             return false;
         },
         Outcome::foreignDocument},
        {"checked_write",
         [&](VeylStore& store) {
             return runTask(store.writeChecked(collections::acknowledgements, text("u2_regulation_r2_v1"), driver(),
                                               writing(colleagues)));
         },
         Outcome::foreignDocument},
        {"office_for_the_employee",
         [&](VeylStore& store) {
             runTask(store.write(collections::acknowledgements, text("u2_regulation_r2_v1"), colleagues,
                                 dispatcherFor("u2")));
             return false;
         },
         Outcome::foreignDocument},
        {"privacy_notice_by_the_office_for_the_employee",
         [](VeylStore& store) {
             runTask(store.write(collections::datenschutzKenntnis, text("v1"), VeylMap{{"version", "v1"}},
                                 dispatcherFor("u2")));
             return false;
         },
         Outcome::foreignDocument},
        {"raw_transaction_without_session",
         [&](VeylStore& store) {
             return touchRaw(store, std::nullopt, "tenants/t1/acknowledgements", "u2_regulation_r2_v1", colleagues);
         },
         Outcome::foreignDocument},
    };
    expectRefused(attacks);
}

// --- What stays open --------------------------------------------------------------------

TEST_P(StoreAttackTest, the_legitimate_uses_keep_working)
{
    const std::unique_ptr<StoreUnderTest> under = GetParam().make();
    seedWorld(*under);
    VeylStore& store = under->store();

    // The own tenant's document, and every one for the operator.
    EXPECT_EQ(runTask(store.read(collections::tenants, text("t1"), driver()))->data().value(u"name"),
              VeylValue("Eins GmbH"));
    EXPECT_EQ(runTask(store.presence(collections::tenants, text("t1"), driver())), VeylPresence::present);
    EXPECT_TRUE(runTask(store.read(collections::tenants, text("t2"), owner())).has_value());
    EXPECT_EQ(runTask(store.fetch(VeylQuery::of(collections::tenants, owner()))).size(), 2);
    EXPECT_TRUE(runTask(store.rawRead(text("tenants/t2/billing_documents"), text("inv1"), owner())).has_value());

    // The own user document, written with its tenant stamped unchanged.
    runTask(store.write(collections::users, text("u1"), VeylMap{{"displayName", "Anna"}}, driver()));
    EXPECT_EQ(under->peek(text("users"), text("u1"))->data().value(u"tenantId"), VeylValue("t1"));

    // The operator keeps the tenant fields of an account and links two
    // tenants.
    runTask(store.write(collections::users, text("u2"), VeylMap{{"customerId", "t1"}}, owner()));
    EXPECT_EQ(under->peek(text("users"), text("u2"))->data().value(u"customerId"), VeylValue("t1"));
    const TenantOwnerFeatureRepository operatorSwitches(store);
    runTask(operatorSwitches.setPartnership(owner(), text("t1"), text("t2"), false));
    EXPECT_EQ(under->peek(text("tenants"), text("t1"))->data().value(u"partnerTenants"), VeylValue(VeylList{}));

    // The office on the records of an employee of its own tenant.
    EXPECT_EQ(runTask(store.read(collections::hrDetails, text("contract_data"), dispatcherFor("u2")))
                  ->data()
                  .value(u"iban"),
              VeylValue("DE97"));
    EXPECT_EQ(firstOf(store.watch(VeylQuery::of(collections::hrDetails, dispatcherFor("u2")))).size(), 2);
    runTask(store.write(collections::hrDetails, text("contract_data"), VeylMap{{"iban", "DE96"}},
                        accountingFor("u2")));
    EXPECT_EQ(under->peek(text("users/u2/hr_details"), text("contract_data"))->data().value(u"iban"),
              VeylValue("DE96"));

    // An acknowledgement of one's own, written or in a transaction.
    runTask(store.write(collections::acknowledgements, text("u1_regulation_r2_v1"),
                        VeylMap{{"userId", "u1"}, {"kind", "regulation"}}, driver()));
    CreateInTransaction create{collections::acknowledgements, text("u1_regulation_r3_v1"), VeylMap{{"userId", "u1"}}};
    runTask(store.runTransaction(driver(), std::move(create)));
    EXPECT_EQ(contentsOf(*under, text("tenants/t1/acknowledgements")).keys(),
              (QList<QString>{text("u1_regulation_r2_v1"), text("u1_regulation_r3_v1"), text("u2_regulation_r1_v1")}));
}

TEST_P(StoreAttackTest, a_live_read_of_a_narrowed_session_ends_when_the_employee_leaves_the_tenant)
{
    const std::unique_ptr<StoreUnderTest> under = GetParam().make();
    seedWorld(*under);
    VeylStore& store = under->store();

    QList<int> sizes;
    std::exception_ptr failure;
    const VeylSubscription subscription =
        store.watch(VeylQuery::of(collections::hrDetails, dispatcherFor("u2")))
            .listen([&](const QList<VeylDocument>& documents) { sizes.append(int(documents.size())); },
                    [&](std::exception_ptr error) { failure = error; });
    ASSERT_TRUE(waitUntil([&] { return !sizes.isEmpty(); }));
    EXPECT_EQ(sizes.last(), 2);

    runTask(store.rawWrite(text("users"), text("u2"), VeylMap{{"tenantId", "t2"}}, owner()));
    ASSERT_TRUE(waitUntil([&] { return failure != nullptr; }));
    EXPECT_THROW(std::rethrow_exception(failure), VeylReadDenied);
    const qsizetype seen = sizes.size();
    under->seed(text("users/u2/hr_details"), text("payroll_202402"), VeylMap{{"net", "1"}});
    QCoreApplication::processEvents();
    EXPECT_EQ(sizes.size(), seen) << "nothing after the failure";
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreAttackTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace
} // namespace veyl
