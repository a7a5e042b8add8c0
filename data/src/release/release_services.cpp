#include "release/release_services.h"

#include "errors/errors.h"
#include "value/veyl_value.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <cmath>

namespace veyl {

QString releasePlatformName(ReleasePlatform platform)
{
    return platform == ReleasePlatform::android ? QStringLiteral("android") : QStringLiteral("windows");
}

bool ReleasePublishing::isUploadId(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{32}$"));
    return pattern.match(text).hasMatch();
}

QString ReleasePublishing::stagingPath(VeylAppId app, const QString& userId, const QString& uploadId)
{
    static const QRegularExpression user(QStringLiteral("^[A-Za-z0-9_-]{1,128}$"));
    if (!isUploadId(uploadId) || !user.match(userId).hasMatch())
        throw ArgumentError(QStringLiteral("Keine gültige Upload-Kennung."), QStringLiteral("uploadId"), uploadId);
    return QStringLiteral("app_releases_upload/") + VeylAppIds::code(app) + u'/' + userId + u'/' + uploadId
        + QStringLiteral(".apk");
}

QString ReleasePublishing::randomUploadId()
{
    QString id;
    for (int i = 0; i < 16; ++i)
        id += QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(256), 2, 16, QLatin1Char('0'));
    return id;
}

VeylMap ReleasePublishRequest::toPayload() const
{
    VeylMap payload;
    payload.insert(QStringLiteral("app"), VeylAppIds::code(app));
    payload.insert(QStringLiteral("platform"), releasePlatformName(platform));
    payload.insert(QStringLiteral("uploadId"), uploadId);
    payload.insert(QStringLiteral("dryRun"), dryRun);
    payload.insert(QStringLiteral("notes"), notes);
    if (!dryRun) {
        payload.insert(QStringLiteral("confirmVersion"), confirmVersion);
        payload.insert(QStringLiteral("expectedSha256"), expectedSha256);
    }
    return payload;
}

std::optional<qint64> releaseNumberOf(const VeylValue& value)
{
    if (value.isInt())
        return value.toInt();
    if (value.isDouble() && std::isfinite(value.toDouble()) && std::abs(value.toDouble()) < 9.0e18)
        return qint64(std::trunc(value.toDouble()));
    return std::nullopt;
}

std::optional<QString> releaseTextOf(const VeylValue& value)
{
    if (value.isText() && !value.toText().isEmpty())
        return value.toText();
    return std::nullopt;
}

std::optional<ReleaseCheck> ReleaseCheck::fromResponse(const VeylMap& answer)
{
    const std::optional<VeylAppId> app = VeylAppIds::tryParse(answer.value(u"app"));
    if (!app)
        return std::nullopt;
    ReleaseCheck check;
    check.app = *app;
    check.sha256 = releaseTextOf(answer.value(u"sha256"));
    check.packageName = releaseTextOf(answer.value(u"packageName"));
    check.versionName = releaseTextOf(answer.value(u"versionName"));
    check.versionCode = releaseNumberOf(answer.value(u"versionCode"));
    check.confirmationText = releaseTextOf(answer.value(u"confirmationText"));
    check.publishedVersion = releaseTextOf(answer.value(u"publishedVersion"));
    check.targetPath = releaseTextOf(answer.value(u"targetPath"));
    check.findings = ReleaseFindings::listOf(answer.value(u"findings"));
    check.ok = answer.value(u"ok").isTrue();
    check.publishedNow = answer.value(u"publishedNow").isTrue();
    return check;
}

QCoro::Task<ReleaseCheck> UnavailableReleasePublisher::run(ReleasePublishRequest)
{
    throw ReleasePublishException(ReleasePublishFailure::unavailable);
    co_return ReleaseCheck();
}

QCoro::Task<QString> UnavailableReleasePublisher::upload(VeylAppId, QString, ReleaseProgress)
{
    throw ReleasePublishException(ReleasePublishFailure::unavailable);
    co_return QString();
}

QCoro::Task<void> UnavailableReleasePublisher::discard(VeylAppId, QString) { co_return; }

QCoro::Task<void> UnavailableReleasePublisher::reauthenticate(QString)
{
    throw ReleasePublishException(ReleasePublishFailure::unavailable);
    co_return;
}

} // namespace veyl
