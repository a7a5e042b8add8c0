#pragma once

#include <QLoggingCategory>
#include <QString>

namespace veyl::compat {

// The log category of the older features' shared layer: "veyl.compat".
Q_DECLARE_LOGGING_CATEGORY(veylCompatLog)

// One line of the layer's debug log, as the older features print it.
void compatLog(const QString& line);

} // namespace veyl::compat
