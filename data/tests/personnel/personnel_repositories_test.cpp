// The personnel file: the own view, personnel documents with their role
// rules, payroll receipts, the staff register and employee documents.
#include "personnel/personnel_repositories.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"

#include "store_suite.h"
#include "interfering_store.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

namespace veyl::personnel::personnel_repositories_test {
namespace {

using veyl::testing::runTask;
using veyl::testing::sessionOf;

const QString kDetails = QStringLiteral("users/u1/hr_details");
const QString kPersonnel = QStringLiteral("users/u1/hr_personnel");

class PersonnelRepositoriesTest : public veyl::testing::StoreSuite {
protected:
    PersonnelRepositoriesTest()
    {
        for (const char* user : {"u1", "u2", "disp", "adm", "acc"})
            seed(QStringLiteral("users"), QString::fromLatin1(user), {{QStringLiteral("tenantId"), "t1"}});
    }

    VeylMap personnel(const char* id) { return fieldsOf(kPersonnel, QString::fromLatin1(id)); }

    FixedSession employee{sessionOf("t1", "u1", {VeylRole::driver})};
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    FixedSession admin{sessionOf("t1", "adm", {VeylRole::admin})};
    FixedSession accounting{sessionOf("t1", "acc", {VeylRole::accounting})};
};

TEST_P(PersonnelRepositoriesTest, the_employee_sees_his_fields_the_office_the_whole_file)
{
    seed(kDetails, QStringLiteral("contract_data"),
         {{QStringLiteral("hourlyWage"), 18.5}, {QStringLiteral("lastName"), "Alt"}, {QStringLiteral("city"), "Mannheim"},
          {QStringLiteral("internalNote"), "nur Buero"}});
    seed(kPersonnel, QStringLiteral("stammdaten"),
         {{QStringLiteral("lastName"), "Berg"}, {QStringLiteral("city"), ""},
          {QStringLiteral("onboardingChecklist"), VeylMap{{QStringLiteral("schluessel"), true}}}});

    OwnHrRecordRepository own(store(), employee);
    const std::optional<VeylRecord> mine = runTask(own.contract());
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->id, QStringLiteral("contract_data"));
    EXPECT_EQ(mine->data.value(u"hourlyWage"), VeylValue(18.5));
    EXPECT_EQ(mine->data.value(u"lastName"), VeylValue("Berg"));
    EXPECT_EQ(mine->data.value(u"city"), VeylValue(""));
    EXPECT_FALSE(mine->data.contains(u"onboardingChecklist"));
    EXPECT_FALSE(mine->data.contains(u"internalNote"));

    FixedSession acting{dispatcher.requireSession().forEmployee(UserId(QStringLiteral("u1")))};
    OwnHrRecordRepository office(store(), acting);
    const std::optional<VeylRecord> file = runTask(office.contract());
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->data.contains(u"onboardingChecklist"));
    EXPECT_TRUE(file->data.contains(u"internalNote"));

    FixedSession other{sessionOf("t1", "u2", {VeylRole::driver})};
    EXPECT_FALSE(runTask(OwnHrRecordRepository(store(), other).contract()));
}

TEST_P(PersonnelRepositoriesTest, a_master_data_write_takes_its_fields_and_stamps_the_actor)
{
    seed(kPersonnel, QStringLiteral("stammdaten"), {{QStringLiteral("city"), "Mannheim"}, {QStringLiteral("zipCode"), "68159"}});
    HrPersonnelRepository office(store(), dispatcher);
    runTask(office.saveMasterData(QStringLiteral("u1"),
                                  {{QStringLiteral("city"), VeylValue()}, {QStringLiteral("iban"), "DE00"},
                                   {QStringLiteral("lastName"), "Berg"}}));
    const VeylMap stored = personnel("stammdaten");
    EXPECT_FALSE(stored.contains(u"city"));
    EXPECT_FALSE(stored.contains(u"iban"));
    EXPECT_EQ(stored.value(u"zipCode"), VeylValue("68159"));
    EXPECT_EQ(stored.value(u"lastName"), VeylValue("Berg"));
    EXPECT_EQ(stored.value(u"geaendertVon"), VeylValue("disp"));
    EXPECT_TRUE(stored.value(u"geaendertAm").isTimestamp());
    EXPECT_EQ(stored.value(u"tenantId"), VeylValue("t1"));

    const VeylMap loaded = runTask(office.load(QStringLiteral("u1")));
    EXPECT_EQ(loaded, (VeylMap{{QStringLiteral("zipCode"), "68159"}, {QStringLiteral("lastName"), "Berg"}}));
    EXPECT_EQ(HrPersonnelRepository::overlay({{QStringLiteral("city"), "Basel"}}, VeylMap{{QStringLiteral("city"), ""}}),
              (VeylMap{{QStringLiteral("city"), ""}}));
}

TEST_P(PersonnelRepositoriesTest, who_writes_which_personnel_document)
{
    const VeylMap name{{QStringLiteral("lastName"), "Berg"}};
    const auto refused = [](auto task) {
        try {
            runTask(std::move(task));
        } catch (const VeylWriteDenied& denied) {
            return denied.reason() == VeylWriteDenialReason::missingRole;
        }
        return false;
    };
    HrPersonnelRepository byAdmin(store(), admin);
    runTask(byAdmin.saveMasterData(QStringLiteral("adm"), name));
    EXPECT_TRUE(peek(QStringLiteral("users/adm/hr_personnel"), QStringLiteral("stammdaten")));

    HrPersonnelRepository byDispatcher(store(), dispatcher);
    EXPECT_TRUE(refused(byDispatcher.saveMasterData(QStringLiteral("disp"), name)));
    runTask(byDispatcher.saveMasterData(QStringLiteral("u1"), name));
    EXPECT_TRUE(refused(byDispatcher.mirrorEmployment(QStringLiteral("u1"), {{QStringLiteral("entryDate"), "2026-01-01"}})));

    HrPersonnelRepository byAccounting(store(), accounting);
    runTask(byAccounting.mirrorEmployment(QStringLiteral("u1"), {{QStringLiteral("entryDate"), "2026-01-01"}, {QStringLiteral("lastName"), "x"}}));
    runTask(byAccounting.mirrorTimeAccount(QStringLiteral("u1"), QStringLiteral("2026-03"), 12.5));
    EXPECT_EQ(personnel("beschaeftigung").value(u"entryDate"), VeylValue("2026-01-01"));
    EXPECT_FALSE(personnel("beschaeftigung").contains(u"lastName"));
    EXPECT_EQ(personnel("zeitkonto").value(u"stand"), VeylValue(12.5));
    EXPECT_EQ(personnel("zeitkonto").value(u"monat"), VeylValue("2026-03"));
    EXPECT_TRUE(refused(byAccounting.saveMasterData(QStringLiteral("u1"), name)));

    HrPersonnelRepository own(store(), employee);
    EXPECT_TRUE(refused(own.saveMasterData(QStringLiteral("u1"), name)));
    EXPECT_THROW(runTask(own.masterData(QStringLiteral("u2"))), StateError);
    EXPECT_EQ(runTask(own.masterData(QStringLiteral("u1")))->data.value(u"lastName"), VeylValue("Berg"));
}

TEST_P(PersonnelRepositoriesTest, a_payroll_receipt_is_written_once)
{
    PayrollReceiptRepository payroll(store(), accounting);
    try {
        runTask(payroll.create(QStringLiteral("u1"), QStringLiteral("202603"), {{QStringLiteral("note"), "x"}}));
        FAIL() << "stored";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("kein Feld eines Belegs"));
        EXPECT_EQ(error.name(), QStringLiteral("document"));
    }
    EXPECT_THROW(runTask(payroll.create(QStringLiteral("u1"), QStringLiteral("2026-3"), {})), ArgumentError);
    const VeylMap receipt{{QStringLiteral("month"), "202603"}, {QStringLiteral("payload"), VeylMap{{QStringLiteral("brutto"), 312000}}}};
    EXPECT_TRUE(runTask(payroll.create(QStringLiteral("u1"), QStringLiteral("202603"), receipt)));
    const VeylMap first = fieldsOf(kDetails, QStringLiteral("payroll_202603"));
    EXPECT_EQ(first.value(u"completedByUid"), VeylValue("acc"));
    EXPECT_TRUE(first.value(u"completedAt").isTimestamp());
    const VeylMap other{{QStringLiteral("month"), "202603"}, {QStringLiteral("payload"), VeylMap{{QStringLiteral("brutto"), 1}}}};
    EXPECT_FALSE(runTask(payroll.create(QStringLiteral("u1"), QStringLiteral("202603"), other)));
    EXPECT_EQ(fieldsOf(kDetails, QStringLiteral("payroll_202603")), first);
    EXPECT_EQ(runTask(payroll.read(QStringLiteral("u1"), QStringLiteral("202603")))->data, first);

    PayrollReceiptRepository byDispatcher(store(), dispatcher);
    EXPECT_THROW(runTask(byDispatcher.create(QStringLiteral("u1"), QStringLiteral("202604"), receipt)), VeylWriteDenied);
    EXPECT_FALSE(peek(kDetails, QStringLiteral("payroll_202604")));
}

TEST_P(PersonnelRepositoriesTest, the_own_month_train_driver_data_and_switch)
{
    for (const char* day : {"20260228", "20260301", "20260331", "20260401"})
        seed(QStringLiteral("users/u1/dailyEntries"), QString::fromLatin1(day), {{QStringLiteral("dayStatus"), "frei"}});
    seed(QStringLiteral("train_drivers"), QStringLiteral("td1"),
         {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("firebaseUserId"), "u1"},
          {QStringLiteral("licenseNumber"), "DE-1"}, {QStringLiteral("salary"), 1}});
    seed(kDetails, QStringLiteral("train_driver_data"),
         {{QStringLiteral("vehicleSeries"), VeylList{VeylValue("185")}}, {QStringLiteral("bonus"), 1}});
    seed(QStringLiteral("tenants"), QStringLiteral("t1"), {{QStringLiteral("features"), VeylMap{{QStringLiteral("myHrRecord"), true}}}});
    OwnHrRecordRepository own(store(), employee);
    QStringList days;
    for (const VeylRecord& day : runTask(own.rosterMonth(2026, 3)))
        days.append(day.id);
    EXPECT_EQ(days, (QStringList{QStringLiteral("20260301"), QStringLiteral("20260331")}));
    EXPECT_EQ(runTask(own.ownTrainDriver())->data, (VeylMap{{QStringLiteral("licenseNumber"), "DE-1"}}));
    EXPECT_EQ(runTask(own.trainDriverMirror())->data, (VeylMap{{QStringLiteral("vehicleSeries"), VeylList{VeylValue("185")}}}));
    EXPECT_TRUE(runTask(own.enabledForSession()));
    EXPECT_TRUE(runTask(own.ownTenant()));
    FixedSession nobody{std::nullopt};
    EXPECT_FALSE(runTask(OwnHrRecordRepository(store(), nobody).enabledForSession()));
}

TEST_P(PersonnelRepositoriesTest, the_register_sorts_by_name_ignoring_case)
{
    const auto put = [&](const char* id, const char* first, const char* last) {
        seed(QStringLiteral("employees"), QString::fromLatin1(id),
             {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("firstName"), first}, {QStringLiteral("lastName"), last}});
    };
    put("m2", "carl", "Meyer");
    put("m1", "Bob", "Meyer");
    put("v", "Anna", "de Vries");
    EmployeeRepository register_(&store(), &employee, {});
    QStringList ids;
    for (const staff::Employee& person : runTask(register_.byName()))
        ids.append(person.id);
    EXPECT_EQ(ids, (QStringList{QStringLiteral("v"), QStringLiteral("m1"), QStringLiteral("m2")}));
}

INSTANTIATE_TEST_SUITE_P(Stores, PersonnelRepositoriesTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

TEST(EmployeeDocumentFileTest, only_a_file_directly_in_the_own_folder)
{
    veyl::testing::TenantTestStore store;
    FixedSession employee{sessionOf("t1", "u1", {VeylRole::driver})};
    EmployeeDocumentRepository documents(&store, &employee);
    struct Case {
        const char* path;
        bool found;
    };
    const Case cases[] = {
        {"tenants/t1/employee_documents/u1/vertrag.pdf", true},
        {"tenants/t1/employee_documents/u2/vertrag.pdf", false},
        {"tenants/t2/employee_documents/u1/vertrag.pdf", false},
        {"tenants/t1/employee_documents/u1/sub/vertrag.pdf", false},
        {"tenants/t1/employee_documents/u1/", false},
        {"tenants/t1/employee_documents/u1/..", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const std::optional<VeylFileRef> ref
            = documents.fileRefOf(VeylRecord{QStringLiteral("d"), {{QStringLiteral("speicherPfad"), c.path}}});
        EXPECT_EQ(ref.has_value(), c.found) << c.path;
        if (ref) {
            EXPECT_EQ(ref->folder(), QStringLiteral("u1"));
            EXPECT_EQ(ref->name(), QStringLiteral("vertrag.pdf"));
        }
    }
}

} // namespace
} // namespace veyl::personnel::personnel_repositories_test

namespace veyl::personnel::personnel_repositories_test {
namespace {

TEST(PayrollReceiptRaceTest, a_receipt_created_meanwhile_is_neither_overwritten_nor_created_twice)
{
    veyl::testing::InterferingStore store;
    store.seedAll(QStringLiteral("users"), {{QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}}}});
    const VeylMap theirs{{QStringLiteral("month"), "202603"}, {QStringLiteral("completedByUid"), "adm"}};
    store.interfere = [&](veyl::testing::InterferingStore& s) {
        s.seedAll(QStringLiteral("users/u1/hr_details"), {{QStringLiteral("payroll_202603"), theirs}});
    };
    FixedSession accounting{sessionOf("t1", "acc", {VeylRole::accounting})};
    PayrollReceiptRepository payroll(store, accounting);
    EXPECT_FALSE(runTask(payroll.create(QStringLiteral("u1"), QStringLiteral("202603"), {{QStringLiteral("month"), "202603"}})));
    EXPECT_EQ(runTask(payroll.read(QStringLiteral("u1"), QStringLiteral("202603")))->data, theirs);
}

} // namespace
} // namespace veyl::personnel::personnel_repositories_test
