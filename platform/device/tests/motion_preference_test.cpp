#include "device/motion_preference.h"

#include <gtest/gtest.h>

namespace veyl::device {

TEST(MotionPreferenceTest, the_desktop_answers_that_it_has_no_reduced_motion_setting)
{
    EXPECT_EQ(desktopMotionPreference()->reducesMotion(), std::nullopt);
}

} // namespace veyl::device
