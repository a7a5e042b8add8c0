#include "eml_entwurf.h"

#include "email_attachment_utils.h"
#include "veyl_file_system_error.h"
#include "veyl_temp_folder.h"

#include "errors/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace veyl::compat {

namespace {

constexpr qsizetype kBase64Zeile = 76;
// Longest header line before the value is folded; well below the 998 bytes
// a mail line may carry.
constexpr qsizetype kKopfwertLang = 900;
// Bytes of UTF-8 per encoded word: 60 base64 characters, 72 with the frame.
constexpr qsizetype kWortBytes = 45;
constexpr qsizetype kTextzeileMax = 998;

const QByteArray kCrLf("\r\n");

bool druckbaresAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

bool hatSteuerzeichen(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

// Encoded words of at most kWortBytes bytes each, never splitting a character.
QByteArray kodierteWoerter(const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    QList<QByteArray> woerter;
    qsizetype start = 0;
    while (start < utf8.size()) {
        qsizetype ende = std::min(start + kWortBytes, utf8.size());
        // Step back over continuation bytes so a character stays whole.
        while (ende < utf8.size() && ende > start && (uchar(utf8[ende]) & 0xC0) == 0x80)
            --ende;
        woerter.append("=?UTF-8?B?" + utf8.mid(start, ende - start).toBase64() + "?=");
        start = ende;
    }
    return woerter.join(kCrLf + ' ');
}

QByteArray normalisierteZeilen(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + utf8.size() / 20);
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\r') {
            out += kCrLf;
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += kCrLf;
        } else {
            out += c;
        }
    }
    return out;
}

bool zeilenKurzGenug(const QByteArray& crlfText)
{
    qsizetype laenge = 0;
    for (qsizetype i = 0; i < crlfText.size(); ++i) {
        if (crlfText[i] == '\r' && i + 1 < crlfText.size() && crlfText[i + 1] == '\n') {
            laenge = 0;
            ++i;
        } else if (++laenge > kTextzeileMax) {
            return false;
        }
    }
    return true;
}

bool sichererParameter(const QString& name)
{
    return druckbaresAscii(name) && !name.contains(QLatin1Char('"')) && !name.contains(QLatin1Char('\\'))
        && name.size() <= 200;
}

// name="…" and filename="…", or encoded forms for anything else (the
// encoded word for older readers, the RFC 2231 form for the file name).
QByteArray namensParameter(const QString& name, bool dateiname)
{
    const QByteArray schluessel = dateiname ? QByteArray("filename") : QByteArray("name");
    if (sichererParameter(name))
        return schluessel + "=\"" + name.toLatin1() + '"';
    if (dateiname)
        return schluessel + "*=UTF-8''" + name.toUtf8().toPercentEncoding();
    return schluessel + "=\"=?UTF-8?B?" + name.toUtf8().toBase64() + "?=\"";
}

} // namespace

QByteArray emlBase64Zeilen(const QByteArray& base64)
{
    QByteArray out;
    out.reserve(base64.size() + (base64.size() / kBase64Zeile + 1) * 2);
    for (qsizetype i = 0; i < base64.size(); i += kBase64Zeile)
        out += base64.mid(i, kBase64Zeile) + kCrLf;
    return out;
}

QByteArray emlKopfwert(const QString& value)
{
    if (druckbaresAscii(value) && value.size() <= kKopfwertLang)
        return value.toLatin1();
    return kodierteWoerter(value);
}

QByteArray emlNachricht(const EmlEntwurf& entwurf, const QByteArray& grenze)
{
    if (entwurf.an.isEmpty())
        throw ArgumentError(QStringLiteral("Keine Empfänger"));
    QList<QByteArray> adressen;
    for (const QString& adresse : entwurf.an) {
        if (adresse.trimmed().isEmpty() || hatSteuerzeichen(adresse))
            throw ArgumentError(QStringLiteral("Ungültige Empfängeradresse: ") + adresse.simplified());
        adressen.append(adresse.toUtf8());
    }

    QByteArray text = normalisierteZeilen(entwurf.text);
    const bool achtBit = zeilenKurzGenug(text);
    if (!achtBit)
        text = emlBase64Zeilen(text.toBase64());

    QByteArray b = grenze;
    while (text.contains("--" + b))
        b += "_x";

    QByteArray out;
    out += "X-Unsent: 1" + kCrLf;
    // One address per continuation line keeps long lists within line limits.
    out += "To: " + adressen.join("," + kCrLf + ' ') + kCrLf;
    out += "Subject: " + emlKopfwert(entwurf.betreff) + kCrLf;
    out += "MIME-Version: 1.0" + kCrLf;
    out += "Content-Type: multipart/mixed; boundary=\"" + b + '"' + kCrLf;
    out += kCrLf;
    out += "--" + b + kCrLf;
    out += "Content-Type: text/plain; charset=\"utf-8\"" + kCrLf;
    out += QByteArray("Content-Transfer-Encoding: ") + (achtBit ? "8bit" : "base64") + kCrLf;
    out += kCrLf;
    out += text;
    if (!text.isEmpty() && !text.endsWith(kCrLf))
        out += kCrLf;
    out += kCrLf;
    for (const EmlAnhang& anhang : entwurf.anhaenge) {
        out += "--" + b + kCrLf;
        out += "Content-Type: " + attachmentMimeType(anhang.name).toLatin1() + "; " + namensParameter(anhang.name, false)
            + kCrLf;
        out += "Content-Transfer-Encoding: base64" + kCrLf;
        out += "Content-Disposition: attachment; " + namensParameter(anhang.name, true) + kCrLf;
        out += kCrLf;
        out += emlBase64Zeilen(anhang.inhalt.toBase64());
        out += kCrLf;
    }
    out += "--" + b + "--" + kCrLf;
    return out;
}

QString emlDateiName(qint64 millisekunden)
{
    return QStringLiteral("Entwurf_%1.eml").arg(millisekunden);
}

EmlGeschrieben schreibeEmlEntwurfIn(const QString& ordner, const QStringList& an, const QString& betreff,
                                    const QString& text, const QStringList& anhangPfade, qint64 millisekunden)
{
    EmlEntwurf entwurf{an, betreff, text, {}};
    EmlGeschrieben ergebnis;
    for (const QString& pfad : anhangPfade) {
        const QFileInfo info(pfad);
        if (!info.exists() || !info.isFile()) {
            ergebnis.fehlendeAnhaenge.append(attachmentFileName(pfad));
            continue;
        }
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly))
            throw VeylFileSystemError(QStringLiteral("Anhang nicht lesbar"), pfad);
        entwurf.anhaenge.append({attachmentFileName(pfad), datei.readAll()});
        if (datei.error() != QFileDevice::NoError)
            throw VeylFileSystemError(QStringLiteral("Anhang nicht lesbar"), pfad);
    }
    const QByteArray nachricht
        = emlNachricht(entwurf, QByteArray("=_VeylEntwurf_") + QByteArray::number(millisekunden));
    ergebnis.pfad = QDir(ordner).filePath(emlDateiName(millisekunden));
    writeFileReplacing(ergebnis.pfad, nachricht);
    return ergebnis;
}

EmlGeschrieben schreibeEmlEntwurf(const QStringList& an, const QString& betreff, const QString& text,
                                  const QStringList& anhangPfade, qint64 millisekunden)
{
    return schreibeEmlEntwurfIn(getVeylTemporaryDirectory(), an, betreff, text, anhangPfade, millisekunden);
}

} // namespace veyl::compat
