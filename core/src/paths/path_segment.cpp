#include "path_segment.h"

#include <QByteArray>
#include <QSet>
#include <QStringDecoder>

namespace veyl {

namespace {

bool isDeviceName(QStringView segment)
{
    // Windows reserves these names with any extension ("nul.txt") and
    // ignores blanks before the extension ("CON .txt").
    static const QSet<QString> devices = [] {
        QSet<QString> names{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                            QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
        for (const char* port : {"COM", "LPT"}) {
            for (QChar digit : QStringLiteral("0123456789\u00B9\u00B2\u00B3"))
                names.insert(QString::fromLatin1(port) + digit);
        }
        return names;
    }();
    const qsizetype dot = segment.indexOf(u'.');
    QStringView base = dot < 0 ? segment : segment.left(dot);
    while (base.endsWith(u' '))
        base.chop(1);
    return devices.contains(base.toString().toUpper());
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

bool isSafePathSegment(QStringView segment)
{
    if (segment.isEmpty() || segment == u"." || segment == u"..")
        return false;
    if (segment.toUtf8().size() > kMaxPathSegmentBytes)
        return false;
    for (QChar c : segment) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            return false;
        if (QStringView(u"/\\:<>\"|?*").contains(c))
            return false;
    }
    if (segment.endsWith(u'.') || segment.endsWith(u' '))
        return false;
    return !isDeviceName(segment);
}

std::optional<QString> safePathSegment(const QString& raw)
{
    QString trimmed = raw.trimmed();
    if (!isSafePathSegment(trimmed))
        return std::nullopt;
    return trimmed;
}

std::optional<QString> decodeUrlComponent(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') {
            qsizetype end = i;
            while (end < text.size() && text[end] != u'%')
                ++end;
            bytes.append(text.mid(i, end - i).toUtf8());
            i = end - 1;
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int hi = hexValue(text[i + 1]);
        const int lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes.append(char(hi * 16 + lo));
        i += 2;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString out = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return out;
}

} // namespace veyl
