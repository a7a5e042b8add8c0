#include "firebase_file_store.h"

#include "deployment.h"

#include "files/file_tree.h"

namespace veyl {

FirebaseFileStore::FirebaseFileStore(QString rootFolder)
    : m_tree(std::make_unique<files::FileTree>(std::move(rootFolder)))
{
}

FirebaseFileStore::~FirebaseFileStore() = default;

QString FirebaseFileStore::rootFolderOf(const VeylDeployment& deployment)
{
    return deployment.dataFolder + QStringLiteral("/dateien");
}

// The content type is not kept: files are read back as bytes, and a viewer
// decides by the name's extension.
QCoro::Task<QString> FirebaseFileStore::rawPut(QString path, QByteArray bytes, QString)
{
    m_tree->put(path, bytes);
    co_return files::FileTree::urlFor(path);
}

QCoro::Task<void> FirebaseFileStore::rawPutOnce(QString path, QByteArray bytes, QString)
{
    m_tree->putOnce(path, bytes);
    co_return;
}

QCoro::Task<std::optional<QByteArray>> FirebaseFileStore::rawGet(QString path)
{
    co_return m_tree->get(path, kMaxReadBytes);
}

QCoro::Task<bool> FirebaseFileStore::rawDelete(QString path)
{
    co_return m_tree->remove(path);
}

} // namespace veyl
