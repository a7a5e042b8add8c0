#pragma once

#include <QByteArray>
#include <QString>

namespace veyl::docs {

// Writes finished document bytes into `folder` under `fileName` through a
// temporary file that is renamed when complete, and returns the path; a
// failed write leaves any earlier file of that name as it was. The name is
// outside input: ArgumentError when it is not one safe file name (no
// separators, "..", control characters or device names); StateError when
// writing fails.
QString saveDocumentFile(const QByteArray& bytes, const QString& folder, const QString& fileName);

} // namespace veyl::docs
