#include "compat_log.h"

namespace veyl::compat {

Q_LOGGING_CATEGORY(veylCompatLog, "veyl.compat")

void compatLog(const QString& line)
{
    qCInfo(veylCompatLog).noquote() << line;
}

} // namespace veyl::compat
