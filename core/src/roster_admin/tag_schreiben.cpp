#include "tag_schreiben.h"

#include "roster_admin/antrag_dienstplan.h"

namespace veyl::roster_admin {

QString TagSchreiben::standSchluessel() const
{
    return AntragDienstplan::standSchluessel(uid, tag.date());
}

QString TagSchreiben::toString() const
{
    const QString inhalt = felder ? VeylValue(*felder).textForm().value_or(QString()) : QStringLiteral("loeschen");
    return QStringLiteral("TagSchreiben(") + uid + QStringLiteral(", ") + tag.dayKey() + QStringLiteral(", ") + inhalt
           + u')';
}

TagInzwischenGeaendert::TagInzwischenGeaendert(QString uid, const DateTime& tag)
    : StateError(QStringLiteral("TagInzwischenGeaendert(") + uid + QStringLiteral(", ") + tag.dayKey() + u')')
    , m_uid(std::move(uid))
    , m_tag(DateTime::local(tag.year(), tag.month(), tag.day()))
{
}

} // namespace veyl::roster_admin
