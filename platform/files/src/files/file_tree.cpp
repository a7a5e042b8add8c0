#include "file_tree.h"

#include "paths/path_segment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUrl>

namespace veyl::files {

namespace {

constexpr QFileDevice::Permissions kFolderPermissions
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

FileTreeError ioError(const QString& what, const QString& path, const QString& detail)
{
    return FileTreeError(QStringLiteral("io-error"), what + QStringLiteral(" ") + path + QStringLiteral(": ") + detail);
}

} // namespace

FileTreeError::FileTreeError(QString code, QString message) : VeylError(std::move(message)), m_code(std::move(code))
{
}

FileTree::FileTree(QString rootFolder) : m_root(QDir::cleanPath(std::move(rootFolder))) {}

bool FileTree::isValidSegment(const QString& segment)
{
    return isSafePathSegment(segment);
}

QStringList FileTree::checkedSegments(const QString& path)
{
    const QStringList segments = path.split(u'/');
    for (const QString& s : segments)
        if (!isValidSegment(s))
            throw FileTreeError(QStringLiteral("invalid-path"),
                                QStringLiteral("Kein gueltiges Pfadstueck: \"%1\" in %2").arg(s, path));
    return segments;
}

QString FileTree::canonicalRoot(bool create) const
{
    if (create && !QFileInfo::exists(m_root)) {
        if (!QDir().mkpath(m_root))
            throw ioError(QStringLiteral("Ordner nicht anlegbar:"), m_root, QStringLiteral("mkpath"));
        QFile::setPermissions(m_root, kFolderPermissions);
    }
    return QFileInfo(m_root).canonicalFilePath();
}

void FileTree::requireInside(const QString& canonical, const QString& canonicalRoot, const QString& path) const
{
    if (canonical.isEmpty() || !canonical.startsWith(canonicalRoot + u'/'))
        throw FileTreeError(QStringLiteral("outside-root"),
                            QStringLiteral("Der Pfad %1 fuehrt aus dem Dateiordner hinaus.").arg(path));
}

FileTree::Target FileTree::resolve(const QString& path, bool create) const
{
    const QStringList segments = checkedSegments(path);
    const QString root = canonicalRoot(create);
    if (root.isEmpty())
        return {};
    QString current = root;
    for (qsizetype i = 0; i + 1 < segments.size(); ++i) {
        const QString next = current + u'/' + segments[i];
        const QFileInfo info(next);
        if (!info.exists() && !info.isSymLink()) {
            if (!create)
                return {};
            if (!QDir().mkdir(next, kFolderPermissions))
                throw ioError(QStringLiteral("Ordner nicht anlegbar:"), next, QStringLiteral("mkdir"));
        } else if (!info.isDir()) {
            // A file (or a dangling link) where a folder belongs.
            throw FileTreeError(QStringLiteral("invalid-path"),
                                QStringLiteral("%1 ist kein Ordner (in %2).").arg(segments[i], path));
        }
        const QString canonical = QFileInfo(next).canonicalFilePath();
        requireInside(canonical, root, path);
        current = canonical;
    }
    const QString file = current + u'/' + segments.last();
    const QFileInfo info(file);
    if (info.isSymLink())
        requireInside(info.canonicalFilePath(), root, path);
    return {current, file};
}

void FileTree::put(const QString& path, const QByteArray& bytes)
{
    const Target target = resolve(path, true);
    if (QFileInfo(target.file).isDir())
        throw FileTreeError(QStringLiteral("invalid-path"), QStringLiteral("%1 ist ein Ordner.").arg(path));
    QSaveFile out(target.file);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        throw ioError(QStringLiteral("Datei nicht schreibbar:"), path, out.errorString());
    if (out.write(bytes) != bytes.size()) {
        const QString error = out.errorString();
        out.cancelWriting();
        throw ioError(QStringLiteral("Datei nicht schreibbar:"), path, error);
    }
    if (!out.commit())
        throw ioError(QStringLiteral("Datei nicht schreibbar:"), path, out.errorString());
    QFile::setPermissions(target.file, kFilePermissions);
}

void FileTree::putOnce(const QString& path, const QByteArray& bytes)
{
    const Target target = resolve(path, true);
    const QFileInfo existing(target.file);
    if (existing.exists() || existing.isSymLink())
        throw FileTreeError(QStringLiteral("already-exists"),
                            QStringLiteral("Die Datei %1 ist schon abgelegt und wird nicht ersetzt.").arg(path));
    QTemporaryFile temp(target.folder + QStringLiteral("/.ablage-XXXXXX"));
    if (!temp.open())
        throw ioError(QStringLiteral("Datei nicht schreibbar:"), path, temp.errorString());
    if (temp.write(bytes) != bytes.size() || !temp.flush())
        throw ioError(QStringLiteral("Datei nicht schreibbar:"), path, temp.errorString());
    temp.close();
    // The rename never replaces a file: a concurrent writer loses cleanly.
    if (!temp.rename(target.file)) {
        if (QFileInfo::exists(target.file))
            throw FileTreeError(QStringLiteral("already-exists"),
                                QStringLiteral("Die Datei %1 ist schon abgelegt und wird nicht ersetzt.").arg(path));
        throw ioError(QStringLiteral("Datei nicht schreibbar:"), path, temp.errorString());
    }
    temp.setAutoRemove(false);
    QFile::setPermissions(target.file, kFilePermissions);
}

std::optional<QByteArray> FileTree::get(const QString& path, qint64 maxBytes) const
{
    const Target target = resolve(path, false);
    if (target.file.isEmpty())
        return std::nullopt;
    const QFileInfo info(target.file);
    if (!info.exists() || !info.isFile())
        return std::nullopt;
    if (info.size() > maxBytes)
        throw FileTreeError(QStringLiteral("object-too-large"),
                            QStringLiteral("Die Datei %1 ist groesser als %2 Bytes.").arg(path).arg(maxBytes));
    QFile in(target.file);
    if (!in.open(QIODevice::ReadOnly))
        throw ioError(QStringLiteral("Datei nicht lesbar:"), path, in.errorString());
    QByteArray bytes = in.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        throw FileTreeError(QStringLiteral("object-too-large"),
                            QStringLiteral("Die Datei %1 ist groesser als %2 Bytes.").arg(path).arg(maxBytes));
    return bytes;
}

bool FileTree::remove(const QString& path)
{
    const Target target = resolve(path, false);
    if (target.file.isEmpty())
        return false;
    const QFileInfo info(target.file);
    if (!info.exists() && !info.isSymLink())
        return false;
    if (info.isDir())
        throw FileTreeError(QStringLiteral("invalid-path"), QStringLiteral("%1 ist ein Ordner.").arg(path));
    QFile file(target.file);
    if (!file.remove())
        throw ioError(QStringLiteral("Datei nicht loeschbar:"), path, file.errorString());
    return true;
}

QString FileTree::urlFor(const QString& path)
{
    QStringList encoded;
    for (const QString& segment : path.split(u'/'))
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(segment)));
    return QString::fromLatin1(kUrlScheme) + QStringLiteral(":///") + encoded.join(u'/');
}

std::optional<QString> FileTree::pathForUrl(const QString& url)
{
    const QString prefix = QString::fromLatin1(kUrlScheme) + QStringLiteral(":///");
    if (!url.startsWith(prefix) || url.contains(u'?') || url.contains(u'#'))
        return std::nullopt;
    QStringList segments;
    for (QStringView encoded : QStringView(url).mid(prefix.size()).split(u'/')) {
        const auto segment = decodeUrlComponent(encoded);
        if (!segment || !isValidSegment(*segment))
            return std::nullopt;
        segments.append(*segment);
    }
    return segments.join(u'/');
}

} // namespace veyl::files
