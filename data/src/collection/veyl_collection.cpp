#include "veyl_collection.h"

#include <QHashFunctions>

namespace veyl {

namespace {

QString segment(const QString& id)
{
    if (id.contains(u'/'))
        throw StateError(QStringLiteral("Eine Kennung mit Schraegstrich taugt nicht als Pfad."));
    return id;
}

QString rolesText(const QSet<VeylRole>& roles)
{
    return VeylRoles::codes(roles).join(QStringLiteral(", "));
}

QString deniedText(const QString& collection, VeylWriteDenialReason reason, const VeylWriteAccess& access,
                   const QSet<VeylRole>& roles)
{
    const QString prefix = QStringLiteral("VeylWriteDenied: ") + collection;
    switch (reason) {
    case VeylWriteDenialReason::missingRole:
        return prefix + QStringLiteral(" schreibt nur: ") + access.debugText() + QStringLiteral(". Vorhanden: ")
            + rolesText(roles);
    case VeylWriteDenialReason::foreignDocument:
        return prefix + QStringLiteral(" - die Kennung ist vergeben.");
    case VeylWriteDenialReason::notAuthor:
        return prefix + QStringLiteral(" - aendern darf der Verfasser oder: ") + access.debugText() + u'.';
    case VeylWriteDenialReason::notMember:
        return prefix + QStringLiteral(" - nur fuer Mitglieder.");
    case VeylWriteDenialReason::writeOnce:
        return prefix + QStringLiteral(" - ein angelegter Eintrag bleibt unveraendert.");
    }
    return prefix;
}

} // namespace

QString scopeName(VeylScope scope)
{
    switch (scope) {
    case VeylScope::shared:
        return QStringLiteral("shared");
    case VeylScope::perTenant:
        return QStringLiteral("perTenant");
    case VeylScope::perUser:
        return QStringLiteral("perUser");
    case VeylScope::underUser:
        return QStringLiteral("underUser");
    case VeylScope::underTenant:
        return QStringLiteral("underTenant");
    case VeylScope::underTenantUser:
        return QStringLiteral("underTenantUser");
    case VeylScope::tenantOrGlobal:
        return QStringLiteral("tenantOrGlobal");
    case VeylScope::perTenantMembers:
        return QStringLiteral("perTenantMembers");
    }
    return QString();
}

QList<VeylRole> WriteByRoles::roles() const
{
    return QList<VeylRole>(m_roles.begin(), m_roles.begin() + m_count);
}

bool WriteByRoles::allows(const VeylSession& session) const
{
    return session.hasAnyRole(roles());
}

QString WriteByRoles::debugText() const
{
    QStringList codes;
    for (VeylRole role : roles())
        codes.append(VeylRoles::code(role));
    return codes.join(QStringLiteral(", "));
}

std::optional<QString> VeylCollection::note() const
{
    if (m_note.isEmpty())
        return std::nullopt;
    return m_note.toString();
}

std::optional<QString> VeylCollection::entryCollection() const
{
    if (m_entryCollection.isEmpty())
        return std::nullopt;
    return m_entryCollection.toString();
}

QString VeylCollection::pathFor(const VeylSession& session) const
{
    switch (m_scope) {
    case VeylScope::underUser:
        return QStringLiteral("users/") + segment(session.user().value()) + u'/' + name();
    case VeylScope::underTenant:
        return QStringLiteral("tenants/") + segment(session.tenant().value()) + u'/' + name();
    case VeylScope::underTenantUser: {
        const QString tenant = segment(session.tenant().value());
        const QString user = segment(session.user().value());
        return QStringLiteral("tenants/") + tenant + u'/' + name() + u'/' + user + u'/'
            + entryCollection().value_or(QStringLiteral("eintraege"));
    }
    case VeylScope::shared:
    case VeylScope::perTenant:
    case VeylScope::perUser:
    case VeylScope::tenantOrGlobal:
    case VeylScope::perTenantMembers:
        return name();
    }
    return name();
}

QString VeylCollection::debugText() const
{
    return name() + QStringLiteral(" (") + scopeName(m_scope) + u')';
}

size_t qHash(const VeylCollection& collection, size_t seed)
{
    return qHashMulti(seed, collection.nameView(), int(collection.scope()));
}

QString writeDenialReasonName(VeylWriteDenialReason reason)
{
    switch (reason) {
    case VeylWriteDenialReason::missingRole:
        return QStringLiteral("missingRole");
    case VeylWriteDenialReason::foreignDocument:
        return QStringLiteral("foreignDocument");
    case VeylWriteDenialReason::notAuthor:
        return QStringLiteral("notAuthor");
    case VeylWriteDenialReason::notMember:
        return QStringLiteral("notMember");
    case VeylWriteDenialReason::writeOnce:
        return QStringLiteral("writeOnce");
    }
    return QString();
}

VeylWriteDenied::VeylWriteDenied(QString collection, VeylWriteDenialReason reason, const VeylWriteAccess& access,
                                 QSet<VeylRole> roles)
    : VeylError(deniedText(collection, reason, access, roles)),
      m_collection(std::move(collection)),
      m_reason(reason),
      m_access(&access),
      m_roles(std::move(roles))
{
}

VeylReadDenied::VeylReadDenied(QString path)
    : VeylError(QStringLiteral("VeylReadDenied(") + path + u')'), m_path(std::move(path))
{
}

} // namespace veyl
