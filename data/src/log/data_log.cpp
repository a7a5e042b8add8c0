#include "log/data_log.h"

namespace veyl {

Q_LOGGING_CATEGORY(veylDataLog, "veyl.data")

} // namespace veyl
