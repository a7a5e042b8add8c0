// The one .eml writer and the attachment helpers: the written message is read
// back with a small reader of its own (unfolding, encoded words, parts,
// base64 bodies) so that what a mail program sees is what was meant.
#include "legacy/compat/email_attachment_utils.h"
#include "legacy/compat/eml_entwurf.h"
#include "legacy/compat/veyl_file_system_error.h"

#include "errors/errors.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;

namespace eml_entwurf_test {
namespace {

// --- a small reader of what the writer produced --------------------------

QString decodeWords(const QByteArray& value)
{
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="));
    QByteArray out;
    QString text = QString::fromUtf8(value);
    qsizetype at = 0;
    bool lastWasWord = false;
    auto it = word.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        const QString between = text.mid(at, match.capturedStart() - at);
        // White space between two encoded words is not part of the value.
        if (!(lastWasWord && between.trimmed().isEmpty()))
            out += between.toUtf8();
        out += QByteArray::fromBase64(match.captured(1).toLatin1());
        at = match.capturedEnd();
        lastWasWord = true;
    }
    out += text.mid(at).toUtf8();
    return QString::fromUtf8(out);
}

struct Part {
    QMap<QString, QByteArray> headers;   // lower-case names, unfolded raw values
    QByteArray body;
};

struct Message {
    QMap<QString, QByteArray> headers;
    QList<QByteArray> rawHeaderLines;   // unfolded
    QList<Part> parts;
};

QList<QByteArray> lines(const QByteArray& bytes)
{
    QList<QByteArray> out = bytes.split('\n');
    for (QByteArray& line : out)
        line.chop(line.endsWith('\r') ? 1 : 0);
    if (!out.isEmpty() && out.constLast().isEmpty())
        out.removeLast();
    return out;
}

// Reads header lines up to the first empty one; gives the index after it.
qsizetype readHeaders(const QList<QByteArray>& all, qsizetype from, QMap<QString, QByteArray>& into,
                      QList<QByteArray>* raw = nullptr)
{
    QList<QByteArray> unfolded;
    qsizetype i = from;
    for (; i < all.size() && !all[i].isEmpty(); ++i) {
        if ((all[i].startsWith(' ') || all[i].startsWith('\t')) && !unfolded.isEmpty())
            unfolded.last() += all[i];
        else
            unfolded.append(all[i]);
    }
    for (const QByteArray& line : unfolded) {
        const qsizetype colon = line.indexOf(':');
        into.insert(QString::fromLatin1(line.left(colon)).toLower(), line.mid(colon + 1).trimmed());
    }
    if (raw)
        *raw = unfolded;
    return i + 1;
}

QByteArray boundaryOf(const QByteArray& contentType)
{
    const qsizetype at = contentType.indexOf("boundary=\"");
    const qsizetype start = at + 10;
    return contentType.mid(start, contentType.indexOf('"', start) - start);
}

Message parse(const QByteArray& bytes)
{
    Message message;
    const QList<QByteArray> all = lines(bytes);
    qsizetype i = readHeaders(all, 0, message.headers, &message.rawHeaderLines);
    const QByteArray boundary = boundaryOf(message.headers.value(QStringLiteral("content-type")));
    const QByteArray open = "--" + boundary;
    const QByteArray close = open + "--";
    while (i < all.size() && all[i] != open)
        ++i;
    while (i < all.size() && all[i] == open) {
        Part part;
        i = readHeaders(all, i + 1, part.headers);
        QList<QByteArray> bodyLines;
        while (i < all.size() && all[i] != open && all[i] != close)
            bodyLines.append(all[i++]);
        while (!bodyLines.isEmpty() && bodyLines.constLast().isEmpty())
            bodyLines.removeLast();
        const bool base64 = part.headers.value(QStringLiteral("content-transfer-encoding")) == "base64";
        part.body = base64 ? QByteArray::fromBase64(bodyLines.join()) : bodyLines.join("\r\n");
        message.parts.append(part);
    }
    return message;
}

QByteArray allBytes(int size)
{
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char(i * 7 % 256);
    return out;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// --- the attachment helpers ----------------------------------------------

struct NameCase {
    const char* path;
    const char* name;
    const char* mime;
};

TEST(EmailAttachmentUtils, FileNameAndMimeTypeByEnding)
{
    const NameCase cases[] = {
        {"/tmp/a/Wagenliste.pdf", "Wagenliste.pdf", "application/pdf"},
        {"C:\\Users\\x\\BREMSZETTEL.PDF", "BREMSZETTEL.PDF", "application/pdf"},
        {"ohne_endung", "ohne_endung", "application/octet-stream"},
        {"endet_mit_punkt.", "endet_mit_punkt.", "application/octet-stream"},
        {"ordner.pdf/datei", "datei", "application/octet-stream"},
        {"liste.xlsx", "liste.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"foto.JPEG", "foto.JPEG", "image/jpeg"},
        {"entwurf.eml", "entwurf.eml", "message/rfc822"},
        {"archiv.7z", "archiv.7z", "application/x-7z-compressed"},
        {"daten.unbekannt", "daten.unbekannt", "application/octet-stream"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(attachmentFileName(QString::fromUtf8(c.path)), QString::fromUtf8(c.name));
        EXPECT_EQ(attachmentMimeType(QString::fromUtf8(c.path)), QString::fromUtf8(c.mime));
    }
}

TEST(EmailAttachmentUtils, SizeTextsAtTheUnitEdges)
{
    const std::pair<qint64, const char*> cases[] = {
        {0, "0 B"},          {1023, "1023 B"},       {1024, "1 KB"},          {1536, "2 KB"},
        {1535, "1 KB"},      {1048575, "1024 KB"},   {1048576, "1,0 MB"},     {1572864, "1,5 MB"},
        {10 * 1048576 + 52429, "10,1 MB"}, {10 * 1048576 + 52428, "10,0 MB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(formatAttachmentSize(bytes), QString::fromUtf8(text)) << bytes;
}

// --- pieces of the message -------------------------------------------------

TEST(EmlEntwurf, Base64IsCutIntoLinesOf76WithCrLf)
{
    EXPECT_EQ(emlBase64Zeilen(QByteArray()), QByteArray());
    EXPECT_EQ(emlBase64Zeilen(QByteArray(76, 'A')), QByteArray(76, 'A') + "\r\n");
    EXPECT_EQ(emlBase64Zeilen(QByteArray(77, 'A')), QByteArray(76, 'A') + "\r\nA\r\n");
    const QByteArray cut = emlBase64Zeilen(allBytes(5000).toBase64());
    const QList<QByteArray> parts = cut.split('\n');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        EXPECT_TRUE(parts[i].endsWith('\r'));
        EXPECT_LE(parts[i].size() - 1, 76);
        if (i + 2 < parts.size()) {
            EXPECT_EQ(parts[i].size() - 1, 76);
        }
    }
}

TEST(EmlEntwurf, HeaderValuesArePlainOnlyWhenPrintableAscii)
{
    EXPECT_EQ(emlKopfwert(QStringLiteral("Wagenliste Zug 4711 (AA -> BB)")), "Wagenliste Zug 4711 (AA -> BB)");
    const QString umlaut = QStringLiteral("Wagenliste Zug 4711 (Würzburg -> Köln)");
    const QByteArray encoded = emlKopfwert(umlaut);
    EXPECT_TRUE(encoded.startsWith("=?UTF-8?B?"));
    EXPECT_EQ(decodeWords(encoded), umlaut);
    // A long value is split into words that never cut a character.
    const QString long_ = QString(120, QChar(0x00E4));
    const QByteArray words = emlKopfwert(long_);
    for (const QByteArray& line : words.split('\n'))
        EXPECT_LE(line.size(), 78);
    EXPECT_EQ(decodeWords(words), long_);
}

TEST(EmlEntwurf, LineBreaksInTheSubjectNeverStartAHeader)
{
    const QString attack = QStringLiteral("Zug 1\r\nBcc: alle@example.org\nX-Unsent: 0");
    const QByteArray message
        = emlNachricht({{QStringLiteral("a@example.org")}, attack, QStringLiteral("Text"), {}}, "grenze");
    const Message parsed = parse(message);
    for (const QByteArray& line : parsed.rawHeaderLines) {
        EXPECT_FALSE(line.startsWith("Bcc")) << line.constData();
    }
    EXPECT_EQ(parsed.headers.value(QStringLiteral("x-unsent")), "1");
    EXPECT_FALSE(parsed.headers.contains(QStringLiteral("bcc")));
    EXPECT_EQ(decodeWords(parsed.headers.value(QStringLiteral("subject"))), attack);
}

TEST(EmlEntwurf, AddressesWithControlCharactersAreRefused)
{
    for (const QString& bad : {QStringLiteral("a@example.org\r\nBcc: b@example.org"), QStringLiteral("a@ex\tample.org"),
                               QStringLiteral("  ")}) {
        EXPECT_THROW(emlNachricht({{QStringLiteral("ok@example.org"), bad}, QStringLiteral("S"), {}, {}}, "g"),
                     ArgumentError);
    }
    EXPECT_THROW(emlNachricht({{}, QStringLiteral("S"), {}, {}}, "g"), ArgumentError);
}

TEST(EmlEntwurf, ATextPartHoldingTheBoundaryGetsALongerOne)
{
    const QByteArray message = emlNachricht(
        {{QStringLiteral("a@example.org")}, QStringLiteral("S"), QStringLiteral("--grenze\n--grenze--\n"), {}},
        "grenze");
    const Message parsed = parse(message);
    ASSERT_EQ(parsed.parts.size(), 1);
    EXPECT_EQ(parsed.parts[0].body, "--grenze\r\n--grenze--");
}

TEST(EmlEntwurf, OverlongTextLinesGoAsBase64)
{
    const QString text = QStringLiteral("Kopf\n") + QString(1500, QLatin1Char('x')) + QStringLiteral("\nEnde\n");
    const Message parsed = parse(emlNachricht({{QStringLiteral("a@example.org")}, QStringLiteral("S"), text, {}}, "g"));
    ASSERT_EQ(parsed.parts.size(), 1);
    EXPECT_EQ(parsed.parts[0].headers.value(QStringLiteral("content-transfer-encoding")), "base64");
    EXPECT_EQ(QString::fromUtf8(parsed.parts[0].body), QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

// --- the written draft -----------------------------------------------------

TEST(EmlEntwurf, WrittenDraftReadsBackWithHeadersPartsAndBytes)
{
    veyl::testing::TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("Wagenliste_4711.pdf"));
    const QString umlaut = folder.file(QStringLiteral("Übergabe Köln.xlsx"));
    const QString empty = folder.file(QStringLiteral("leer.txt"));
    writeFile(pdf, allBytes(1024 * 3 + 1));
    writeFile(umlaut, allBytes(77));
    writeFile(empty, {});
    const QString missing = folder.file(QStringLiteral("fehlt.pdf"));

    const QDir out(folder.file(QStringLiteral("ablage")));
    ASSERT_TRUE(QDir().mkpath(out.path()));
    const QString text = QStringLiteral("Guten Tag,\n\nZugführer:      Müller\n");
    const EmlGeschrieben written = schreibeEmlEntwurfIn(
        out.path(), {QStringLiteral("dispo@example.org"), QStringLiteral("zug@example.org")},
        QStringLiteral("Wagenliste Zug 4711 (Würzburg -> Köln)"), text, {pdf, missing, umlaut, empty}, 1700000000123);

    EXPECT_EQ(written.pfad, out.filePath(QStringLiteral("Entwurf_1700000000123.eml")));
    EXPECT_EQ(written.fehlendeAnhaenge, QStringList{QStringLiteral("fehlt.pdf")});
    // Nothing but the draft is left in the folder (no temporary file).
    EXPECT_EQ(out.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Entwurf_1700000000123.eml")});

    const QByteArray bytes = readFile(written.pfad);
    // Every line ends in CR LF.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
        }
    }
    EXPECT_TRUE(bytes.startsWith("X-Unsent: 1\r\n"));

    const Message parsed = parse(bytes);
    EXPECT_EQ(parsed.headers.value(QStringLiteral("mime-version")), "1.0");
    EXPECT_TRUE(parsed.headers.value(QStringLiteral("content-type")).startsWith("multipart/mixed; boundary=\""));
    EXPECT_EQ(parsed.headers.value(QStringLiteral("to")), "dispo@example.org, zug@example.org");
    EXPECT_EQ(decodeWords(parsed.headers.value(QStringLiteral("subject"))),
              QStringLiteral("Wagenliste Zug 4711 (Würzburg -> Köln)"));

    ASSERT_EQ(parsed.parts.size(), 4);
    EXPECT_EQ(parsed.parts[0].headers.value(QStringLiteral("content-type")), "text/plain; charset=\"utf-8\"");
    EXPECT_EQ(parsed.parts[0].headers.value(QStringLiteral("content-transfer-encoding")), "8bit");
    EXPECT_EQ(QString::fromUtf8(parsed.parts[0].body), QStringLiteral("Guten Tag,\r\n\r\nZugführer:      Müller"));

    EXPECT_EQ(parsed.parts[1].headers.value(QStringLiteral("content-type")),
              "application/pdf; name=\"Wagenliste_4711.pdf\"");
    EXPECT_EQ(parsed.parts[1].headers.value(QStringLiteral("content-disposition")),
              "attachment; filename=\"Wagenliste_4711.pdf\"");
    EXPECT_EQ(parsed.parts[1].body, allBytes(1024 * 3 + 1));

    const QByteArray type = parsed.parts[2].headers.value(QStringLiteral("content-type"));
    EXPECT_TRUE(type.startsWith("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet; name=\"=?UTF-8?B?"));
    EXPECT_EQ(decodeWords(type.mid(type.indexOf("name=\"") + 6).chopped(1)), QStringLiteral("Übergabe Köln.xlsx"));
    EXPECT_EQ(parsed.parts[2].headers.value(QStringLiteral("content-disposition")),
              "attachment; filename*=UTF-8''" + QStringLiteral("Übergabe Köln.xlsx").toUtf8().toPercentEncoding());
    EXPECT_EQ(parsed.parts[2].body, allBytes(77));

    EXPECT_EQ(parsed.parts[3].body, QByteArray());
    EXPECT_TRUE(bytes.endsWith("--\r\n"));
}

TEST(EmlEntwurf, WithEveryAttachmentMissingTheDraftIsStillMultipart)
{
    veyl::testing::TempFolder folder;
    const EmlGeschrieben written
        = schreibeEmlEntwurfIn(folder.path(), {QStringLiteral("a@example.org")}, QStringLiteral("S"),
                               QStringLiteral("T\n"), {folder.file(QStringLiteral("x.pdf"))}, 5);
    const Message parsed = parse(readFile(written.pfad));
    EXPECT_TRUE(parsed.headers.value(QStringLiteral("content-type")).startsWith("multipart/mixed"));
    EXPECT_EQ(parsed.parts.size(), 1);
    EXPECT_EQ(written.fehlendeAnhaenge, QStringList{QStringLiteral("x.pdf")});
}

TEST(EmlEntwurf, AFailedWriteLeavesNoDraftAndReachesTheCaller)
{
    veyl::testing::TempFolder folder;
    const QString notAFolder = folder.file(QStringLiteral("datei"));
    writeFile(notAFolder, "x");
    EXPECT_THROW(schreibeEmlEntwurfIn(notAFolder, {QStringLiteral("a@example.org")}, QStringLiteral("S"),
                                      QStringLiteral("T"), {}, 7),
                 VeylFileSystemError);
    // A refused address fails before anything is written.
    EXPECT_THROW(schreibeEmlEntwurfIn(folder.path(), {QStringLiteral("a@b\nBcc: c@d")}, QStringLiteral("S"),
                                      QStringLiteral("T"), {}, 8),
                 ArgumentError);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Entwurf_8.eml"))));
}

} // namespace
} // namespace eml_entwurf_test
