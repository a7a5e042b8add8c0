#pragma once

#include <QLoggingCategory>

namespace veyl {

// The log category of the application shell: "veyl.shell". Caught failures are
// logged through veylLogFailure (errors/failure_text.h).
Q_DECLARE_LOGGING_CATEGORY(veylShellLog)

} // namespace veyl
