#include "feedback_files.h"

#include "files/veyl_file_store.h"

namespace veyl {

namespace {

VeylFileRef feedbackRef(const QString& threadUserId, const QString& storedName)
{
    if (threadUserId.contains(u'/') || storedName.contains(u'/') || storedName.isEmpty())
        throw ArgumentError(QStringLiteral("Ungueltiger Pfad."), QStringLiteral("storedName"),
                            threadUserId + u'/' + storedName);
    return VeylFileRef(VeylFileArea::feedback, threadUserId, storedName);
}

void checkDownloadSize(const std::optional<QByteArray>& bytes)
{
    if (bytes && bytes->size() > FirebaseFeedbackFiles::kMaxDownloadBytes)
        throw StateError(QStringLiteral("Der Anhang ist groesser als 6 MB."));
}

QCoro::Task<std::optional<QByteArray>> readChecked(VeylFileStore* files, VeylFileRef ref, VeylSession session,
                                                   const VeylFolderGuard* guard)
{
    std::optional<QByteArray> bytes = co_await files->read(std::move(ref), std::move(session), guard);
    checkDownloadSize(bytes);
    co_return bytes;
}

} // namespace

namespace FeedbackAccess {

bool allows(const QString& threadUserId, const VeylSession& session)
{
    if (threadUserId.isEmpty() || threadUserId.contains(u'/'))
        return false;
    return threadUserId == session.user().value() || session.hasRole(VeylRole::owner);
}

} // namespace FeedbackAccess

QCoro::Task<bool> FeedbackFolderGuard::admits(VeylFileArea area, QString folder, VeylSession session) const
{
    co_return area == VeylFileArea::feedback&& FeedbackAccess::allows(folder, session);
}

FirebaseFeedbackFiles::FirebaseFeedbackFiles(VeylFileStore* files, const VeylSessionSource* sessions)
    : m_files(files), m_sessions(sessions)
{
}

QCoro::Task<VeylStoredFile> FirebaseFeedbackFiles::upload(QString threadUserId, QString storedName, QByteArray bytes,
                                                          QString contentType)
{
    const VeylFileRef ref = feedbackRef(threadUserId, storedName);
    return m_files->upload(ref, std::move(bytes), std::move(contentType), m_sessions->requireSession(), &m_guard);
}

QCoro::Task<std::optional<QByteArray>> FirebaseFeedbackFiles::download(QString threadUserId, QString storedName)
{
    const VeylFileRef ref = feedbackRef(threadUserId, storedName);
    return readChecked(m_files, ref, m_sessions->requireSession(), &m_guard);
}

} // namespace veyl
