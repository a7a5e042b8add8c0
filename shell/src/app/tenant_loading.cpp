#include "tenant_loading.h"

#include "tenant/tenant_feature_repository.h"

namespace veyl {

size_t VeylTenantSwitches::key() const
{
    return qHashMulti(0, tenant, owner);
}

QCoro::Task<VeylTenantSwitches> loadTenantSwitches(const TenantFeatureRepository* features,
                                                   const TenantOwnerFeatureRepository* ownerFeatures,
                                                   VeylSession session)
{
    // Both reads are started before either is awaited, so they run together.
    QCoro::Task<TenantFeatures> tenantLoad = features->load(session);
    std::optional<QCoro::Task<TenantOwnerFeatures>> ownerLoad;
    if (ownerFeatures)
        ownerLoad.emplace(ownerFeatures->load(session));
    VeylTenantSwitches switches;
    switches.tenant = co_await std::move(tenantLoad);
    if (ownerLoad)
        switches.owner = co_await std::move(*ownerLoad);
    co_return switches;
}

VeylTenantSwitchLoader::VeylTenantSwitchLoader(const TenantFeatureRepository& features,
                                               const TenantOwnerFeatureRepository* ownerFeatures)
    : m_features(features), m_ownerFeatures(ownerFeatures)
{
}

VeylTenantLoader VeylTenantSwitchLoader::loader()
{
    // Not a coroutine itself: it hands the session by value to the member
    // coroutine, whose frame does not depend on this closure.
    return [this](VeylSession session) { return load(std::move(session)); };
}

QCoro::Task<void> VeylTenantSwitchLoader::load(VeylSession session)
{
    const quint64 generation = ++m_generation;
    const VeylTenantSwitches switches = co_await loadTenantSwitches(&m_features, m_ownerFeatures, session);
    if (generation != m_generation)
        co_return;
    m_tenant = session.tenant();
    m_switches = switches;
}

VeylTenantSwitches VeylTenantSwitchLoader::switchesFor(const TenantId& tenant) const
{
    if (m_tenant && *m_tenant == tenant)
        return m_switches;
    return {};
}

VeylAppSpec VeylTenantSwitchLoader::narrowed(const VeylAppSpec& spec, const TenantId& tenant) const
{
    return switchesFor(tenant).narrow(spec);
}

} // namespace veyl
