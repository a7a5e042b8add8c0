#pragma once

#include "files/veyl_file_area.h"
#include "identity/identity.h"

#include "errors/errors.h"
#include "paths/path_segment.h"

#include <QCoroTask>
#include <QString>
#include <QStringView>

#include <optional>

namespace veyl {

// A reference to one stored file: its area, an optional folder (a user id, a
// chat id, a vehicle id, a document id, "logo") and its name. Immutable;
// equal when area, folder and name are equal, so sets hold each file once.
class VeylFileRef {
public:
    // Checks the name, then the folder: each is trimmed and must be a safe
    // path segment (isSafePathSegment: no separators, ".", "..", control or
    // reserved characters, Windows device names). ArgumentError "Kein
    // gueltiges Pfadstueck" labelled "name" or "folder" with the untrimmed
    // value.
    VeylFileRef(VeylFileArea area, const std::optional<QString>& folder, const QString& name);

    VeylFileArea area() const { return m_area; }
    const std::optional<QString>& folder() const { return m_folder; }
    const QString& name() const { return m_name; }

    // The area's folder, "/", the folder and "/" when there is one, the name.
    QString textForm() const;

    bool operator==(const VeylFileRef&) const = default;

    // The segment rule: the trimmed text, or none when it is not a segment.
    static std::optional<QString> segment(const QString& raw);

private:
    VeylFileArea m_area;
    std::optional<QString> m_folder;
    QString m_name;
};

size_t qHash(const VeylFileRef& ref, size_t seed = 0);

// Why the file store refused an operation; the order is the declaration order.
enum class VeylFileRejection { missingRole, tooLarge, empty, notAnImage, notOwnFolder, notMember };

QString fileRejectionName(VeylFileRejection reason);

// A refused upload, read or deletion, raised before any storage access.
// Text: "VeylFileRejected: " + the reference + " - " + the reason's name.
class VeylFileRejected : public VeylError {
public:
    VeylFileRejected(VeylFileRef ref, VeylFileRejection reason);
    const VeylFileRef& ref() const { return m_ref; }
    VeylFileRejection reason() const { return m_reason; }

private:
    VeylFileRef m_ref;
    VeylFileRejection m_reason;
};

// The result of an upload.
struct VeylStoredFile {
    VeylFileRef ref;
    QString path;
    // Absent for archive areas, whose files are not handed out by address.
    std::optional<QString> downloadUrl;
};

// Whether a session may reach the files under a folder of a member-guarded
// area (a chat's members, the people of a shift paper). Asked only for such
// areas.
class VeylFolderGuard {
public:
    virtual ~VeylFolderGuard() = default;
    virtual QCoro::Task<bool> admits(VeylFileArea area, QString folder, VeylSession session) const = 0;
};

} // namespace veyl
