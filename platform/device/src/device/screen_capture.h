#pragma once

#include "errors/errors.h"

#include <memory>

namespace veyl::device {

// The host has no screen-capture block at all (no handler for the request).
class ScreenCaptureMissing : public VeylError {
public:
    ScreenCaptureMissing();
};

// The host's block of screenshots and screen recordings of the application
// window.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // Blocks (true) or allows (false) capture of the window.
    // ScreenCaptureMissing where the host has no such block; a
    // ScreenCaptureRefused (below) when the host refused the request.
    virtual void setBlocked(bool blocked) = 0;
};

// The host failed to carry out the request.
class ScreenCaptureRefused : public VeylError {
public:
    using VeylError::VeylError;
};

// This desktop: neither the X11 nor the Wayland session lets a program keep
// other programs from capturing its window, so every request answers
// ScreenCaptureMissing.
std::unique_ptr<ScreenCapture> desktopScreenCapture();

} // namespace veyl::device
