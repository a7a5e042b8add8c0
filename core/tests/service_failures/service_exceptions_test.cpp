#include "service_failures/service_exceptions.h"

#include <gtest/gtest.h>

using namespace veyl::service_failures;

TEST(ServiceExceptionsTest, text_forms_name_the_kind_and_the_message)
{
    const ReportConfirmationException quota(ReportConfirmationFailure::quota, QStringLiteral("m"));
    EXPECT_EQ(quota.textForm(), QStringLiteral("ReportConfirmationException(quota, m)"));
    EXPECT_EQ(quota.serverMessage(), QStringLiteral("m"));
    const PoolReservationException conflict(PoolFailure::conflict, QStringLiteral("Schon gebucht."));
    EXPECT_EQ(conflict.textForm(), QStringLiteral("PoolReservationException(conflict, Schon gebucht.)"));
    EXPECT_EQ(conflict.failure(), PoolFailure::conflict);
}
