#pragma once

#include "app/app.h"
#include "home/catalog/veyl_app_spec.h"

#include "identity/identity.h"
#include "tenant/tenant_features.h"

#include <QCoroTask>

#include <optional>

namespace veyl {

class TenantFeatureRepository;
class TenantOwnerFeatureRepository;

// The tenant's and the operator's switches as the tenant gate hands them to
// the home page.
struct VeylTenantSwitches {
    TenantFeatures tenant;
    TenantOwnerFeatures owner;

    // A combined hash of both sets: a home page built for one key is rebuilt
    // from scratch when the key changes.
    size_t key() const;
    // The application narrowed to these switches.
    VeylAppSpec narrow(const VeylAppSpec& spec) const { return spec.forTenant(tenant.enabled(), owner.enabled()); }

    bool operator==(const VeylTenantSwitches&) const = default;
};

// Loads both switch sets of the session's tenant at the same time. Without
// an operator repository the operator switches are empty. Never fails: each
// repository answers an empty set when its read fails.
[[nodiscard]] QCoro::Task<VeylTenantSwitches> loadTenantSwitches(const TenantFeatureRepository* features,
                                                   const TenantOwnerFeatureRepository* ownerFeatures,
                                                   VeylSession session);

// What the tenant gate loads before the home page: keeps the switches of the
// latest load with the tenant they belong to, so the gate asks for the
// tenant of its session and never gets another tenant's switches (an older
// load that finishes late is dropped). Lives as long as the gates using it.
class VeylTenantSwitchLoader {
public:
    // The repositories must outlive the loader; the operator repository may
    // be absent.
    explicit VeylTenantSwitchLoader(const TenantFeatureRepository& features,
                                    const TenantOwnerFeatureRepository* ownerFeatures = nullptr);
    VeylTenantSwitchLoader(const VeylTenantSwitchLoader&) = delete;
    VeylTenantSwitchLoader& operator=(const VeylTenantSwitchLoader&) = delete;

    // The loader the tenant gate runs; it refers to this object.
    VeylTenantLoader loader();
    [[nodiscard]] QCoro::Task<void> load(VeylSession session);

    // The switches loaded for the tenant; empty sets before its load has
    // finished, so everything behind a switch stays hidden.
    VeylTenantSwitches switchesFor(const TenantId& tenant) const;
    // The application narrowed to the tenant's switches.
    VeylAppSpec narrowed(const VeylAppSpec& spec, const TenantId& tenant) const;

private:
    const TenantFeatureRepository& m_features;
    const TenantOwnerFeatureRepository* m_ownerFeatures;
    quint64 m_generation = 0;
    std::optional<TenantId> m_tenant;
    VeylTenantSwitches m_switches;
};

} // namespace veyl
