#include "release/release_publish_failure.h"

#include "value/veyl_value.h"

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

QString ReleaseFindings::name(ReleaseFinding finding)
{
    static constexpr std::array<const char*, 18> names{
        "notZip",         "zipInvalid",      "manifestMissing",  "manifestInvalid", "unsigned",
        "signatureInvalid", "multipleSigners", "wrongCertificate", "debugCertificate", "empty",
        "tooLarge",       "wrongContentType", "wrongPackage",     "versionNameInvalid", "versionCodeInvalid",
        "notNewer",       "targetExists",    "unknown",
    };
    return QString::fromLatin1(names.at(size_t(finding)));
}

QList<ReleaseFinding> ReleaseFindings::listOf(const VeylValue& value)
{
    QList<ReleaseFinding> findings;
    if (!value.isList())
        return findings;
    for (const VeylValue& element : value.toList()) {
        ReleaseFinding found = ReleaseFinding::unknown;
        for (int i = 0; i < int(ReleaseFinding::unknown); ++i)
            if (element.isText() && element.toText() == name(ReleaseFinding(i)))
                found = ReleaseFinding(i);
        findings.append(found);
    }
    return findings;
}

ReleasePublishException::ReleasePublishException(ReleasePublishFailure failure, QList<ReleaseFinding> findings)
    : m_failure(failure), m_findings(std::move(findings)),
      m_text((QStringLiteral("ReleasePublishException(") + releasePublishFailureName(failure) + u')').toUtf8())
{
}

} // namespace veyl
