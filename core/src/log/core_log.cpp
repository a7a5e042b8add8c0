#include "log/core_log.h"

namespace veyl {

Q_LOGGING_CATEGORY(veylCoreLog, "veyl.core")

} // namespace veyl
