#include "roster_along_write.h"

#include "errors/errors.h"

namespace veyl {

RosterAlongRef::RosterAlongRef(const VeylCollection& collection, const QString& id)
    : m_collection(collection), m_id(id)
{
    if (id.isEmpty() || id.contains(u'/'))
        throw ArgumentError(QStringLiteral("leer oder mit /"), QStringLiteral("id"), id);
}

QString RosterAlongRef::debugText() const
{
    return QStringLiteral("RosterAlongRef(") + m_collection.name() + QStringLiteral(", ") + m_id + u')';
}

} // namespace veyl
