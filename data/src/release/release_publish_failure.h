#pragma once

#include <QList>
#include <QString>

#include <exception>

namespace veyl {

class VeylValue;

// Why publishing a release (or the re-authentication before an operator
// action) failed. The order is the declaration order everywhere.
enum class ReleasePublishFailure {
    notSignedIn,
    notOwner,
    reauthRequired,
    wrongPassword,
    tooManyAttempts,
    uploadMissing,
    uploadFailed,
    changedSinceCheck,
    confirmMismatch,
    checksFailed,
    notNewer,
    targetExists,
    platformDisabled,
    fileUnreadable,
    invalidRequest,
    busy,
    timeout,
    unavailable,
    notDeployed,
    server,
};

QString releasePublishFailureName(ReleasePublishFailure failure);

// The server's findings on an uploaded package, by the names it sends.
enum class ReleaseFinding {
    notZip,
    zipInvalid,
    manifestMissing,
    manifestInvalid,
    unsigned_,
    signatureInvalid,
    multipleSigners,
    wrongCertificate,
    debugCertificate,
    empty,
    tooLarge,
    wrongContentType,
    wrongPackage,
    versionNameInvalid,
    versionCodeInvalid,
    notNewer,
    targetExists,
    unknown,
};

namespace ReleaseFindings {
// The server's name of a finding ("unsigned" for unsigned_).
QString name(ReleaseFinding finding);
// A list of names to findings, order and repetitions kept; an unknown name
// (or "unknown") gives unknown; anything but a list gives none.
QList<ReleaseFinding> listOf(const VeylValue& value);
} // namespace ReleaseFindings

// A failure of release publishing or of the re-authentication before an
// operator action. Text: "ReleasePublishException(" + the failure's name + ")".
class ReleasePublishException : public std::exception {
public:
    explicit ReleasePublishException(ReleasePublishFailure failure, QList<ReleaseFinding> findings = {});
    ReleasePublishFailure failure() const noexcept { return m_failure; }
    const QList<ReleaseFinding>& findings() const noexcept { return m_findings; }
    const char* what() const noexcept override { return m_text.constData(); }

private:
    ReleasePublishFailure m_failure;
    QList<ReleaseFinding> m_findings;
    QByteArray m_text;
};

} // namespace veyl
