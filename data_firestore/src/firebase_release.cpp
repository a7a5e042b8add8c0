#include "firebase_release.h"

#include "places/place_services.h"

#include "files/file_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <chrono>

namespace veyl {

namespace release_calls {

const QString kContentType = QStringLiteral("application/vnd.android.package-archive");
constexpr qint64 kLargestDownload = 1073741824;

struct LocalFileUnreadable {};

QByteArray readLocal(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LocalFileUnreadable{};
    return file.readAll();
}

void report(const ReleaseProgress& progress, double fraction)
{
    if (!progress)
        return;
    try {
        progress(fraction);
    } catch (...) {
        // A failing progress display does not stop the transfer.
    }
}

bool isForbidden(const files::FileTreeError& e)
{
    return e.code() == u"unauthorized" || e.code() == u"unauthenticated";
}

QCoro::Task<ReleaseCheck> runWith(VeylCallable callable, ReleasePublishRequest request)
{
    std::optional<ReleasePublishException> failure;
    VeylMap answer;
    try {
        answer = co_await callable(QStringLiteral("appUpdateVeroeffentlichen"), request.toPayload(),
                                   std::chrono::seconds(330));
    } catch (const VeylCallableFailure& e) {
        const VeylValue findings = e.details().isMap() ? e.details().toMap().value(u"findings") : VeylValue();
        failure.emplace(FirebaseReleasePublisher::failureOf(e), ReleaseFindings::listOf(findings));
    }
    if (failure)
        throw *failure;
    const VeylValue copy = deepCopyOfAnswer(answer);
    const std::optional<ReleaseCheck> check = ReleaseCheck::fromResponse(copy.isMap() ? copy.toMap() : VeylMap());
    if (!check || check->app != request.app)
        throw ReleasePublishException(ReleasePublishFailure::server);
    co_return *check;
}

} // namespace release_calls

FirebaseReleasePublisher::FirebaseReleasePublisher(VeylCallable callable, UserId userId, files::FileTree& storage,
                                                   std::function<QString()> uploadIds)
    : m_callable(std::move(callable)), m_userId(std::move(userId)), m_storage(storage), m_uploadIds(std::move(uploadIds))
{
}

QCoro::Task<ReleaseCheck> FirebaseReleasePublisher::run(ReleasePublishRequest request)
{
    return release_calls::runWith(m_callable, std::move(request));
}

ReleasePublishFailure FirebaseReleasePublisher::failureOf(const VeylCallableFailure& failure)
{
    using F = ReleasePublishFailure;
    const VeylValue& reasonValue = failure.details().isMap() ? failure.details().toMap().value(u"reason") : VeylValue();
    const QString reason = reasonValue.isText() ? reasonValue.toText() : QString();
    static const QList<std::pair<QString, F>> reasons{
        {"notSignedIn", F::notSignedIn},         {"notOwner", F::notOwner},
        {"reauthRequired", F::reauthRequired},   {"uploadMissing", F::uploadMissing},
        {"uploadChanged", F::changedSinceCheck}, {"changedSinceCheck", F::changedSinceCheck},
        {"confirmMismatch", F::confirmMismatch}, {"checksFailed", F::checksFailed},
        {"notNewer", F::notNewer},               {"targetExists", F::targetExists},
        {"platformDisabled", F::platformDisabled}, {"app", F::invalidRequest},
        {"platform", F::invalidRequest},         {"uploadId", F::invalidRequest},
        {"notes", F::invalidRequest},            {"expectedSha256", F::invalidRequest}};
    for (const auto& [name, mapped] : reasons)
        if (reason == name)
            return mapped;
    const QString& code = failure.code();
    const QString message = failure.message().trimmed();
    if (code == u"not-found" || message == u"HTTP 404")
        return F::notDeployed;
    if (code == u"unauthenticated")
        return F::notSignedIn;
    if (code == u"permission-denied")
        return F::notOwner;
    if (code == u"invalid-argument")
        return F::invalidRequest;
    if (code == u"resource-exhausted")
        return F::busy;
    if (code == u"deadline-exceeded")
        return F::timeout;
    if (code == u"unavailable")
        return message == u"HTTP 429" ? F::busy : F::unavailable;
    return F::server;
}

QCoro::Task<QString> FirebaseReleasePublisher::upload(VeylAppId app, QString localFile, ReleaseProgress progress)
{
    using namespace release_calls;
    const std::optional<QString> user = m_userId ? m_userId() : std::nullopt;
    if (!user || user->isEmpty())
        throw ReleasePublishException(ReleasePublishFailure::notSignedIn);
    if (!QFileInfo::exists(localFile))
        throw ReleasePublishException(ReleasePublishFailure::fileUnreadable);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QString uploadId = m_uploadIds();
        try {
            report(progress, 0);
            m_storage.put(ReleasePublishing::stagingPath(app, *user, uploadId), readLocal(localFile));
            report(progress, 1);
            co_return uploadId;
        } catch (const LocalFileUnreadable&) {
            throw ReleasePublishException(ReleasePublishFailure::fileUnreadable);
        } catch (const files::FileTreeError& e) {
            if (isForbidden(e))
                throw ReleasePublishException(ReleasePublishFailure::notOwner);
            if (attempt == 1)
                throw ReleasePublishException(ReleasePublishFailure::uploadFailed);
        }
    }
    throw ReleasePublishException(ReleasePublishFailure::uploadFailed);
}

QCoro::Task<void> FirebaseReleasePublisher::discard(VeylAppId app, QString uploadId)
{
    const std::optional<QString> user = m_userId ? m_userId() : std::nullopt;
    if (!user || user->isEmpty() || !ReleasePublishing::isUploadId(uploadId))
        co_return;
    try {
        m_storage.remove(ReleasePublishing::stagingPath(app, *user, uploadId));
    } catch (...) {
        // Best effort: an abandoned upload is cleared by the server later.
    }
}

QCoro::Task<void> FirebaseReleaseDownloader::download(QString storagePath, QString localFile,
                                                      ReleaseProgress progress, std::optional<qint64> expectedSizeBytes)
{
    using namespace release_calls;
    QDir().mkpath(QFileInfo(localFile).absolutePath());
    std::optional<QByteArray> bytes;
    std::exception_ptr first;
    try {
        report(progress, 0);
        bytes = m_storage.get(storagePath, kLargestDownload);
        if (!bytes)
            throw files::FileTreeError(QStringLiteral("object-not-found"), QStringLiteral("Datei fehlt: ") + storagePath);
    } catch (...) {
        first = std::current_exception();
    }
    if (first) {
        if (!expectedSizeBytes || *expectedSizeBytes <= 0)
            std::rethrow_exception(first);
        try {
            bytes = m_storage.get(storagePath, *expectedSizeBytes);
        } catch (...) {
            bytes.reset();
        }
        if (!bytes)
            std::rethrow_exception(first);
    }
    // Written aside and moved into place whole, so no half file is left.
    QSaveFile file(localFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit())
        throw StateError(QStringLiteral("Datei nicht geschrieben: ") + localFile);
    report(progress, 1);
    co_return;
}

} // namespace veyl
