#include "device/screen_capture.h"

#include <gtest/gtest.h>

namespace veyl::device {
namespace {

TEST(DesktopScreenCaptureTest, answers_that_the_block_is_missing_either_way)
{
    const auto capture = desktopScreenCapture();
    EXPECT_THROW(capture->setBlocked(true), ScreenCaptureMissing);
    EXPECT_THROW(capture->setBlocked(false), ScreenCaptureMissing);
}

} // namespace
} // namespace veyl::device
