#pragma once

#include "app_id/veyl_app_id.h"
#include "release/release_publish_failure.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace veyl {

class VeylMap;
class VeylValue;

enum class ReleasePlatform { android, windows };
QString releasePlatformName(ReleasePlatform platform);

namespace ReleasePublishing {
// "^[0-9a-f]{32}$".
bool isUploadId(const QString& text);
// "app_releases_upload/<app>/<user>/<upload>.apk"; ArgumentError naming
// "uploadId" for an upload id or a user id that is not valid.
QString stagingPath(VeylAppId app, const QString& userId, const QString& uploadId);
// 32 lower-case hexadecimal digits from the secure random source.
QString randomUploadId();
} // namespace ReleasePublishing

// The publication request of the operator's release page.
struct ReleasePublishRequest {
    VeylAppId app = VeylAppId::nutzer;
    ReleasePlatform platform = ReleasePlatform::android;
    QString uploadId;
    bool dryRun = true;
    QString notes;
    QString confirmVersion;
    QString expectedSha256;

    // "app", "platform", "uploadId", "dryRun", "notes"; "confirmVersion" and
    // "expectedSha256" only for a real publication.
    VeylMap toPayload() const;
};

// A finite number as a whole number (fractions cut off), else none.
std::optional<qint64> releaseNumberOf(const VeylValue& value);
// A non-empty text unchanged, else none.
std::optional<QString> releaseTextOf(const VeylValue& value);

// The server's verdict on an uploaded package.
struct ReleaseCheck {
    VeylAppId app = VeylAppId::nutzer;
    std::optional<QString> sha256;
    std::optional<QString> packageName;
    std::optional<QString> versionName;
    std::optional<qint64> versionCode;
    std::optional<QString> confirmationText;
    std::optional<QString> publishedVersion;
    std::optional<QString> targetPath;
    QList<ReleaseFinding> findings;
    bool ok = false;
    bool publishedNow = false;

    // None without a readable "app".
    static std::optional<ReleaseCheck> fromResponse(const VeylMap& answer);
};

using ReleaseProgress = std::function<void(double fraction)>;

class VeylReleasePublisher {
public:
    virtual ~VeylReleasePublisher() = default;
    [[nodiscard]] virtual QCoro::Task<ReleaseCheck> run(ReleasePublishRequest request) = 0;
    [[nodiscard]] virtual QCoro::Task<QString> upload(VeylAppId app, QString localFile, ReleaseProgress progress) = 0;
    [[nodiscard]] virtual QCoro::Task<void> discard(VeylAppId app, QString uploadId) = 0;
};

class VeylReleaseDownloader {
public:
    virtual ~VeylReleaseDownloader() = default;
    [[nodiscard]] virtual QCoro::Task<void> download(QString storagePath, QString localFile, ReleaseProgress progress,
                                                     std::optional<qint64> expectedSizeBytes = std::nullopt) = 0;
};

// Where publishing is not available: run, upload and reauthenticate fail
// with unavailable; discard does nothing.
class UnavailableReleasePublisher final : public VeylReleasePublisher {
public:
    [[nodiscard]] QCoro::Task<ReleaseCheck> run(ReleasePublishRequest request) override;
    [[nodiscard]] QCoro::Task<QString> upload(VeylAppId app, QString localFile, ReleaseProgress progress) override;
    [[nodiscard]] QCoro::Task<void> discard(VeylAppId app, QString uploadId) override;
    [[nodiscard]] QCoro::Task<void> reauthenticate(QString password);
};

// The Windows self-update's visible phases and verdicts.
enum class WindowsUpdatePhase { hidden, available, downloading, verifying, starting, closing, installed, notInstalled,
                                downloadFailed, corrupt, startFailed };
enum class WindowsUpdateOutcome { installed, notInstalled };
enum class ReleaseFileCheck { ok, missing, wrongSize, wrongChecksum };

} // namespace veyl
