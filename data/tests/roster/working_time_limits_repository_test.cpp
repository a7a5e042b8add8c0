// Writing the tenant's working-time limits: who may, what fits, what is kept.
#include "roster/working_time_limits_repository.h"

#include "roster/tenant_roster_settings.h"

#include "store_suite.h"

#include "document/veyl_document.h"

#include <gtest/gtest.h>

#include <chrono>

namespace veyl::roster::working_time_limits_repository_test {
namespace {

using namespace std::chrono_literals;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using working_time::WorkingTimeLimit;
using working_time::WorkingTimeLimits;
using working_time::WorkingTimeLimitsRejection;

const QString kTenants = QStringLiteral("tenants");
const QString kFirstBreakAfter = QStringLiteral("workingTimeFirstBreakAfterMinutes");
const QString kFirstBreak = QStringLiteral("workingTimeFirstBreakMinutes");
const QString kSecondBreak = QStringLiteral("workingTimeSecondBreakMinutes");
const QString kMinRest = QStringLiteral("workingTimeMinRestMinutes");

WorkingTimeLimitsRejection rejectionOf(QCoro::Task<WorkingTimeLimits> task)
{
    try {
        runTask(std::move(task));
    } catch (const WorkingTimeLimitsRejected& rejected) {
        return rejected.reason();
    }
    ADD_FAILURE() << "not rejected";
    return WorkingTimeLimitsRejection::role;
}

class WorkingTimeLimitsRepositoryTest : public veyl::testing::StoreSuite {
protected:
    FixedSession admin{sessionOf("t1", "adm", {VeylRole::admin})};
    FixedSession owner{sessionOf("t1", "own", {VeylRole::owner})};
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    FixedSession otherAdmin{sessionOf("t2", "adm2", {VeylRole::admin})};
    FixedSession signedOut{std::nullopt};

    VeylMap tenant(const char* id = "t1") { return fieldsOf(kTenants, QString::fromLatin1(id)); }
};

TEST_P(WorkingTimeLimitsRepositoryTest, an_admin_or_owner_stores_whole_minutes_and_the_tenant_reads_them_back)
{
    seed(kTenants, QStringLiteral("t1"), {{QStringLiteral("name"), "Nord"}});
    WorkingTimeLimitsRepository asAdmin(store(), admin);
    const WorkingTimeLimits afterRest = runTask(asAdmin.set(WorkingTimeLimit::minRest, 10h));
    EXPECT_EQ(afterRest[WorkingTimeLimit::minRest], 10h);
    EXPECT_EQ(tenant().value(kMinRest), VeylValue(600));

    WorkingTimeLimitsRepository asOwner(store(), owner);
    const WorkingTimeLimits afterDaily = runTask(asOwner.set(WorkingTimeLimit::maxDaily, 12h));
    EXPECT_EQ(afterDaily[WorkingTimeLimit::minRest], 10h);
    EXPECT_EQ(afterDaily[WorkingTimeLimit::maxDaily], 12h);

    TenantRosterSettingsRepository settings(store(), dispatcher);
    EXPECT_EQ(runTask(settings.own()).workingTimeLimits, afterDaily);
    EXPECT_EQ(tenant().value(QStringLiteral("name")), VeylValue("Nord"));
}

TEST_P(WorkingTimeLimitsRepositoryTest, a_tenant_without_a_document_gets_one_with_the_value)
{
    WorkingTimeLimitsRepository asAdmin(store(), admin);
    runTask(asAdmin.set(WorkingTimeLimit::maxUninterrupted, 5h));
    EXPECT_EQ(tenant().value(QStringLiteral("workingTimeMaxUninterruptedMinutes")), VeylValue(300));
}

TEST_P(WorkingTimeLimitsRepositoryTest, a_statutory_value_removes_its_key)
{
    seed(kTenants, QStringLiteral("t1"), {{kFirstBreakAfter, 300}, {kMinRest, 600}});
    WorkingTimeLimitsRepository asAdmin(store(), admin);
    runTask(asAdmin.set(WorkingTimeLimit::firstBreakAfter, 6h));
    EXPECT_FALSE(tenant().contains(kFirstBreakAfter));
    EXPECT_EQ(tenant().value(kMinRest), VeylValue(600));

    runTask(asAdmin.reset(WorkingTimeLimit::minRest));
    EXPECT_FALSE(tenant().contains(kMinRest));
}

TEST_P(WorkingTimeLimitsRepositoryTest, refusals_leave_the_stored_limits_intact)
{
    const VeylMap stored{{kMinRest, 600}, {kFirstBreak, 50}, {kSecondBreak, 60}, {QStringLiteral("name"), "Nord"}};
    seed(kTenants, QStringLiteral("t1"), stored);
    WorkingTimeLimitsRepository asDispatcher(store(), dispatcher);
    EXPECT_EQ(rejectionOf(asDispatcher.set(WorkingTimeLimit::minRest, 9h)), WorkingTimeLimitsRejection::role);
    EXPECT_EQ(rejectionOf(asDispatcher.reset(WorkingTimeLimit::minRest)), WorkingTimeLimitsRejection::role);

    WorkingTimeLimitsRepository asAdmin(store(), admin);
    // Off the range, not whole minutes.
    EXPECT_EQ(rejectionOf(asAdmin.set(WorkingTimeLimit::minRest, 7h)), WorkingTimeLimitsRejection::outOfRange);
    EXPECT_EQ(rejectionOf(asAdmin.set(WorkingTimeLimit::minRest, 15h)), WorkingTimeLimitsRejection::outOfRange);
    EXPECT_EQ(rejectionOf(asAdmin.set(WorkingTimeLimit::minRest, 600min + 30s)),
              WorkingTimeLimitsRejection::outOfRange);
    // The second break below the stored first break of 50 min; the first
    // threshold at the second.
    EXPECT_EQ(rejectionOf(asAdmin.set(WorkingTimeLimit::secondBreak, 45min)), WorkingTimeLimitsRejection::inconsistent);
    EXPECT_EQ(rejectionOf(asAdmin.set(WorkingTimeLimit::firstBreakAfter, 9h)),
              WorkingTimeLimitsRejection::inconsistent);

    EXPECT_EQ(tenant(), stored);

    WorkingTimeLimitsRepository whileSignedOut(store(), signedOut);
    EXPECT_ANY_THROW(runTask(whileSignedOut.set(WorkingTimeLimit::minRest, 9h)));
    EXPECT_EQ(tenant(), stored);
}

TEST_P(WorkingTimeLimitsRepositoryTest, an_admin_of_another_tenant_changes_only_his_own)
{
    const VeylMap stored{{kMinRest, 600}};
    seed(kTenants, QStringLiteral("t1"), stored);
    WorkingTimeLimitsRepository asOtherAdmin(store(), otherAdmin);
    const WorkingTimeLimits own = runTask(asOtherAdmin.set(WorkingTimeLimit::minRest, 9h));
    // The other tenant's set starts from its own statutory values.
    EXPECT_EQ(own, WorkingTimeLimits::statutory().withValue(WorkingTimeLimit::minRest, 9h));
    EXPECT_EQ(tenant("t1"), stored);
    EXPECT_EQ(tenant("t2").value(kMinRest), VeylValue(540));
}

TEST_P(WorkingTimeLimitsRepositoryTest, resetting_a_break_resets_its_partner_when_the_pair_breaks_and_says_so_in_the_document)
{
    seed(kTenants, QStringLiteral("t1"), {{kFirstBreak, 50}, {kSecondBreak, 60}});
    WorkingTimeLimitsRepository asAdmin(store(), admin);
    const WorkingTimeLimits reset = runTask(asAdmin.reset(WorkingTimeLimit::secondBreak));
    EXPECT_EQ(reset[WorkingTimeLimit::secondBreak], 45min);
    EXPECT_EQ(reset[WorkingTimeLimit::firstBreak], 30min);
    EXPECT_FALSE(tenant().contains(kFirstBreak));
    EXPECT_FALSE(tenant().contains(kSecondBreak));
}

TEST_P(WorkingTimeLimitsRepositoryTest, a_break_level_write_puts_all_four_break_keys_in_line)
{
    // A stored first threshold off its statutory value survives a change of
    // the second break; the statutory ones stay absent.
    seed(kTenants, QStringLiteral("t1"), {{kFirstBreakAfter, 330}});
    WorkingTimeLimitsRepository asAdmin(store(), admin);
    runTask(asAdmin.set(WorkingTimeLimit::secondBreak, 60min));
    const VeylMap stored = tenant();
    EXPECT_EQ(stored.value(kFirstBreakAfter), VeylValue(330));
    EXPECT_EQ(stored.value(kSecondBreak), VeylValue(60));
    EXPECT_FALSE(stored.contains(kFirstBreak));
    EXPECT_FALSE(stored.contains(QStringLiteral("workingTimeSecondBreakAfterMinutes")));
}

INSTANTIATE_TEST_SUITE_P(Stores, WorkingTimeLimitsRepositoryTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::roster::working_time_limits_repository_test
