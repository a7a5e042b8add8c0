#include "device/device_authenticator.h"

#include "run_task.h"

#include <gtest/gtest.h>

using namespace veyl;

// This desktop has no authentication of the device user: the device unlock
// must learn that it is not supported, and a request must never pass.
TEST(SystemDeviceAuthenticatorTest, the_desktop_answers_not_supported_and_never_grants)
{
    SystemDeviceAuthenticator authenticator;
    EXPECT_FALSE(veyl::testing::runTask(authenticator.isSupported()));
    EXPECT_FALSE(veyl::testing::runTask(authenticator.authenticate(QStringLiteral("Bitte bestätigen"))));
}
