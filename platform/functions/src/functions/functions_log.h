#pragma once

#include <QLoggingCategory>

namespace veyl {

// The log category of the in-process host of the server functions:
// "veyl.functions". Caught failures are logged through veylLogFailure
// (errors/failure_text.h).
Q_DECLARE_LOGGING_CATEGORY(veylFunctionsLog)

} // namespace veyl
