#include "release_publish_failure.h"

#include <array>

namespace veyl {

QString releasePublishFailureName(ReleasePublishFailure failure)
{
    static constexpr std::array<const char*, 20> names{
        "notSignedIn",     "notOwner",        "reauthRequired", "wrongPassword",  "tooManyAttempts",
        "uploadMissing",   "uploadFailed",    "changedSinceCheck", "confirmMismatch", "checksFailed",
        "notNewer",        "targetExists",    "platformDisabled", "fileUnreadable", "invalidRequest",
        "busy",            "timeout",         "unavailable",    "notDeployed",    "server",
    };
    return QString::fromLatin1(names.at(size_t(failure)));
}

ReleasePublishException::ReleasePublishException(ReleasePublishFailure failure, QList<ReleaseFinding> findings)
    : m_failure(failure), m_findings(std::move(findings)),
      m_text((QStringLiteral("ReleasePublishException(") + releasePublishFailureName(failure) + u')').toUtf8())
{
}

} // namespace veyl
