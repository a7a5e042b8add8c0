#pragma once

#include "files/veyl_file_ref.h"
#include "identity/identity.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <variant>

namespace veyl {

class VeylCollection;
class VeylFileStore;
class VeylMap;

// A document field holding a file's name, with the owner's id (the folder)
// in another field.
struct FileNameLink {
    VeylFileArea area;
    QString nameField;
    QString folderField;
};

// A document field holding one location text or a list of them: a storage
// path or a download URL as older versions stored them. With an element key,
// list elements that are maps stand for their value under that key.
struct FileLocationLink {
    VeylFileArea area;
    QString field;
    std::optional<QString> elementKey;
};

// One rule saying which document field points to stored files of which area.
class VeylFileLink {
public:
    VeylFileLink(FileNameLink link) : m_link(std::move(link)) {}
    VeylFileLink(FileLocationLink link) : m_link(std::move(link)) {}

    VeylFileArea area() const;
    const std::variant<FileNameLink, FileLocationLink>& kind() const { return m_link; }

    // The files this link finds in a document, in field order. Unusable
    // values are skipped, never raised.
    QList<VeylFileRef> refsIn(const VeylMap& document, const VeylSession& session) const;

private:
    std::variant<FileNameLink, FileLocationLink> m_link;
};

// Which document fields of which collections point to stored files, so that
// removing a document removes its files, an update can drop the files it no
// longer references, and an export can collect a user's files.
namespace VeylFileLinks {

// The collection's links; empty for collections without files.
const QList<VeylFileLink>& of(const VeylCollection& collection);

// Every file the document references through the collection's links, each once.
QSet<VeylFileRef> refsOf(const VeylCollection& collection, const VeylMap& document, const VeylSession& session);

// The reference a storage path or download URL names, when it lies under the
// session's tenant in the area's folder ("tenants/<tenant>/<area folder>
// [/<folder>]/<name>"); none otherwise.
std::optional<VeylFileRef> parseLocation(VeylFileArea area, const QString& location, const VeylSession& session);

// Reads the file a location names through the store's checks (no guard);
// none when the text names no file of the area. Refusals and storage
// failures reach the caller.
QCoro::Task<std::optional<QByteArray>> readLocation(VeylFileStore* files, VeylFileArea area, QString location,
                                                    VeylSession session);

// Deletes each referenced file through the store's checks, one after the
// other. A deletion that fails is printed and the next one proceeds; without
// a file store nothing happens.
QCoro::Task<void> sweep(VeylFileStore* files, QSet<VeylFileRef> refs, VeylSession session);

// Deletes the files a removed document referenced (its data as it was).
QCoro::Task<void> sweepDocument(VeylFileStore* files, VeylCollection collection, VeylMap document,
                                VeylSession session);

} // namespace VeylFileLinks

} // namespace veyl
