#include "veyl_scope_rules.h"

#include "document/veyl_document.h"

namespace veyl::VeylScopeRules {

namespace {

const QString kTenantId = QStringLiteral("tenantId");
const QString kUserId = QStringLiteral("userId");
const QString kParticipants = QStringLiteral("participants");

std::optional<QString> textField(const VeylMap& data, const QString& key)
{
    return VeylDocument::stringOf(data.value(key));
}

bool isOwnTenant(const VeylMap& data, const VeylSession& session)
{
    return textField(data, kTenantId) == session.tenant().value();
}

bool listsUser(const VeylMap& data, const VeylSession& session)
{
    const VeylValue& participants = data.value(kParticipants);
    if (!participants.isList())
        return false;
    const VeylValue user(session.user().value());
    for (const VeylValue& item : participants.toList())
        if (item == user)
            return true;
    return false;
}

} // namespace

VeylMap stamp(const VeylCollection& collection, const VeylMap& map, const VeylSession& session)
{
    VeylMap out = map;
    const VeylValue tenant(session.tenant().value());
    switch (collection.scope()) {
    case VeylScope::perTenant:
    case VeylScope::perTenantMembers:
        out.insert(kTenantId, tenant);
        break;
    case VeylScope::perUser:
        out.insert(kTenantId, tenant);
        out.insert(kUserId, VeylValue(session.user().value()));
        break;
    case VeylScope::tenantOrGlobal:
        // The owner writes global documents and those of any tenant: what
        // the map itself says counts, and saying nothing means global.
        out.insert(kTenantId, session.hasRole(VeylRole::owner) ? map.value(kTenantId) : tenant);
        break;
    case VeylScope::shared:
    case VeylScope::underUser:
    case VeylScope::underTenant:
    case VeylScope::underTenantUser:
        break;
    }
    return out;
}

bool belongs(const VeylCollection& collection, const VeylMap& data, const VeylSession& session)
{
    switch (collection.scope()) {
    case VeylScope::perTenant:
        return isOwnTenant(data, session);
    case VeylScope::perUser:
        return isOwnTenant(data, session) && textField(data, kUserId) == session.user().value();
    case VeylScope::tenantOrGlobal: {
        const std::optional<QString> tenant = textField(data, kTenantId);
        return !tenant || *tenant == session.tenant().value();
    }
    case VeylScope::perTenantMembers:
        return isOwnTenant(data, session) && listsUser(data, session);
    case VeylScope::shared:
    case VeylScope::underUser:
    case VeylScope::underTenant:
    case VeylScope::underTenantUser:
        return true;
    }
    return true;
}

bool mayChange(const VeylCollection& collection, const VeylMap& data, const VeylSession& session)
{
    switch (collection.scope()) {
    case VeylScope::tenantOrGlobal:
        return session.hasRole(VeylRole::owner) || isOwnTenant(data, session);
    case VeylScope::perTenant:
    case VeylScope::perUser:
    case VeylScope::perTenantMembers:
        return belongs(collection, data, session);
    case VeylScope::shared:
    case VeylScope::underUser:
    case VeylScope::underTenant:
    case VeylScope::underTenantUser:
        return true;
    }
    return true;
}

std::optional<TenantId> tenantOfUser(const VeylMap& userData)
{
    if (std::optional<TenantId> tenant = TenantId::tryParse(userData.value(kTenantId).textForm()))
        return tenant;
    return TenantId::tryParse(userData.value(QStringLiteral("customerId")).textForm());
}

} // namespace veyl::VeylScopeRules
