#pragma once

#include <QLoggingCategory>

namespace veyl {

// The log category of the design system: "veyl.ui". Caught failures are logged
// through veylLogFailure (errors/failure_text.h).
Q_DECLARE_LOGGING_CATEGORY(veylUiLog)

} // namespace veyl
