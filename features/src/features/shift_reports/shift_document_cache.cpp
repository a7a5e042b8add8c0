#include "features/shift_reports/shift_document_cache.h"

#include "legacy/compat/compat_log.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace veyl::shift_reports {

QString ShiftDocumentCache::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/schichtpapiere");
}

QCoro::Task<int> ShiftDocumentCache::sweep(QString cacheFolder)
{
    const QString root = cacheFolder.isEmpty() ? folder() : cacheFolder;
    if (!QFileInfo(root).isDir())
        co_return 0;
    const QDateTime expiredBefore = QDateTime::currentDateTimeUtc().addSecs(
        -std::chrono::duration_cast<std::chrono::seconds>(kKeepFor).count());
    int removed = 0;
    QDirIterator files(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        if (file.lastModified().toUTC() >= expiredBefore)
            continue;
        if (QFile::remove(file.filePath()))
            ++removed;
        else
            compat::compatLog(QStringLiteral("Schichtpapier nicht entfernt: ") + file.filePath());
    }
    // Folders left empty go too (deepest first); the cache folder stays.
    QStringList folders;
    QDirIterator dirs(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (dirs.hasNext())
        folders.append(dirs.next());
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& dir : folders)
        QDir().rmdir(dir);
    co_return removed;
}

} // namespace veyl::shift_reports
