#include "veyl_temp_folder.h"

#include "ruduvuza.h"
#include "veyl_file_system_error.h"

#include "paths/path_segment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veyl::compat {

QString veylTemporaryDirectoryIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("zqk_veyl-%1").arg(::geteuid()));
}

QString ensureVeylTemporaryDirectoryIn(const QString& base)
{
    const QString path = veylTemporaryDirectoryIn(base);
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) {
        if (errno != ENOENT)
            throw VeylFileSystemError(QStringLiteral("App-Zwischenspeicher nicht erreichbar"), path, errno);
        QDir().mkpath(base);
        // Private from the first moment, whatever the umask.
        if (::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST)
            throw VeylFileSystemError(QStringLiteral("App-Zwischenspeicher nicht anlegbar"), path, errno);
        if (::lstat(native.constData(), &st) != 0)
            throw VeylFileSystemError(QStringLiteral("App-Zwischenspeicher nicht anlegbar"), path, errno);
    }
    if (S_ISLNK(st.st_mode))
        throw VeylFileSystemError(QStringLiteral("App-Zwischenspeicher ist eine Verknuepfung"), path);
    if (!S_ISDIR(st.st_mode))
        throw VeylFileSystemError(QStringLiteral("App-Zwischenspeicher ist kein Ordner"), path);
    // Another user could have made it first in the shared folder: never used.
    if (st.st_uid != ::geteuid())
        throw VeylFileSystemError(QStringLiteral("App-Zwischenspeicher gehoert einem anderen Benutzer"), path);
    if ((st.st_mode & 07777) != S_IRWXU && ::chmod(native.constData(), S_IRWXU) != 0)
        throw VeylFileSystemError(QStringLiteral("App-Zwischenspeicher nicht auf seinen Besitzer beschraenkbar"),
                                  path, errno);
    return path;
}

QString getVeylTemporaryDirectory()
{
    return ensureVeylTemporaryDirectoryIn(QDir::tempPath());
}

int removeStaleTemporaryDocuments(const QString& folder, const QDateTime& cutoff)
{
    static const QRegularExpression names(
        QStringLiteral(R"(^(.+_\d{2}\.\d{2}\.\d{4}_\d{2}-\d{2}-\d{2}\.(pdf|xlsx)|Entwurf_\d+\.eml)$)"));
    const qint64 limit = cutoff.toSecsSinceEpoch();
    int removed = 0;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        if (!names.match(name).hasMatch())
            continue;
        const QByteArray native = QFile::encodeName(QDir(folder).filePath(name));
        struct stat st {};
        if (::lstat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_mtime >= limit)
            continue;
        if (::unlink(native.constData()) == 0)
            ++removed;
    }
    return removed;
}

int removeStaleTemporaryDocuments()
{
    const QString path = veylTemporaryDirectoryIn(QDir::tempPath());
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    // The usual checks: a link or another user's folder is refused.
    const QString folder = getVeylTemporaryDirectory();
    return removeStaleTemporaryDocuments(folder, QDateTime::currentDateTime().addDays(-7));
}

void writeFileReplacing(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    QByteArray temp = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                                        + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        throw VeylFileSystemError(QStringLiteral("Datei nicht schreibbar"), path, errno);
    auto fail = [&](int code) {
        ::close(fd);
        ::unlink(temp.constData());
        throw VeylFileSystemError(QStringLiteral("Datei nicht schreibbar"), path, code);
    };
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        written += n;
    }
    if (::fsync(fd) != 0)
        fail(errno);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        throw VeylFileSystemError(QStringLiteral("Datei nicht schreibbar"), path, code);
    }
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        throw VeylFileSystemError(QStringLiteral("Datei nicht schreibbar"), path, code);
    }
}

QString writeTemporaryFile(const QString& name, const QByteArray& bytes)
{
    // Names often carry outside input (wagon numbers, attachment names): never a path.
    const QString safe = isSafePathSegment(name) ? name : Ruduvuza::sichererName(name);
    const QString path = QDir(getVeylTemporaryDirectory()).filePath(safe);
    writeFileReplacing(path, bytes);
    return path;
}

} // namespace veyl::compat
