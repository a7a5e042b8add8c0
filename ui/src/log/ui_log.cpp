#include "log/ui_log.h"

namespace veyl {

Q_LOGGING_CATEGORY(veylUiLog, "veyl.ui")

} // namespace veyl
