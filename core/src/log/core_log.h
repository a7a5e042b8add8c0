#pragma once

#include <QLoggingCategory>

namespace veyl {

// The log category of the domain model: "veyl.core". Caught failures are
// logged through veylLogFailure (errors/failure_text.h).
Q_DECLARE_LOGGING_CATEGORY(veylCoreLog)

} // namespace veyl
