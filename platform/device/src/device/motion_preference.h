#pragma once

#include <memory>
#include <optional>

namespace veyl::device {

// The system's accessibility setting that asks programs to leave out
// animations ("reduce motion").
class MotionPreference {
public:
    virtual ~MotionPreference() = default;
    // Yes when the user asked for reduced motion, no when not; none where
    // the system has no such setting (callers then animate).
    virtual std::optional<bool> reducesMotion() const = 0;
};

// This desktop: neither the X11 nor the Wayland session offers programs a
// reduced-motion setting to read, so the answer is "unsupported" (none).
std::unique_ptr<MotionPreference> desktopMotionPreference();

} // namespace veyl::device
