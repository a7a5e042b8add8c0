#pragma once

#include "files/veyl_file_ref.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

namespace veyl {

class VeylFileStore;
class VeylSessionSource;

namespace FeedbackAccess {

// Whether the session may touch the thread of this user: the id is not
// empty and holds no "/", and it is the session's own user id or the session
// has the owner role.
bool allows(const QString& threadUserId, const VeylSession& session);

} // namespace FeedbackAccess

// The guard of the feedback file area: a folder (a thread's user id) is
// reachable for that user and the operator only.
class FeedbackFolderGuard final : public VeylFolderGuard {
public:
    QCoro::Task<bool> admits(VeylFileArea area, QString folder, VeylSession session) const override;
};

// Where feedback attachments are kept: one folder per thread user.
class FeedbackFiles {
public:
    virtual ~FeedbackFiles() = default;
    [[nodiscard]] virtual QCoro::Task<VeylStoredFile> upload(QString threadUserId, QString storedName, QByteArray bytes,
                                                             QString contentType) = 0;
    // None when no such file is stored.
    [[nodiscard]] virtual QCoro::Task<std::optional<QByteArray>> download(QString threadUserId, QString storedName) = 0;
};

// Feedback attachments in the file store's feedback area
// ("feedback/<thread user>/<stored name>", beside the tenants' folders),
// checked against the current session by the store and FeedbackFolderGuard.
// A user id or name with "/", or an empty name, is refused with
// ArgumentError "Ungueltiger Pfad."; any other unsafe segment with the file
// reference's own error. Downloads larger than kMaxDownloadBytes are refused
// (StateError). The file store and the session source must outlive it.
class FirebaseFeedbackFiles final : public FeedbackFiles {
public:
    static constexpr qint64 kMaxDownloadBytes = 6291456;

    FirebaseFeedbackFiles(VeylFileStore* files, const VeylSessionSource* sessions);

    [[nodiscard]] QCoro::Task<VeylStoredFile> upload(QString threadUserId, QString storedName, QByteArray bytes,
                                                     QString contentType) override;
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> download(QString threadUserId, QString storedName) override;

private:
    VeylFileStore* m_files;
    const VeylSessionSource* m_sessions;
    FeedbackFolderGuard m_guard;
};

} // namespace veyl
