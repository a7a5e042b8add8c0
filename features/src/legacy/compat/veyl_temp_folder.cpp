#include "veyl_temp_folder.h"

#include "ruduvuza.h"
#include "veyl_file_system_error.h"

#include "paths/path_segment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
