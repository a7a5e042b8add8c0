#include "shipped_data.h"

#include "errors/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace veyl::data_files {

QString shippedDataFolder()
{
    QStringList candidates;
    if (QCoreApplication::instance()) {
        const QString appDir = QCoreApplication::applicationDirPath();
        candidates << appDir + QStringLiteral("/assets/data") << appDir + QStringLiteral("/../assets/data")
                   << appDir + QStringLiteral("/../share/veyl/assets/data");
    }
#ifdef VEYL_SOURCE_DATA_DIR
    candidates << QStringLiteral(VEYL_SOURCE_DATA_DIR);
#endif
    for (const QString& dir : std::as_const(candidates)) {
        if (QFileInfo(dir).isDir())
            return QDir(dir).absolutePath();
    }
    return {};
}

QByteArray readShippedFile(const QString& name, const QString& folder)
{
    const QString dir = folder.isEmpty() ? shippedDataFolder() : folder;
    QFile file(QDir(dir).filePath(name));
    if (dir.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("Mitgelieferte Datei %1 nicht lesbar").arg(name));
    return file.readAll();
}

} // namespace veyl::data_files
