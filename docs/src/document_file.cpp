#include "document_file.h"

#include "errors/errors.h"
#include "paths/path_segment.h"

#include <QDir>
#include <QSaveFile>

namespace veyl::docs {

QString saveDocumentFile(const QByteArray& bytes, const QString& folder, const QString& fileName)
{
    const std::optional<QString> name = safePathSegment(fileName);
    if (!name)
        throw ArgumentError(QStringLiteral("Ungueltiger Dateiname: \"%1\"").arg(fileName), QStringLiteral("fileName"),
                            fileName);
    const QString path = QDir(folder).filePath(*name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw StateError(QStringLiteral("Datei nicht geschrieben: %1").arg(file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw StateError(QStringLiteral("Datei nicht geschrieben: %1").arg(file.errorString()));
    return path;
}

} // namespace veyl::docs
