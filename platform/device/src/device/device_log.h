#pragma once

#include <QLoggingCategory>

namespace veyl {

// The log category of the device's own services: "veyl.device". Caught
// failures are logged through veylLogFailure (errors/failure_text.h).
Q_DECLARE_LOGGING_CATEGORY(veylDeviceLog)

} // namespace veyl
