#include "tag_schreiben.h"

namespace veyl::roster_admin {

TagInzwischenGeaendert::TagInzwischenGeaendert(QString uid, const DateTime& tag)
    : StateError(QStringLiteral("TagInzwischenGeaendert(") + uid + QStringLiteral(", ") + tag.dayKey() + u')')
    , m_uid(std::move(uid))
    , m_tag(DateTime::local(tag.year(), tag.month(), tag.day()))
{
}

} // namespace veyl::roster_admin
