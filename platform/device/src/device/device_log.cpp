#include "device/device_log.h"

namespace veyl {

Q_LOGGING_CATEGORY(veylDeviceLog, "veyl.device")

} // namespace veyl
