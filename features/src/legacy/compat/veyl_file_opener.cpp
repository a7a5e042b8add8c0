#include "veyl_file_opener.h"

#include "legacy_di.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QSet>

namespace veyl::compat {

bool DesktopUrlOpener::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

namespace {

bool openThroughPlatform(const QUrl& url)
{
    if (VeylUrlOpener* opener = LegacyDi::find<VeylUrlOpener>())
        return opener->openUrl(url);
    DesktopUrlOpener desktop;
    return desktop.openUrl(url);
}

} // namespace

bool openAddress(const QUrl& url)
{
    return openThroughPlatform(url);
}

namespace VeylFileOpening {

bool mayOpenWithDefaultProgram(const QString& fileName)
{
    static const QSet<QString> allowed{
        QStringLiteral("pdf"),  QStringLiteral("png"),  QStringLiteral("jpg"), QStringLiteral("jpeg"),
        QStringLiteral("gif"),  QStringLiteral("webp"), QStringLiteral("bmp"), QStringLiteral("tif"),
        QStringLiteral("tiff"), QStringLiteral("heic"), QStringLiteral("txt"), QStringLiteral("csv"),
        QStringLiteral("xlsx"), QStringLiteral("xls"),  QStringLiteral("ods"), QStringLiteral("docx"),
        QStringLiteral("doc"),  QStringLiteral("odt"),  QStringLiteral("eml"), QStringLiteral("xml"),
    };
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == name.size() - 1)
        return false;
    return allowed.contains(name.mid(dot + 1).toLower());
}

bool openWithDefaultProgram(const QString& path)
{
    if (!mayOpenWithDefaultProgram(path))
        return false;
    return openThroughPlatform(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool openContainingFolder(const QString& path)
{
    return openThroughPlatform(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace VeylFileOpening

} // namespace veyl::compat
