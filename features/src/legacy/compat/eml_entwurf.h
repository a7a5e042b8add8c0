#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace veyl::compat {

// The one writer of e-mail drafts. The program never sends mail: it writes an
// unsent MIME message ("X-Unsent: 1") into the private temporary folder and
// the desktop's mail program opens it for review.
//
// The message: CRLF line ends throughout; the subject and attachment names
// as encoded words (UTF-8, base64) whenever they hold anything but printable
// ASCII, so a value with a line break can never start a header of its own;
// addresses with control characters are refused; the text part as 8bit
// UTF-8 (base64 when a line would be too long); attachments in base64 lines
// of 76 characters.

struct EmlAnhang {
    QString name;       // file name as the recipient sees it
    QByteArray inhalt;
};

struct EmlEntwurf {
    QStringList an;     // addresses, already trimmed and free of repeats
    QString betreff;
    QString text;       // lines ended by LF or CRLF
    QList<EmlAnhang> anhaenge;
};

// What the draft writer left out and where it put the file.
struct EmlGeschrieben {
    QString pfad;
    QStringList fehlendeAnhaenge;   // file names of paths with no file
};

// The base64 text cut into runs of 76 characters, each followed by CRLF.
QByteArray emlBase64Zeilen(const QByteArray& base64);
// A header value: unchanged when it is printable ASCII (and not overlong),
// else encoded words folded onto continuation lines.
QByteArray emlKopfwert(const QString& value);
// The whole message with the given boundary text (a longer one is used when
// the text part happens to contain it). ArgumentError for an address with a
// control character or an empty address list.
QByteArray emlNachricht(const EmlEntwurf& entwurf, const QByteArray& grenze);
// "Entwurf_" + milliseconds + ".eml".
QString emlDateiName(qint64 millisekunden);

// Reads the attachment files (a path without a file is listed in
// fehlendeAnhaenge and left out; a file that cannot be read fails with
// VeylFileSystemError), writes the message into the private temporary
// folder through a temporary file and a rename, and gives the path.
// Failures of the folder or the write reach the caller.
EmlGeschrieben schreibeEmlEntwurf(const QStringList& an, const QString& betreff, const QString& text,
                                  const QStringList& anhangPfade, qint64 millisekunden);
// As above, into the given folder (tests).
EmlGeschrieben schreibeEmlEntwurfIn(const QString& ordner, const QStringList& an, const QString& betreff,
                                    const QString& text, const QStringList& anhangPfade, qint64 millisekunden);

} // namespace veyl::compat
