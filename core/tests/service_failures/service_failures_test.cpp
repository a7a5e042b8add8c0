#include "service_failures/service_failures.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace veyl::service_failures;

namespace {

// A failing row prints its name.
using veyl::testing::PrintTo;

struct PoolCase {
    const char* name;
    const char* code;
    PoolFailure expected;
};

constexpr PoolCase kPoolCases[] = {
    {"already_exists_is_a_conflict", "already-exists", PoolFailure::conflict},
    {"invalid_argument", "invalid-argument", PoolFailure::invalid},
    {"not_found_is_no_pool_car", "not-found", PoolFailure::notPool},
    {"permission_denied", "permission-denied", PoolFailure::denied},
    {"unauthenticated_is_denied", "unauthenticated", PoolFailure::denied},
    {"anything_else", "internal", PoolFailure::unavailable},
};

class PoolFailureTest : public ::testing::TestWithParam<PoolCase> {};

TEST_P(PoolFailureTest, maps_service_code)
{
    EXPECT_EQ(poolFailureOf(QString::fromLatin1(GetParam().code)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(codes, PoolFailureTest, ::testing::ValuesIn(kPoolCases), veyl::testing::RowName());

} // namespace

TEST(ReportConfirmationFailureTest, maps_service_codes)
{
    EXPECT_EQ(reportConfirmationFailureOf(QStringLiteral("failed-precondition")),
              ReportConfirmationFailure::notReleased);
    EXPECT_EQ(reportConfirmationFailureOf(QStringLiteral("invalid-argument")), ReportConfirmationFailure::invalid);
    EXPECT_EQ(reportConfirmationFailureOf(QStringLiteral("resource-exhausted")), ReportConfirmationFailure::quota);
    EXPECT_EQ(reportConfirmationFailureOf(QStringLiteral("not-found")), ReportConfirmationFailure::unavailable);
}
