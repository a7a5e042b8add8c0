#pragma once

#include "time/date_time.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::shift_documents {

// The formats of shift papers.
enum class ShiftDocumentKind { pdf, jpeg, png };

QString name(ShiftDocumentKind kind);
// The registered media type of the format.
QString mediaType(ShiftDocumentKind kind);
// The file-name extensions of the format, lower case.
QStringList extensions(ShiftDocumentKind kind);

namespace ShiftDocumentKinds {

// The trimmed, lower-cased media type compared exactly.
std::optional<ShiftDocumentKind> ofContentType(const QString& mediaType);
// The extension after the last ".", in any letter case.
std::optional<ShiftDocumentKind> ofFileName(const QString& fileName);
// The format the file's first bytes show, whatever its name claims.
std::optional<ShiftDocumentKind> sniff(const QByteArray& bytes);

} // namespace ShiftDocumentKinds

// One paper dispatch uploaded for an employee's roster day ("shift_documents"
// of the tenant). It belongs to a shift of the day or to a train run.
struct ShiftDocument {
    QString id;
    // The recipient.
    QString userId;
    QString dayKey;
    std::optional<int> shiftIndex;
    std::optional<QString> shiftLabel;
    std::optional<QString> trainRunId;
    QString fileName;
    ShiftDocumentKind kind = ShiftDocumentKind::pdf;
    qint64 sizeBytes = 0;
    std::optional<DateTime> uploadedAt;
    // When the recipient opened it.
    std::optional<DateTime> readAt;
    // Only when stored as exactly true.
    bool pending = false;

    QString toString() const;
};

} // namespace veyl::shift_documents
