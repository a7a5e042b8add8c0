#pragma once

#include <QLoggingCategory>

namespace veyl {

// The log category of the store and adapters over the platform stand-ins:
// "veyl.data_firestore". Caught failures are logged through veylLogFailure
// (errors/failure_text.h).
Q_DECLARE_LOGGING_CATEGORY(veylFirestoreLog)

} // namespace veyl
