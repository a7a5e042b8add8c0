#pragma once

#include "errors/errors.h"

#include <QString>

namespace veyl {

// A failed file-system operation: the message, the path and the system's
// error number (0 when there is none).
class VeylFileSystemError : public VeylError {
public:
    VeylFileSystemError(const QString& message, QString path, int osCode = 0)
        : VeylError(osCode ? QStringLiteral("%1: %2 (OS-Fehler %3)").arg(message, path).arg(osCode)
                           : QStringLiteral("%1: %2").arg(message, path)),
          m_path(std::move(path)), m_osCode(osCode)
    {
    }
    const QString& path() const { return m_path; }
    int osCode() const { return m_osCode; }

private:
    QString m_path;
    int m_osCode;
};

} // namespace veyl
