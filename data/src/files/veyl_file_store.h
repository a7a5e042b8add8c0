#pragma once

#include "files/veyl_file_ref.h"
#include "identity/identity.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

namespace veyl {

// The one gate to stored files. Turns a reference into the storage path of
// the session's tenant ("tenants/<tenant>/<area folder>[/<folder>]/<name>";
// "<area folder>[/<folder>]/<name>" for an area outside the tenants) and checks the area's rules against the session before every upload, read
// and deletion; an implementation supplies only the four raw operations on
// storage paths. Checks refuse with VeylFileRejected before any storage is
// touched. A guard passed in must outlive the call.
class VeylFileStore {
public:
    virtual ~VeylFileStore() = default;

    // Archive areas are written once and give no download URL.
    [[nodiscard]] QCoro::Task<VeylStoredFile> upload(VeylFileRef ref, QByteArray bytes, QString contentType, VeylSession session,
                                       const VeylFolderGuard* guard = nullptr);
    // None when no file is stored under the reference.
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> read(VeylFileRef ref, VeylSession session,
                                                const VeylFolderGuard* guard = nullptr);
    // True when a file was deleted, false when none was stored. Archive
    // files are never deleted: StateError "Abrechnungsoriginale bleiben im
    // Archiv." before any other check.
    [[nodiscard]] QCoro::Task<bool> remove(VeylFileRef ref, VeylSession session, const VeylFolderGuard* guard = nullptr);

    // StateError "Diese Mandantenkennung taugt nicht als Pfadstueck." when
    // the tenant id cannot be a path segment.
    QString pathFor(const VeylFileRef& ref, const VeylSession& session) const;

    // Reads a file of the user's own older folders ("users/<uid>/
    // daily_attachments" or ".../expense_receipts") by the download URL
    // that older versions stored; none for anything else.
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> readOwnLegacy(QString location, VeylSession session);

    // The storage path a legacy location names when it lies in one of the
    // session user's own older folders, else none.
    static std::optional<QString> legacyPath(const QString& location, const VeylSession& session);

protected:
    // Writes (or replaces) the file; gives its download URL.
    [[nodiscard]] virtual QCoro::Task<QString> rawPut(QString path, QByteArray bytes, QString contentType) = 0;
    // Writes a file that is never replaced.
    [[nodiscard]] virtual QCoro::Task<void> rawPutOnce(QString path, QByteArray bytes, QString contentType) = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<QByteArray>> rawGet(QString path) = 0;
    [[nodiscard]] virtual QCoro::Task<bool> rawDelete(QString path) = 0;

private:
    [[nodiscard]] QCoro::Task<void> checkMember(VeylFileRef ref, VeylSession session, const VeylFolderGuard* guard);
};

} // namespace veyl
