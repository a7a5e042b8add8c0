#include "veyl_file_ref.h"

#include <QStringDecoder>

namespace veyl {

namespace {

QString checkedSegment(const QString& raw, const char* label)
{
    if (auto s = VeylFileRef::segment(raw))
        return *s;
    throw ArgumentError(QStringLiteral("Kein gueltiges Pfadstueck"), QString::fromLatin1(label), raw);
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

std::optional<QString> VeylFileRef::segment(const QString& raw)
{
    const QString t = raw.trimmed();
    if (t.isEmpty() || t == u"." || t == u".." || t.contains(u'/') || t.contains(u'\\'))
        return std::nullopt;
    return t;
}

VeylFileRef::VeylFileRef(VeylFileArea area, const std::optional<QString>& folder, const QString& name)
    : m_area(area)
{
    m_name = checkedSegment(name, "name");
    if (folder)
        m_folder = checkedSegment(*folder, "folder");
}

QString VeylFileRef::textForm() const
{
    QString out = VeylFileAreas::folder(m_area) + u'/';
    if (m_folder)
        out += *m_folder + u'/';
    return out + m_name;
}

size_t qHash(const VeylFileRef& ref, size_t seed)
{
    return qHashMulti(seed, ref.area(), ref.folder().value_or(QString()), ref.folder().has_value(), ref.name());
}

QString fileRejectionName(VeylFileRejection reason)
{
    switch (reason) {
    case VeylFileRejection::missingRole:
        return QStringLiteral("missingRole");
    case VeylFileRejection::tooLarge:
        return QStringLiteral("tooLarge");
    case VeylFileRejection::empty:
        return QStringLiteral("empty");
    case VeylFileRejection::notAnImage:
        return QStringLiteral("notAnImage");
    case VeylFileRejection::notOwnFolder:
        return QStringLiteral("notOwnFolder");
    case VeylFileRejection::notMember:
        return QStringLiteral("notMember");
    }
    return QString();
}

VeylFileRejected::VeylFileRejected(VeylFileRef ref, VeylFileRejection reason)
    : VeylError(QStringLiteral("VeylFileRejected: ") + ref.textForm() + QStringLiteral(" - ") + fileRejectionName(reason)),
      m_ref(std::move(ref)), m_reason(reason)
{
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
