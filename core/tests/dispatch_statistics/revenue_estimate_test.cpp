#include "dispatch_statistics/revenue_estimate.h"

#include <gtest/gtest.h>

using namespace veyl::dispatch_statistics;

namespace revenue_estimate_test {
namespace {

TEST(RevenueEstimateTest, empty_estimate_covers_nothing)
{
    const RevenueEstimate empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.cause(), RevenueEstimateCause::customersWithoutPriceList);
    EXPECT_FALSE(empty.coversEmployee(QStringLiteral("Anna")));
    EXPECT_FALSE(empty.coversCustomer(QStringLiteral("RailCargo")));
    EXPECT_FALSE(empty.coversEmployeeCustomer(QStringLiteral("Anna"), QStringLiteral("RailCargo")));
}

TEST(RevenueEstimateTest, ledger_sums_shifts_runs_customers_and_employees)
{
    EstimateLedger ledger;
    ledger.add(true, 440.0, QStringLiteral("Anna"), QStringLiteral("RailCargo"));
    ledger.add(true, 110.0, QStringLiteral("Anna"), QString());
    ledger.add(false, 55.0, QStringLiteral("Ben"), QStringLiteral("RailCargo"));
    // Nothing estimated: not counted anywhere.
    ledger.add(false, 0.0, QStringLiteral("Carl"), QStringLiteral("Nordbahn"));

    const RevenueEstimate estimate = ledger.build(false);
    EXPECT_EQ(estimate.cause(), RevenueEstimateCause::customersWithoutPriceList);
    EXPECT_EQ(estimate.estimatedShifts(), 2);
    EXPECT_EQ(estimate.estimatedRuns(), 1);
    EXPECT_DOUBLE_EQ(estimate.estimatedEur(), 605.0);
    EXPECT_DOUBLE_EQ(estimate.withoutCustomerEur(), 110.0);
    EXPECT_DOUBLE_EQ(estimate.byCustomerEur().value(QStringLiteral("RailCargo")), 495.0);
    EXPECT_DOUBLE_EQ(estimate.byEmployeeEur().value(QStringLiteral("Anna")), 550.0);
    EXPECT_TRUE(estimate.coversEmployee(QStringLiteral("Ben")));
    EXPECT_FALSE(estimate.coversEmployee(QStringLiteral("Carl")));
    EXPECT_FALSE(estimate.coversCustomer(QStringLiteral("Nordbahn")));
    EXPECT_TRUE(estimate.coversEmployeeCustomer(QStringLiteral("Anna"), QStringLiteral("RailCargo")));
    EXPECT_FALSE(estimate.coversEmployeeCustomer(QStringLiteral("Anna"), QString()));
    EXPECT_EQ(ledger.build(true).cause(), RevenueEstimateCause::priceListsUnavailable);
}

} // namespace
} // namespace revenue_estimate_test
