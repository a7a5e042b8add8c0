#include "legacy/compat/legacy_di.h"
#include "legacy/personal_kern/personalakte_zugang.h"
#include "legacy/personal_kern/personnel_snapshots.h"
#include "legacy/personal_kern/tenant_management_service.h"

#include "personnel/personnel_repositories.h"
#include "store/veyl_store.h"

#include "run_task.h"
#include "session_of.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

namespace veyl::personal_kern {
namespace {

using compat::LegacyDi;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

const QString kRefusal = QStringLiteral("Diese App zeigt nur die eigene Personalakte.");

class PersonalakteZugangTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<VeylStore>(&store);
        LegacyDi::registerSingleton<VeylSessionSource>(&signedIn);
        store.seedTenant(QStringLiteral("t1"), VeylMap{{QStringLiteral("name"), QStringLiteral("Muster GmbH")},
                                                       {QStringLiteral("companyCity"), QStringLiteral("Bremen")}});
        store.seedTenant(QStringLiteral("t2"), VeylMap{{QStringLiteral("name"), QStringLiteral("Andere AG")}});
    }
    void TearDown() override { LegacyDi::clear(); }

    void signOut() { LegacyDi::registerSingleton<VeylSessionSource>(&nobody); }
    void seedProfile(const VeylValue& federalState)
    {
        VeylMap user{{QStringLiteral("tenantId"), QStringLiteral("t1")}, {QStringLiteral("displayName"), QStringLiteral("Anna")}};
        if (!federalState.isNull())
            user.insert(QStringLiteral("federalState"), federalState);
        store.seedAll(QStringLiteral("users"), {{QStringLiteral("u1"), user}});
    }

    veyl::testing::TenantTestStore store;
    FixedSession signedIn{sessionOf("t1", "u1", {VeylRole::driver})};
    FixedSession nobody{std::nullopt};
};

template <typename F>
QString refusalOf(F&& call)
{
    try {
        call();
    } catch (const NurEigeneAkte& e) {
        return e.message();
    }
    return {};
}

TEST_F(PersonalakteZugangTest, only_the_own_file_is_opened)
{
    EXPECT_EQ(&PersonalakteZugang::quelleFuer(QStringLiteral("u1")), &signedIn);
    for (const char* other : {"u2", ""})
        EXPECT_EQ(refusalOf([&] { PersonalakteZugang::quelleFuer(QString::fromLatin1(other)); }), kRefusal) << other;
    EXPECT_EQ(refusalOf([] { PersonalakteZugang::akteFuer(QStringLiteral("u2")); }), kRefusal);
    EXPECT_NO_THROW(PersonalakteZugang::akteFuer(QStringLiteral("u1")));
    signOut();
    EXPECT_EQ(refusalOf([] { PersonalakteZugang::quelleFuer(QStringLiteral("u1")); }), kRefusal);
    try {
        PersonalakteZugang::akte();
        FAIL() << "nobody is signed in";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Fehler: Nutzer nicht angemeldet."));
    }
}

TEST_F(PersonalakteZugangTest, without_a_store_the_file_is_refused_before_the_id_is_looked_at)
{
    LegacyDi::unregister<VeylStore>();
    EXPECT_EQ(refusalOf([] { PersonalakteZugang::akteFuer(QStringLiteral("u1")); }), kRefusal);
    EXPECT_THROW(runTask(PersonalakteZugang::bundeslandDesMitarbeiters(QStringLiteral("u1"))), NurEigeneAkte);
}

TEST_F(PersonalakteZugangTest, only_the_own_tenant_passes)
{
    EXPECT_NO_THROW(PersonalakteZugang::nurEigenerMandant(QString()));
    EXPECT_NO_THROW(PersonalakteZugang::nurEigenerMandant(QStringLiteral("t1")));
    EXPECT_EQ(refusalOf([] { PersonalakteZugang::nurEigenerMandant(QStringLiteral("t2")); }), kRefusal);
    signOut();
    EXPECT_EQ(refusalOf([] { PersonalakteZugang::nurEigenerMandant(QString()); }), kRefusal);
}

TEST_F(PersonalakteZugangTest, federal_state_only_as_text)
{
    seedProfile(QStringLiteral("HB"));
    EXPECT_EQ(runTask(PersonalakteZugang::bundeslandDesMitarbeiters(QStringLiteral("u1"))), QStringLiteral("HB"));
    seedProfile(VeylValue(4));
    EXPECT_EQ(runTask(PersonalakteZugang::bundeslandDesMitarbeiters(QStringLiteral("u1"))), std::nullopt);
    seedProfile(VeylValue());
    EXPECT_EQ(runTask(PersonalakteZugang::bundeslandDesMitarbeiters(QStringLiteral("u1"))), std::nullopt);
    EXPECT_THROW(runTask(PersonalakteZugang::bundeslandDesMitarbeiters(QStringLiteral("u2"))), NurEigeneAkte);
}

TEST_F(PersonalakteZugangTest, month_closing_and_items_read_nothing_whoever_is_signed_in)
{
    const int before = store.reads + store.fetches;
    EXPECT_EQ(runTask(PersonalakteZugang::beleg()), std::nullopt);
    EXPECT_TRUE(runTask(PersonalakteZugang::lohnPosten()).items().empty());
    signOut();
    EXPECT_EQ(runTask(PersonalakteZugang::beleg()), std::nullopt);
    EXPECT_TRUE(runTask(PersonalakteZugang::lohnPosten()).items().empty());
    EXPECT_EQ(store.reads + store.fetches, before);
}

TEST_F(PersonalakteZugangTest, the_tenant_service_reads_only_the_own_tenant)
{
    const TenantManagementService service;
    const std::optional<personnel_file::Tenant> own = runTask(service.getTenant(QString()));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->id, QStringLiteral("t1"));
    EXPECT_EQ(own->documentFooterLine(), QStringLiteral("Muster GmbH  |  Bremen"));
    EXPECT_EQ(runTask(service.getTenant(QStringLiteral("t1")))->name, QStringLiteral("Muster GmbH"));
    const int before = store.reads;
    EXPECT_THROW(runTask(service.getTenant(QStringLiteral("t2"))), NurEigeneAkte);
    EXPECT_EQ(store.reads, before) << "refused before anything is read";
    signOut();
    EXPECT_THROW(runTask(service.getTenant(QString())), NurEigeneAkte);
}

TEST_F(PersonalakteZugangTest, a_missing_tenant_document_is_none_and_store_failures_pass_on)
{
    FixedSession elsewhere{sessionOf("t3", "u1", {VeylRole::driver})};
    LegacyDi::registerSingleton<VeylSessionSource>(&elsewhere);
    EXPECT_EQ(runTask(TenantManagementService().getTenant(QString())), std::nullopt);
    LegacyDi::registerSingleton<VeylSessionSource>(&signedIn);
    store.failReads = true;
    EXPECT_THROW(runTask(TenantManagementService().getTenant(QString())), StateError);
}

TEST(PersonnelSnapshotsTest, the_contract_belongs_to_the_owner_of_its_collection)
{
    const DateTime now = DateTime::local(2026, 3, 10, 9);
    const compat::DocumentSnapshot owned(QStringLiteral("contract_data"),
                                         VeylMap{{QStringLiteral("hourlyWage"), 15.5}}, QStringLiteral("u7"));
    const personnel_file::HrEmployeeData record = hrEmployeeDataAus(owned, now);
    EXPECT_EQ(record.userId, QStringLiteral("u7"));
    EXPECT_EQ(record.hourlyWage, 15.5);
    const personnel_file::HrEmployeeData empty = hrEmployeeDataAus(compat::DocumentSnapshot(QStringLiteral("u8"), std::nullopt), now);
    EXPECT_EQ(empty.userId, QStringLiteral("u8"));
    EXPECT_EQ(empty.entryDate, now);
    EXPECT_THROW(tenantAus(compat::DocumentSnapshot(QStringLiteral("t1"), std::nullopt)), StateError);
    EXPECT_EQ(trainDriverAus(compat::DocumentSnapshot(QStringLiteral("d1"), std::nullopt)).medicalFitnessIntervalYears, 3);
    EXPECT_EQ(overtimeEntryAus(compat::DocumentSnapshot(QStringLiteral("o1"), std::nullopt)).id, QStringLiteral("o1"));
}

} // namespace
} // namespace veyl::personal_kern
