// Month locks of an employee's roster over both stores.
#include "roster/roster_month_locks.h"

#include "store_suite.h"

#include "document/veyl_document.h"

#include <gtest/gtest.h>

namespace veyl::roster::roster_month_locks_test {
namespace {

using veyl::testing::runTask;
using veyl::testing::sessionOf;

const QString kEmployeeLocks = QStringLiteral("users/emp/dienstplan_sperren");

class RosterMonthLockTest : public veyl::testing::StoreSuite {
protected:
    RosterMonthLockTest()
    {
        // The office reaches an employee's records only while he belongs to
        // its tenant.
        seed(QStringLiteral("users"), QStringLiteral("emp"), {{QStringLiteral("tenantId"), "t1"}});
        seed(QStringLiteral("users"), QStringLiteral("disp"), {{QStringLiteral("tenantId"), "t1"}});
        seed(QStringLiteral("users"), QStringLiteral("adm"), {{QStringLiteral("tenantId"), "t1"}});
    }

    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    FixedSession admin{sessionOf("t1", "adm", {VeylRole::admin})};
    FixedSession driver{sessionOf("t1", "drv", {VeylRole::driver})};
    RosterMonthLockRepository asDispatcher{store(), dispatcher};
    RosterMonthLockRepository asAdmin{store(), admin};
    RosterMonthLockRepository asDriver{store(), driver};
};

TEST_P(RosterMonthLockTest, the_office_locks_an_employees_month_and_stamps_who)
{
    runTask(asDispatcher.lock(QStringLiteral("emp"), QStringLiteral("202603")));
    const VeylMap lock = fieldsOf(kEmployeeLocks, QStringLiteral("202603"));
    EXPECT_EQ(lock.value(QStringLiteral("gesperrt")), VeylValue(true));
    EXPECT_EQ(lock.value(QStringLiteral("gesperrtVon")), VeylValue("disp"));
    EXPECT_EQ(lock.value(QStringLiteral("tenantId")), VeylValue("t1"));
    EXPECT_TRUE(lock.value(QStringLiteral("gesperrtAm")).isTimestamp());
    EXPECT_TRUE(runTask(asDispatcher.isLocked(QStringLiteral("emp"), QStringLiteral("202603"))));

    runTask(asAdmin.unlock(QStringLiteral("emp"), QStringLiteral("202603")));
    EXPECT_EQ(fieldsOf(kEmployeeLocks, QStringLiteral("202603")).value(QStringLiteral("gesperrt")), VeylValue(false));
    EXPECT_FALSE(runTask(asDispatcher.isLocked(QStringLiteral("emp"), QStringLiteral("202603"))));
}

TEST_P(RosterMonthLockTest, only_owner_and_admin_lock_their_own_month)
{
    try {
        runTask(asDispatcher.lock(QStringLiteral("disp"), QStringLiteral("202603")));
        FAIL() << "locked";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.collection(), QStringLiteral("dienstplan_sperren"));
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::missingRole);
    }
    EXPECT_FALSE(peek(QStringLiteral("users/disp/dienstplan_sperren"), QStringLiteral("202603")));
    runTask(asAdmin.lock(QStringLiteral("adm"), QStringLiteral("202603")));
    EXPECT_TRUE(runTask(asAdmin.isLocked(QStringLiteral("adm"), QStringLiteral("202603"))));
}

TEST_P(RosterMonthLockTest, an_employee_reaches_neither_another_employees_locks_nor_changes_his_own)
{
    try {
        runTask(asDriver.isLocked(QStringLiteral("emp"), QStringLiteral("202603")));
        FAIL() << "read";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Fremde Akten oeffnet nur die Verwaltung. Vorhanden: driver"));
    }
    EXPECT_THROW(runTask(asDriver.unlock(QStringLiteral("drv"), QStringLiteral("202603"))), VeylWriteDenied);
}

TEST_P(RosterMonthLockTest, unlocking_a_month_never_locked_creates_its_document)
{
    runTask(asDispatcher.unlock(QStringLiteral("emp"), QStringLiteral("202605")));
    EXPECT_EQ(fieldsOf(kEmployeeLocks, QStringLiteral("202605")).value(QStringLiteral("gesperrt")), VeylValue(false));
}

TEST_P(RosterMonthLockTest, locked_months_of_a_range_both_ends_included)
{
    seed(kEmployeeLocks, QStringLiteral("202601"), {{QStringLiteral("gesperrt"), true}});
    seed(kEmployeeLocks, QStringLiteral("202602"), {{QStringLiteral("gesperrt"), false}});
    seed(kEmployeeLocks, QStringLiteral("202603"), {{QStringLiteral("gesperrt"), true}});
    seed(kEmployeeLocks, QStringLiteral("202604"), {{QStringLiteral("gesperrt"), true}});
    EXPECT_EQ(runTask(asDispatcher.lockedMonths(QStringLiteral("emp"), QStringLiteral("202601"), QStringLiteral("202603"))),
              QSet<QString>({"202601", "202603"}));
    EXPECT_TRUE(runTask(asDispatcher.lockedMonths(QStringLiteral("emp"), QStringLiteral("202603"), QStringLiteral("202601")))
                    .isEmpty());
}

TEST_P(RosterMonthLockTest, a_malformed_month_fails_before_anything_is_read)
{
    for (const char* month : {"20263", "2026031", "2026-3", "März26"}) {
        EXPECT_THROW(runTask(asDispatcher.lock(QStringLiteral("emp"), QString::fromUtf8(month))), ArgumentError);
        EXPECT_THROW(runTask(asDispatcher.isLocked(QStringLiteral("emp"), QString::fromUtf8(month))), ArgumentError);
    }
    EXPECT_TRUE(under().peekAll(kEmployeeLocks).isEmpty());
}

TEST_P(RosterMonthLockTest, watch_gives_nothing_until_the_month_is_locked)
{
    veyl::testing::StreamProbe<std::optional<VeylDocument>> probe(
        asDispatcher.watch(QStringLiteral("emp"), QStringLiteral("202603")));
    ASSERT_TRUE(probe.waitForValues(1));
    EXPECT_FALSE(probe.values.front().has_value());
    runTask(asDispatcher.lock(QStringLiteral("emp"), QStringLiteral("202603")));
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return probe.values.back().has_value(); }));
    EXPECT_EQ(probe.values.back()->id(), QStringLiteral("202603"));
}

INSTANTIATE_TEST_SUITE_P(Stores, RosterMonthLockTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::roster::roster_month_locks_test
