// Own records: owner stamping, managed fields, refusals, lists, the file
// sweep, cost-coverage numbers and the own profile.
#include "own_records/own_record_kinds.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"

#include "memory_file_store.h"
#include "store_suite.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

namespace veyl::own_records_repository_test {
namespace {

using veyl::testing::MemoryFileStore;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::StreamProbe;

const QString kExpenses = QStringLiteral("expenses");
const QString kTaxi = QStringLiteral("tenants/t1/taxi_cost_assumptions");

QStringList idsOf(const QList<VeylRecord>& records)
{
    QStringList ids;
    for (const VeylRecord& record : records)
        ids.append(record.id);
    return ids;
}

// A kind that forbids every change after creation.
class AppendOnlyRepository final : public OwnRecordsRepository<VeylRecord> {
public:
    AppendOnlyRepository(VeylStore* store, const VeylSessionSource* sessions)
        : OwnRecordsRepository<VeylRecord>(store, sessions, collections::userRouteKnowledge, &veylRecordCodec())
    {
    }
    bool appendOnly() const override { return true; }
};

class OwnRecordsRepositoryTest : public veyl::testing::StoreSuite {
protected:
    FixedSession driver{sessionOf("t1", "u1", {VeylRole::driver})};
    FixedSession colleague{sessionOf("t1", "u2", {VeylRole::driver})};
    FixedSession accounting{sessionOf("t1", "acc", {VeylRole::accounting})};
    ExpenseRepository expenses{&store(), &driver};
    CostAssumptionRepository taxi{&store(), &driver, collections::taxiCostAssumptions};
    CostAssumptionRepository colleagueTaxi{&store(), &colleague, collections::taxiCostAssumptions};
    CostAssumptionRepository officeTaxi{&store(), &accounting, collections::taxiCostAssumptions};
};

TEST_P(OwnRecordsRepositoryTest, a_new_expense_is_pending_and_the_users_whatever_it_carried)
{
    const VeylRecord record{QString(),
                            {{QStringLiteral("status"), "approved"},
                             {QStringLiteral("userId"), "u9"},
                             {QStringLiteral("paidToEmployeeAt"), DateTime::utc(2026, 3, 1)},
                             {QStringLiteral("amountCents"), 1250}}};
    const QString id = runTask(expenses.save(record));
    const VeylMap stored = fieldsOf(kExpenses, id);
    EXPECT_EQ(stored.value(QStringLiteral("status")), VeylValue("pending"));
    EXPECT_EQ(stored.value(QStringLiteral("userId")), VeylValue("u1"));
    EXPECT_EQ(stored.value(QStringLiteral("tenantId")), VeylValue("t1"));
    EXPECT_FALSE(stored.contains(QStringLiteral("paidToEmployeeAt")));
    EXPECT_EQ(stored.value(QStringLiteral("amountCents")), VeylValue(1250));

    // The same under an id of the device's choosing.
    runTask(expenses.save(VeylRecord{QStringLiteral("e1"), {{QStringLiteral("status"), "paid"}}}));
    EXPECT_EQ(fieldsOf(kExpenses, QStringLiteral("e1")).value(QStringLiteral("status")), VeylValue("pending"));
}

TEST_P(OwnRecordsRepositoryTest, changing_an_own_expense_keeps_the_offices_fields)
{
    seed(kExpenses, QStringLiteral("e1"),
         {{QStringLiteral("tenantId"), "t1"},
          {QStringLiteral("userId"), "u1"},
          {QStringLiteral("status"), "approved"},
          {QStringLiteral("paidToEmployeeAt"), DateTime::utc(2026, 3, 1)},
          {QStringLiteral("amountCents"), 1250}});
    runTask(expenses.save(VeylRecord{QStringLiteral("e1"),
                                     {{QStringLiteral("status"), "pending"},
                                      {QStringLiteral("paidToEmployeeAt"), VeylDelete{}},
                                      {QStringLiteral("amountCents"), 1300}}}));
    const VeylMap stored = fieldsOf(kExpenses, QStringLiteral("e1"));
    EXPECT_EQ(stored.value(QStringLiteral("status")), VeylValue("approved"));
    EXPECT_TRUE(stored.value(QStringLiteral("paidToEmployeeAt")).isTimestamp());
    EXPECT_EQ(stored.value(QStringLiteral("amountCents")), VeylValue(1300));
}

TEST_P(OwnRecordsRepositoryTest, another_users_record_is_neither_changed_read_nor_deleted)
{
    seed(kTaxi, QStringLiteral("c1"), {{QStringLiteral("createdBy"), "u2"}, {QStringLiteral("fahrgast"), "Anna"}});
    try {
        runTask(taxi.save(VeylRecord{QStringLiteral("c1"), {{QStringLiteral("fahrgast"), "Bernd"}}}));
        FAIL() << "stored";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::notAuthor);
    }
    EXPECT_EQ(fieldsOf(kTaxi, QStringLiteral("c1")).value(QStringLiteral("fahrgast")), VeylValue("Anna"));
    EXPECT_FALSE(runTask(taxi.byId(QStringLiteral("c1"))));
    EXPECT_FALSE(runTask(taxi.remove(QStringLiteral("c1"))));
    EXPECT_TRUE(runTask(colleagueTaxi.byId(QStringLiteral("c1"))));
    EXPECT_FALSE(runTask(taxi.byId(QString())));
    EXPECT_FALSE(runTask(taxi.byId(QStringLiteral("a/b"))));
}

TEST_P(OwnRecordsRepositoryTest, an_expense_of_a_colleague_or_another_tenant_stays_as_it_is)
{
    seed(kExpenses, QStringLiteral("theirs"),
         {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("userId"), "u2"}, {QStringLiteral("amountCents"), 1}});
    seed(kExpenses, QStringLiteral("foreign"),
         {{QStringLiteral("tenantId"), "t2"}, {QStringLiteral("userId"), "u1"}, {QStringLiteral("amountCents"), 1}});
    // Expenses are kept per user: the store's scope already makes a
    // colleague's expense someone else's document.
    for (const auto& [id, reason] : {std::pair("theirs", VeylWriteDenialReason::foreignDocument),
                                     std::pair("foreign", VeylWriteDenialReason::foreignDocument)}) {
        try {
            runTask(expenses.save(VeylRecord{QString::fromLatin1(id), {{QStringLiteral("amountCents"), 2}}}));
            ADD_FAILURE() << id;
        } catch (const VeylWriteDenied& denied) {
            EXPECT_EQ(denied.reason(), reason) << id;
        }
        EXPECT_EQ(fieldsOf(kExpenses, QString::fromLatin1(id)).value(QStringLiteral("amountCents")), VeylValue(1)) << id;
    }
}

TEST_P(OwnRecordsRepositoryTest, the_office_sees_every_cost_coverage_record_a_driver_his_own)
{
    seed(kTaxi, QStringLiteral("old"), {{QStringLiteral("createdBy"), "u1"}, {QStringLiteral("createdAt"), "2026-03-01T08:00"}});
    seed(kTaxi, QStringLiteral("new"), {{QStringLiteral("createdBy"), "u1"}, {QStringLiteral("createdAt"), "2026-03-04T08:00"}});
    seed(kTaxi, QStringLiteral("theirs"), {{QStringLiteral("createdBy"), "u2"}, {QStringLiteral("createdAt"), "2026-03-02T08:00"}});
    StreamProbe<QList<VeylRecord>> office(officeTaxi.watchAllOfTenant());
    ASSERT_TRUE(office.waitForValues(1));
    EXPECT_EQ(idsOf(office.values.back()),
              (QStringList{QStringLiteral("new"), QStringLiteral("theirs"), QStringLiteral("old")}));
    StreamProbe<QList<VeylRecord>> own(taxi.watchAllOfTenant());
    ASSERT_TRUE(own.waitForValues(1));
    EXPECT_EQ(idsOf(own.values.back()), (QStringList{QStringLiteral("new"), QStringLiteral("old")}));
    EXPECT_EQ(runTask(colleagueTaxi.all()).size(), 1);
}

TEST_P(OwnRecordsRepositoryTest, only_open_expenses_are_deleted)
{
    for (const char* status : {"rejected", "approved", "pending"})
        seed(kExpenses, QString::fromLatin1(status),
             {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("userId"), "u1"}, {QStringLiteral("status"), status}});
    EXPECT_TRUE(runTask(expenses.remove(QStringLiteral("rejected"))));
    try {
        runTask(expenses.remove(QStringLiteral("approved")));
        FAIL() << "deleted";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::missingRole);
        EXPECT_TRUE(denied.access().allows(accounting.requireSession()));
        EXPECT_FALSE(denied.access().allows(driver.requireSession()));
    }
    EXPECT_TRUE(peek(kExpenses, QStringLiteral("approved")));
    EXPECT_FALSE(runTask(expenses.remove(QStringLiteral("gone"))));
    ExpenseRepository theirs(&store(), &colleague);
    EXPECT_FALSE(runTask(theirs.remove(QStringLiteral("pending"))));
    EXPECT_TRUE(peek(kExpenses, QStringLiteral("pending")));
}

TEST_P(OwnRecordsRepositoryTest, expenses_newest_date_first_and_undated_last)
{
    const auto put = [&](const char* id, std::optional<DateTime> date) {
        VeylMap map{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("userId"), "u1"}};
        if (date)
            map.insert(QStringLiteral("date"), *date);
        seed(kExpenses, QString::fromLatin1(id), map);
    };
    put("march", DateTime::utc(2026, 3, 1));
    put("undated", std::nullopt);
    put("april", DateTime::utc(2026, 4, 1));
    seed(kExpenses, QStringLiteral("theirs"), {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("userId"), "u2"}});
    StreamProbe<QList<VeylRecord>> list(expenses.watchNewestFirst());
    ASSERT_TRUE(list.waitForValues(1));
    EXPECT_EQ(idsOf(list.values.back()),
              (QStringList{QStringLiteral("april"), QStringLiteral("march"), QStringLiteral("undated")}));
}

TEST_P(OwnRecordsRepositoryTest, an_append_only_kind_refuses_changes_and_deletion)
{
    AppendOnlyRepository routes(&store(), &driver);
    const QString id = runTask(routes.save(VeylRecord{QStringLiteral("r1"), {{QStringLiteral("strecke"), "4010"}}}));
    EXPECT_EQ(fieldsOf(QStringLiteral("user_route_knowledge"), id).value(QStringLiteral("userId")), VeylValue("u1"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            if (attempt == 0)
                runTask(routes.save(VeylRecord{QStringLiteral("r1"), {{QStringLiteral("strecke"), "4011"}}}));
            else
                runTask(routes.remove(QStringLiteral("r1")));
            ADD_FAILURE() << attempt;
        } catch (const VeylWriteDenied& denied) {
            EXPECT_EQ(denied.reason(), VeylWriteDenialReason::missingRole);
        }
    }
    EXPECT_EQ(fieldsOf(QStringLiteral("user_route_knowledge"), id).value(QStringLiteral("strecke")), VeylValue("4010"));
}

TEST_P(OwnRecordsRepositoryTest, the_own_profile_reads_four_fields_and_changes_two)
{
    seed(QStringLiteral("users"), QStringLiteral("u1"),
         {{QStringLiteral("tenantId"), "t1"},
          {QStringLiteral("email"), "anna@example.org"},
          {QStringLiteral("displayName"), "Anna"},
          {QStringLiteral("roles"), VeylList{VeylValue("driver")}}});
    OwnProfileRepository profile(store(), driver);
    EXPECT_EQ(runTask(profile.read()),
              (VeylMap{{QStringLiteral("displayName"), "Anna"}, {QStringLiteral("email"), "anna@example.org"}}));
    EXPECT_FALSE(runTask(profile.update({{QStringLiteral("email"), "x@example.org"}})).written);
    EXPECT_EQ(fieldsOf(QStringLiteral("users"), QStringLiteral("u1")).value(QStringLiteral("email")),
              VeylValue("anna@example.org"));
    EXPECT_TRUE(runTask(profile.update({{QStringLiteral("phoneNumber"), "0621 1"}, {QStringLiteral("roles"), "owner"}})).written);
    const VeylMap stored = fieldsOf(QStringLiteral("users"), QStringLiteral("u1"));
    EXPECT_EQ(stored.value(QStringLiteral("phoneNumber")), VeylValue("0621 1"));
    EXPECT_EQ(stored.value(QStringLiteral("roles")), VeylValue(VeylList{VeylValue("driver")}));

    OwnProfileRepository nobody(store(), colleague);
    EXPECT_FALSE(runTask(nobody.read()));
    EXPECT_FALSE(runTask(nobody.update({{QStringLiteral("displayName"), "Bernd"}})).written);
    EXPECT_FALSE(peek(QStringLiteral("users"), QStringLiteral("u2")));
}

INSTANTIATE_TEST_SUITE_P(Stores, OwnRecordsRepositoryTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

TEST(CostAssumptionNumberTest, date_and_five_characters_without_look_alikes)
{
    veyl::testing::TenantTestStore store;
    FixedSession driver{sessionOf("t1", "u1", {VeylRole::driver})};
    const quint8 bytes[] = {0, 1, 31, 32, 255};
    int next = 0;
    CostAssumptionRepository taxi(&store, &driver, collections::taxiCostAssumptions, [&] { return bytes[next++ % 5]; });
    EXPECT_EQ(taxi.newNumber(DateTime::local(2026, 3, 5)), QStringLiteral("2026-03-05-23Z2Z"));
    EXPECT_EQ(taxi.newNumber(DateTime::local(2026, 3, 5), QStringLiteral("H-")), QStringLiteral("H-2026-03-05-23Z2Z"));
}

TEST(OwnRecordsReadTest, an_unusable_id_is_never_read)
{
    veyl::testing::TenantTestStore store;
    FixedSession driver{sessionOf("t1", "u1", {VeylRole::driver})};
    ExpenseRepository expenses(&store, &driver);
    EXPECT_FALSE(runTask(expenses.byId(QString())));
    EXPECT_FALSE(runTask(expenses.byId(QStringLiteral("a/b"))));
    EXPECT_EQ(store.reads, 0);
}

TEST(OwnRecordsFileSweepTest, a_replaced_receipt_is_deleted_after_the_write)
{
    veyl::testing::TempFolder folder;
    MemoryFileStore files;
    std::unique_ptr<docdb::Database> database = docdb::Database::open(folder.file(QStringLiteral("daten.db")));
    FirestoreStore store(*database, &files);
    FixedSession driver{sessionOf("t1", "u1", {VeylRole::driver})};
    ExpenseRepository expenses(&store, &driver);
    files.files.insert(QStringLiteral("tenants/t1/receipts/u1/a.jpg"), "a");
    files.files.insert(QStringLiteral("tenants/t1/receipts/u1/b.jpg"), "b");

    runTask(expenses.save(VeylRecord{QStringLiteral("e1"), {{QStringLiteral("receiptFile"), "a.jpg"}}}));
    runTask(expenses.save(VeylRecord{QStringLiteral("e1"), {{QStringLiteral("amountCents"), 500}}}));
    EXPECT_TRUE(files.files.contains(QStringLiteral("tenants/t1/receipts/u1/a.jpg")));
    runTask(expenses.save(VeylRecord{QStringLiteral("e1"), {{QStringLiteral("receiptFile"), "b.jpg"}}}));
    EXPECT_FALSE(files.files.contains(QStringLiteral("tenants/t1/receipts/u1/a.jpg")));
    EXPECT_TRUE(files.files.contains(QStringLiteral("tenants/t1/receipts/u1/b.jpg")));
}

} // namespace
} // namespace veyl::own_records_repository_test
