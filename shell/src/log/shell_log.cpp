#include "log/shell_log.h"

namespace veyl {

Q_LOGGING_CATEGORY(veylShellLog, "veyl.shell")

} // namespace veyl
