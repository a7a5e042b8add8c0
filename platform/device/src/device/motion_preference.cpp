#include "device/motion_preference.h"

namespace veyl::device {

namespace {

class DesktopMotionPreference : public MotionPreference {
public:
    std::optional<bool> reducesMotion() const override { return std::nullopt; }
};

} // namespace

std::unique_ptr<MotionPreference> desktopMotionPreference()
{
    return std::make_unique<DesktopMotionPreference>();
}

} // namespace veyl::device
