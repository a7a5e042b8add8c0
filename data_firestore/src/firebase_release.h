#pragma once

#include "firebase_callables.h"

#include "release/release_services.h"

#include <functional>

namespace veyl::files {
class FileTree;
}

namespace veyl {

// Publishes application packages: uploads into the staging area of the file
// storage, has "appUpdateVeroeffentlichen" (330 seconds) check or publish
// them, and turns every failure the page can explain into a
// ReleasePublishException. The file tree must outlive the publisher.
class FirebaseReleasePublisher final : public VeylReleasePublisher {
public:
    using UserId = std::function<std::optional<QString>()>;

    FirebaseReleasePublisher(VeylCallable callable, UserId userId, files::FileTree& storage,
                             std::function<QString()> uploadIds = &ReleasePublishing::randomUploadId);

    [[nodiscard]] QCoro::Task<ReleaseCheck> run(ReleasePublishRequest request) override;
    [[nodiscard]] QCoro::Task<QString> upload(VeylAppId app, QString localFile, ReleaseProgress progress) override;
    [[nodiscard]] QCoro::Task<void> discard(VeylAppId app, QString uploadId) override;

    static ReleasePublishFailure failureOf(const VeylCallableFailure& failure);

private:
    VeylCallable m_callable;
    UserId m_userId;
    files::FileTree& m_storage;
    std::function<QString()> m_uploadIds;
};

// Downloads a stored file into a local file, replacing it only once the
// whole file is written; with an expected size, a failed first transfer is
// tried once more with that size as the limit.
class FirebaseReleaseDownloader final : public VeylReleaseDownloader {
public:
    explicit FirebaseReleaseDownloader(const files::FileTree& storage) : m_storage(storage) {}
    [[nodiscard]] QCoro::Task<void> download(QString storagePath, QString localFile, ReleaseProgress progress,
                                             std::optional<qint64> expectedSizeBytes = std::nullopt) override;

private:
    const files::FileTree& m_storage;
};

} // namespace veyl
