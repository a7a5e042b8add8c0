#pragma once

#include "files/veyl_file_store.h"

#include <memory>

namespace veyl {

struct VeylDeployment;
namespace files {
class FileTree;
}

// The file store of this installation: the checks of VeylFileStore over the
// folder tree "dateien" in the data folder. Download URLs are the tree's own
// "veyl-datei:///…" addresses, which the program resolves itself through
// VeylFileLinks::readLocation (with the checks of the area), never through a
// network service. Storage failures arrive as files::FileTreeError.
class FirebaseFileStore : public VeylFileStore {
public:
    // Reads above this size fail with "object-too-large".
    static constexpr qint64 kMaxReadBytes = 67108864;

    explicit FirebaseFileStore(QString rootFolder);
    ~FirebaseFileStore() override;

    static QString rootFolderOf(const VeylDeployment& deployment);

protected:
    QCoro::Task<QString> rawPut(QString path, QByteArray bytes, QString contentType) override;
    QCoro::Task<void> rawPutOnce(QString path, QByteArray bytes, QString contentType) override;
    QCoro::Task<std::optional<QByteArray>> rawGet(QString path) override;
    QCoro::Task<bool> rawDelete(QString path) override;

private:
    std::unique_ptr<files::FileTree> m_tree;
};

} // namespace veyl
