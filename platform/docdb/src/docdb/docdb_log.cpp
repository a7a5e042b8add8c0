#include "docdb/docdb_log.h"

namespace veyl {

Q_LOGGING_CATEGORY(veylDocDbLog, "veyl.docdb")

} // namespace veyl
