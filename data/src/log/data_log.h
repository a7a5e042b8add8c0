#pragma once

#include <QLoggingCategory>

namespace veyl {

// The log category of the data layer: "veyl.data". Caught failures are logged
// through veylLogFailure (errors/failure_text.h).
Q_DECLARE_LOGGING_CATEGORY(veylDataLog)

} // namespace veyl
