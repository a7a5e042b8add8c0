#pragma once

#include "admin/error_report.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace veyl {

struct VeylCaughtError;

// The bounds of one error report.
namespace ErrorReportLimits {
inline constexpr const char* version = "^[0-9A-Za-z.+-]{1,32}$";
inline constexpr const char* buildId = "^[0-9a-f]{1,64}$";
inline constexpr int library = 80;
inline constexpr int errorType = 120;
inline constexpr int topFrame = 200;
inline constexpr int stackLine = 300;
inline constexpr int stackLines = 40;
inline constexpr int stackChars = 8000;
inline constexpr int fingerprintFrames = 4;
inline constexpr int perFingerprintPerDay = 1;
inline constexpr int perDay = 20;
inline constexpr int waitingForSession = 5;
inline constexpr int heldOffline = 5;
inline constexpr int queued = 10;
inline constexpr int sendSeconds = 20;
inline constexpr int probeSeconds = 3;
} // namespace ErrorReportLimits

// Pure functions on the texts that leave the device in an error report:
// personal data (e-mail and web addresses, file paths) is removed, sizes are
// bounded, and the error is identified by a fingerprint that stays the same
// across devices, days and small moves of the code. All lengths count
// UTF-16 code units. Every function is total.
namespace ErrorReportSanitizer {
// The sanitised stack: empty lines and "pid:" lines dropped, at most 40
// lines and 8000 characters (one line break counted per line).
QString stack(const QString& text);
// One sanitised line, at most 300 characters.
QString line(const QString& text);
// The frame lines ("#<n> …") of a stack, trimmed, in order.
QStringList frames(const QString& stack);
// A frame without its number, native address prefix, line and column, and
// repeated blanks.
QString normalizedFrame(const QString& frame);
// The normalised top frame of the program's own code (else the first frame),
// at most 200 characters; empty without frames.
QString topFrame(const QString& stack);
ErrorStackFormat formatOf(const QString& stack);
std::optional<QString> buildIdOf(const QString& stack);
// The error's type name; with a native stack prefixed by its category
// ("RangeError [std::range_error]"). At most 120 characters.
QString errorTypeOf(const VeylCaughtError& error, bool nativeStack);
QString fingerprint(const std::optional<QString>& buildId, const QString& errorType, ErrorReportSource source,
                    const QString& stack);
// The two 31-bit hashes of a text as 16 lower-case hexadecimal digits.
QString hashText(const QString& text);
} // namespace ErrorReportSanitizer

namespace ErrorReportDrafting {
// The draft of one error (never fails on odd input): the stack sanitised, the
// message left out, the version checked ("0" when unusable), a negative
// build as 0.
ErrorReportDraft fromError(qint64 build, const QString& version, const VeylCaughtError& error,
                           const std::optional<QString>& library, SignInPlatform platform, ErrorReportSource source,
                           const std::optional<QString>& stackTrace);
} // namespace ErrorReportDrafting

} // namespace veyl
