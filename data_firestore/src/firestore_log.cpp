#include "firestore_log.h"

namespace veyl {

Q_LOGGING_CATEGORY(veylFirestoreLog, "veyl.data_firestore")

} // namespace veyl
