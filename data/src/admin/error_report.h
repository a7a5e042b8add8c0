#pragma once

#include "app_id/veyl_app_id.h"

#include "errors/errors.h"
#include "time/date_time.h"

#include <QString>

#include <optional>

namespace veyl {

class VeylDocument;
class VeylMap;

// The platform a device runs on, as sign-in states and error reports store
// it: the stored name is the value's name.
// (The enumerator of Linux is linuxOs: "linux" is a predefined macro of the
// GNU compilers.)
enum class SignInPlatform { android, ios, windows, macos, linuxOs, web, unknown };

namespace SignInPlatforms {
QString name(SignInPlatform platform);
// The platform whose stored name equals the text; unknown otherwise.
SignInPlatform parse(const QString& text);
} // namespace SignInPlatforms

// Where an error was caught: by the UI toolkit while it built or handled a
// part of the screen (framework), or by the process's last-resort handler
// (uncaught).
enum class ErrorReportSource { framework, uncaught };

namespace ErrorReportSources {
QString name(ErrorReportSource source);
std::optional<ErrorReportSource> tryParse(const QString& text);
} // namespace ErrorReportSources

// How a stack trace is written: with symbols, or as program-counter offsets
// of a build without them.
enum class ErrorStackFormat { symbolic, native };

namespace ErrorStackFormats {
QString name(ErrorStackFormat format);
std::optional<ErrorStackFormat> tryParse(const QString& text);
} // namespace ErrorStackFormats

// One error as a device reports it: what kind of error, where, in which
// version and on which platform, and nothing else (no message text, no user,
// no device). Built by the shell's drafting (diagnostics/error_report_draft)
// from already sanitised parts.
struct ErrorReportDraft {
    VeylAppId app = VeylAppId::nutzer;
    QString appVersion = QStringLiteral("0");
    qint64 appBuild = 0;
    SignInPlatform platform = SignInPlatform::windows;
    ErrorReportSource source = ErrorReportSource::uncaught;
    QString errorType;
    std::optional<QString> library;
    QString topFrame;
    QString stack;
    ErrorStackFormat stackFormat = ErrorStackFormat::symbolic;
    std::optional<QString> buildId;
    QString fingerprint;

    bool operator==(const ErrorReportDraft&) const = default;
};

// An error report as the operator reads it back.
struct ErrorReport {
    QString tenantId;
    std::optional<VeylAppId> app;
    QString appVersion;
    qint64 appBuild = 0;
    SignInPlatform platform = SignInPlatform::unknown;
    std::optional<ErrorReportSource> source;
    QString errorType;
    std::optional<QString> library;
    QString topFrame;
    QString stack;
    ErrorStackFormat stackFormat = ErrorStackFormat::symbolic;
    std::optional<QString> buildId;
    QString fingerprint;
    std::optional<DateTime> createdAt;
};

// An "error_reports" document the operator's reader skips and counts.
class ErrorReportUnreadable : public VeylError {
public:
    ErrorReportUnreadable(QString id, QString key);
    const QString& id() const { return m_id; }
    const QString& key() const { return m_key; }

private:
    QString m_id;
    QString m_key;
};

// The operator's error reports read without the owner role.
class ErrorReportsDenied : public VeylError {
public:
    ErrorReportsDenied();
};

// The "error_reports" document: written once by a device for its own
// tenant (the store adds "tenantId"), read only by the operator.
namespace ErrorReportCodec {
// The document's fields in stored order, "createdAt" as the server's time.
VeylMap encode(const ErrorReportDraft& draft);
// ErrorReportUnreadable (id, key) without a fingerprint, tenant or error
// type; unknown applications, platforms, sources and formats are read as
// absent, unknown or symbolic.
ErrorReport decode(const VeylDocument& document);
} // namespace ErrorReportCodec

} // namespace veyl
