#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace veyl {

// Outside input that becomes one segment of a stored path or a file name
// (train and wagon numbers, names, ids, attachment names) is checked by this
// one rule, the same for the file store, its folder tree and every caller.

// At most this many bytes of UTF-8 in one segment.
inline constexpr int kMaxPathSegmentBytes = 255;

// Whether the text can be one segment of a path on every system the program
// runs on: not empty, not "." or "..", none of / \ : < > " | ? * nor control
// characters (C0, DEL, C1), no trailing dot or blank, not a Windows device
// name (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM0–COM9 and LPT0–LPT9 also with
// superscript digits; with any extension and blanks before it: "nul.txt",
// "CON .txt"), at most kMaxPathSegmentBytes bytes in UTF-8.
bool isSafePathSegment(QStringView segment);

// The text without surrounding blanks when that is a safe segment; none
// otherwise.
std::optional<QString> safePathSegment(const QString& raw);

// Percent-decoding of one component of a URL or location text; none for a
// malformed escape or bytes that are not UTF-8. "+" stays as it is.
std::optional<QString> decodeUrlComponent(QStringView text);

} // namespace veyl
