#include "device/screen_capture.h"

namespace veyl::device {

namespace {

class DesktopScreenCapture : public ScreenCapture {
public:
    void setBlocked(bool) override { throw ScreenCaptureMissing(); }
};

} // namespace

ScreenCaptureMissing::ScreenCaptureMissing()
    : VeylError(QStringLiteral("Bildschirmsperre auf diesem Arbeitsplatz nicht verfügbar"))
{
}

std::unique_ptr<ScreenCapture> desktopScreenCapture()
{
    return std::make_unique<DesktopScreenCapture>();
}

} // namespace veyl::device
