#pragma once

#include <QString>

namespace veyl::compat {

// What every e-mail draft knows about its attachments.

// The part after the last slash or backslash; the whole text without either.
QString attachmentFileName(const QString& path);
// The MIME type by the file name's ending (any case); "application/octet-stream"
// for an unknown ending, a name without a point or one ending in a point.
QString attachmentMimeType(const QString& pathOrName);
// "1023 B", "2 KB" (whole KiB, halves up), "1,0 MB" (MiB with one decimal).
QString formatAttachmentSize(qint64 bytes);

} // namespace veyl::compat
