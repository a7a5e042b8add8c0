#include "tenant_profile_repository.h"

#include "collection/veyl_collections.h"
#include "store/veyl_store.h"
#include "tenant/tenant_profile_codec.h"

namespace veyl {

QCoro::Task<std::optional<letterhead::TenantProfile>> TenantProfileRepository::own()
{
    const VeylSession session = m_sessionSource->requireSession();
    const std::optional<VeylDocument> tenant =
        co_await m_store->read(collections::tenants, session.tenant().value(), session);
    if (!tenant)
        co_return std::nullopt;
    co_return read(*tenant);
}

QCoro::Task<std::optional<letterhead::TenantLetterhead>> TenantProfileRepository::ownLetterhead()
{
    const VeylSession session = m_sessionSource->requireSession();
    const std::optional<VeylDocument> tenant =
        co_await m_store->read(collections::tenants, session.tenant().value(), session);
    if (!tenant)
        co_return std::nullopt;
    co_return TenantProfileCodec::readLetterhead(*tenant);
}

letterhead::TenantProfile TenantProfileRepository::read(const VeylDocument& tenant)
{
    letterhead::TenantProfile profile;
    profile.id = tenant.id();
    profile.name = tenant.string(QStringLiteral("name")).value_or(QString());
    profile.companyName = tenant.string(QStringLiteral("companyName")).value_or(QString());
    profile.logoUrl = tenant.string(QStringLiteral("logoUrl"));
    profile.shareDamageHistory = tenant.data().value(u"shareDamageHistory").isTrue();
    profile.damageHistoryInternalDeanonymize = tenant.data().value(u"damageHistoryInternalDeanonymize").isTrue();
    return profile;
}

} // namespace veyl
