#include "veyl_query.h"

#include "errors/errors.h"

namespace veyl {

namespace {

const QString kTenantId = QStringLiteral("tenantId");
const QString kUserId = QStringLiteral("userId");
const QString kParticipants = QStringLiteral("participants");

QString valueText(const VeylValue& value)
{
    return value.textForm().value_or(QStringLiteral("null"));
}

} // namespace

QString opSymbol(VeylOp op)
{
    switch (op) {
    case VeylOp::isEqualTo:
        return QStringLiteral("==");
    case VeylOp::isNotEqualTo:
        return QStringLiteral("!=");
    case VeylOp::isLessThan:
        return QStringLiteral("<");
    case VeylOp::isLessThanOrEqualTo:
        return QStringLiteral("<=");
    case VeylOp::isGreaterThan:
        return QStringLiteral(">");
    case VeylOp::isGreaterThanOrEqualTo:
        return QStringLiteral(">=");
    case VeylOp::whereIn:
        return QStringLiteral("in");
    case VeylOp::arrayContains:
        return QStringLiteral("array-contains");
    }
    return QString();
}

QString opDebugText(VeylOp op)
{
    static const char* const kNames[] = {"isEqualTo", "isNotEqualTo", "isLessThan", "isLessThanOrEqualTo",
                                         "isGreaterThan", "isGreaterThanOrEqualTo", "whereIn", "arrayContains"};
    return QStringLiteral("VeylOp.") + QLatin1String(kNames[int(op)]);
}

QString VeylFilter::debugText() const
{
    return field + u' ' + opSymbol(op) + u' ' + valueText(value);
}

QString VeylOrder::debugText() const
{
    return field + u' ' + (descending ? QStringLiteral("abwaerts") : QStringLiteral("aufwaerts"));
}

VeylQuery::VeylQuery(const VeylCollection& collection, QList<VeylFilter> scopeFilters, QList<VeylFilter> filters,
                     QList<VeylOrder> orders, std::optional<TenantId> tenant, std::optional<int> limit,
                     bool acrossAllTenants, QString path, VeylSession session)
    : m_collection(collection),
      m_scopeFilters(std::move(scopeFilters)),
      m_filters(std::move(filters)),
      m_orders(std::move(orders)),
      m_tenant(std::move(tenant)),
      m_limit(limit),
      m_acrossAllTenants(acrossAllTenants),
      m_path(std::move(path)),
      m_session(std::move(session))
{
}

QList<VeylFilter> VeylQuery::scopeFiltersFor(const VeylCollection& collection, const VeylSession& session)
{
    const VeylValue tenant(session.tenant().value());
    switch (collection.scope()) {
    case VeylScope::perTenant:
        return {VeylFilter{kTenantId, VeylOp::isEqualTo, tenant}};
    case VeylScope::perUser:
        return {VeylFilter{kTenantId, VeylOp::isEqualTo, tenant},
                VeylFilter{kUserId, VeylOp::isEqualTo, VeylValue(session.user().value())}};
    case VeylScope::tenantOrGlobal:
        return {VeylFilter{kTenantId, VeylOp::whereIn, VeylValue(VeylList{VeylValue(), tenant})}};
    case VeylScope::perTenantMembers:
        return {VeylFilter{kTenantId, VeylOp::isEqualTo, tenant},
                VeylFilter{kParticipants, VeylOp::arrayContains, VeylValue(session.user().value())}};
    case VeylScope::shared:
    case VeylScope::underUser:
    case VeylScope::underTenant:
    case VeylScope::underTenantUser:
        return {};
    }
    return {};
}

VeylQuery VeylQuery::of(const VeylCollection& collection, const VeylSession& session, QList<VeylFilter> filters,
                        QList<VeylOrder> orders, std::optional<int> limit)
{
    return VeylQuery(collection, scopeFiltersFor(collection, session), std::move(filters), std::move(orders),
                     session.tenant(), limit, false, collection.pathFor(session), session);
}

VeylQuery VeylQuery::acrossAllTenants(const VeylCollection& collection, const VeylSession& session,
                                      QList<VeylFilter> filters, QList<VeylOrder> orders, std::optional<int> limit)
{
    const QString name = collection.name();
    if (!session.hasRole(VeylRole::owner))
        throw StateError(QStringLiteral("Mandantenuebergreifende Abfrage auf ") + name
                         + QStringLiteral(" ohne die Rolle owner. Vorhanden: ")
                         + VeylRoles::codes(session.roles()).join(QStringLiteral(", ")));
    switch (collection.scope()) {
    case VeylScope::perTenantMembers:
        throw StateError(name + QStringLiteral(" liest nur, wer Mitglied ist. Ueber alle Mandanten hinweg gibt es das nicht."));
    case VeylScope::underUser:
    case VeylScope::underTenant:
    case VeylScope::underTenantUser: {
        const QString owner = collection.scope() == VeylScope::underUser ? QStringLiteral("Nutzer") : QStringLiteral("Mandanten");
        throw StateError(name + QStringLiteral(" liegt unter einem ") + owner
                         + QStringLiteral("dokument. Ueber alle Mandanten hinweg gibt es diesen Pfad nicht."));
    }
    case VeylScope::shared:
    case VeylScope::perTenant:
    case VeylScope::perUser:
    case VeylScope::tenantOrGlobal:
        break;
    }
    return VeylQuery(collection, {}, std::move(filters), std::move(orders), std::nullopt, limit, true, name,
                     session);
}

QString VeylQuery::debugText() const
{
    QString text = QStringLiteral("VeylQuery(") + m_path;
    if (m_acrossAllTenants)
        text += QStringLiteral(" [ueber alle Mandanten]");
    for (const VeylFilter& filter : allFilters())
        text += QStringLiteral(" | ") + filter.debugText();
    for (const VeylOrder& order : m_orders)
        text += QStringLiteral(" | sortiert ") + order.debugText();
    if (m_limit)
        text += QStringLiteral(" | max ") + QString::number(*m_limit);
    return text + u')';
}

} // namespace veyl
