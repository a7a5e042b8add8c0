#include "doc_assets.h"

#include "errors/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace veyl::docs {

namespace {

DocAssets::Reader& customReader()
{
    static DocAssets::Reader reader;
    return reader;
}

QByteArray readFile(const QString& key)
{
    const QString base = DocAssets::folder();
    QFile file(QDir(base).filePath(key));
    if (base.isEmpty() || key.contains(QLatin1String("..")) || !file.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("Datei der Anwendung fehlt: %1").arg(key));
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        throw StateError(QStringLiteral("Datei der Anwendung ist leer: %1").arg(key));
    return bytes;
}

} // namespace

QString DocAssets::folder()
{
    static const QString found = [] {
        QStringList candidates;
        if (QCoreApplication::instance()) {
            const QString appDir = QCoreApplication::applicationDirPath();
            candidates << appDir + QStringLiteral("/assets") << appDir + QStringLiteral("/../assets")
                       << appDir + QStringLiteral("/../share/veyl/assets");
        }
#ifdef VEYL_SOURCE_ASSETS_DIR
        candidates << QStringLiteral(VEYL_SOURCE_ASSETS_DIR);
#endif
        for (const QString& dir : candidates) {
            if (QFileInfo::exists(dir + QStringLiteral("/images/tarvek_logo.jpg")))
                return QDir(dir).absolutePath();
        }
        return QString();
    }();
    return found;
}

QByteArray DocAssets::read(const QString& key)
{
    if (customReader())
        return customReader()(key);
    return readFile(key);
}

void DocAssets::setReader(Reader reader)
{
    customReader() = std::move(reader);
}

} // namespace veyl::docs
