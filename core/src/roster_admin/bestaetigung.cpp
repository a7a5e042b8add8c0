#include "bestaetigung.h"

namespace veyl::roster_admin::Bestaetigung {

bool bestaetigt(const VeylMap& tag, const QString& tagSchluessel, const QMap<QString, int>& fassungen)
{
    const VeylValue& revision = tag.value(u"dispoRevision");
    const qint64 stand = revision.isInt() ? revision.toInt() : 0;
    if (stand > 0)
        return fassungen.value(tagSchluessel, 0) >= stand;
    return !tag.value(u"confirmedByDriverAt").isNull();
}

bool quittiert(const std::optional<VeylMap>& tag)
{
    return tag && tag->value(u"isAcknowledged").isTrue();
}

bool offen(const VeylMap& tag, const QString& tagSchluessel, const QMap<QString, int>& fassungen)
{
    return !quittiert(tag) && bestaetigt(tag, tagSchluessel, fassungen);
}

} // namespace veyl::roster_admin::Bestaetigung
