#include "veyl_file_ref.h"

namespace veyl {

namespace {

QString checkedSegment(const QString& raw, const char* label)
{
    if (auto s = VeylFileRef::segment(raw))
        return *s;
    throw ArgumentError(QStringLiteral("Kein gueltiges Pfadstueck"), QString::fromLatin1(label), raw);
}

} // namespace

std::optional<QString> VeylFileRef::segment(const QString& raw)
{
    return safePathSegment(raw);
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

} // namespace veyl
