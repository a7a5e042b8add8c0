#include "functions/functions_log.h"

namespace veyl {

Q_LOGGING_CATEGORY(veylFunctionsLog, "veyl.functions")

} // namespace veyl
