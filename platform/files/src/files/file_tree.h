#pragma once

#include "errors/errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::files {

// A failure of the file tree. Codes: "invalid-path" (a segment that cannot
// be a file name on every system we run on), "outside-root" (the path
// resolves outside the tree, for example through a symbolic link),
// "already-exists" (a write-once file is there), "object-too-large" (a
// stored file above the read cap), "io-error".
class FileTreeError : public VeylError {
public:
    FileTreeError(QString code, QString message);
    const QString& code() const noexcept { return m_code; }

private:
    QString m_code;
};

// Stored files as a folder tree: a storage path such as
// "tenants/t1/receipts/u1/beleg.pdf" is the file of that relative path under
// the root. Every segment is checked so that stored names cannot climb out
// of the tree or name a device, and the resolved folder must lie under the
// root after symbolic links are followed.
//
// Writes go to a temporary file in the target folder and are renamed into
// place, so a failed write never leaves a partial file under the final name.
// Folders are created owner-only (0700), files owner-read/write.
//
// Calls are synchronous; the tree holds no state besides its root.
class FileTree {
public:
    // The scheme of the download URLs of stored files:
    // "veyl-datei:///tenants/t1/receipts/u1/beleg%201.pdf".
    static constexpr const char* kUrlScheme = "veyl-datei";

    explicit FileTree(QString rootFolder);

    const QString& root() const { return m_root; }

    // Writes or replaces the file.
    void put(const QString& path, const QByteArray& bytes);
    // Writes a file that is never replaced: "already-exists" when one is
    // there, and the stored file stays as it was.
    void putOnce(const QString& path, const QByteArray& bytes);
    // The file's bytes, none when no file is stored under the path;
    // "object-too-large" above maxBytes.
    std::optional<QByteArray> get(const QString& path, qint64 maxBytes) const;
    // True when a file was removed, false when none was there.
    bool remove(const QString& path);

    // The download URL of a stored path (each segment percent-encoded).
    static QString urlFor(const QString& path);
    // The storage path of one of our download URLs, checked; none for any
    // other text.
    static std::optional<QString> pathForUrl(const QString& url);

    // Whether a text can be one segment of a storage path: the system's one
    // rule, isSafePathSegment (core/src/paths): not empty, not "." or "..",
    // no "/", "\", ":", "<", ">", '"', "|", "?", "*" or control characters,
    // no trailing dot or blank, not a Windows device name ("CON", "nul.txt",
    // "COM1"), at most 255 bytes in UTF-8.
    static bool isValidSegment(const QString& segment);
    // The segments of a storage path; "invalid-path" when any is unusable.
    static QStringList checkedSegments(const QString& path);

private:
    struct Target {
        QString folder;
        QString file;
    };
    // Checks the path and resolves it under the root; with create, missing
    // folders are made one by one, each checked before the next.
    Target resolve(const QString& path, bool create) const;
    QString canonicalRoot(bool create) const;
    void requireInside(const QString& canonical, const QString& canonicalRoot, const QString& path) const;

    QString m_root;
};

} // namespace veyl::files
