#pragma once

#include <QLoggingCategory>

namespace veyl {

// The log category of the embedded document database: "veyl.docdb". Caught
// failures are logged through veylLogFailure (errors/failure_text.h).
Q_DECLARE_LOGGING_CATEGORY(veylDocDbLog)

} // namespace veyl
