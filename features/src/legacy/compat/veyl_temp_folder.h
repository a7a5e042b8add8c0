#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace veyl::compat {

// The program's own temporary folder, where files wait before they are opened
// with their default program, attached, shared or cached. It is one folder
// per system user ("zqk_veyl-" and the user number) inside the system's
// temporary folder, created with mode 0700; before every use it must be a
// real folder (a link is refused with "App-Zwischenspeicher ist eine
// Verknuepfung"), owned by this user and closed to everyone else. The
// sign-out clean-up empties it.

// The folder inside the given one (no file-system access).
QString veylTemporaryDirectoryIn(const QString& folder);
// The checked folder inside the system's temporary folder, created when
// missing. VeylFileSystemError when it is a link, no folder or another
// user's; a folder of this user that others may enter is closed to them.
QString getVeylTemporaryDirectory();
QString ensureVeylTemporaryDirectoryIn(const QString& base);

// Writes the bytes to a temporary file beside the target and renames it over
// the target, so a half-written file never stands under the name.
// VeylFileSystemError with the system's error number on failure.
void writeFileReplacing(const QString& path, const QByteArray& bytes);

// Removes the time-stamped documents ("<name>_dd.MM.yyyy_HH-mm-ss.pdf" or
// ".xlsx") and the e-mail drafts ("Entwurf_<ms>.eml") last changed before
// `cutoff` from the folder. Only plain files with these names go; links,
// folders and every other file stay. Gives the number removed; a folder
// that cannot be read removes nothing.
int removeStaleTemporaryDocuments(const QString& folder, const QDateTime& cutoff);
// That clean-up in the checked temporary folder, when it exists; documents
// and drafts older than seven days go. Called once at start.
int removeStaleTemporaryDocuments();

// Writes the bytes under the name into the temporary folder; gives the path.
// A name that is no safe path segment is made safe (Ruduvuza::sichererName).
QString writeTemporaryFile(const QString& name, const QByteArray& bytes);

} // namespace veyl::compat
