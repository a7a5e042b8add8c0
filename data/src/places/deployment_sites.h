#pragma once

#include "repository/unreadable_document.h"
#include "repository/veyl_repository.h"

#include "places/deployment_site.h"

namespace veyl {

// The stored form of a deployment-site description: "title" (required),
// "userId", "createdAt" and "updatedAt" when known, and "elements", one map
// per building block in the description's order ("id", "order",
// "customTitle", "type" and the keys of its kind). Every element map yields
// an element: an unknown type reads as text, a missing id as "element_"
// and its position, a missing order as 0; the stored sequence is kept.
class DeploymentSiteCodec final : public VeylCodec<places::DeploymentSite> {
public:
    places::DeploymentSite read(const VeylDocument& document) const override;
    VeylMap write(const places::DeploymentSite& site) const override;
    // None for a description not stored yet.
    std::optional<QString> idOf(const places::DeploymentSite& site) const override;
};

const DeploymentSiteCodec& deploymentSiteCodec();

// The tenant's deployment-site descriptions ("location_descriptions"):
// anyone of the tenant creates one, only its author or admin, dispatcher
// or owner change or delete it, and the stored author never changes.
class DeploymentSiteRepository final : public AuthorGuarded<places::DeploymentSite> {
public:
    DeploymentSiteRepository(VeylStore* store, const VeylSessionSource* sessionSource,
                             UnreadableDocument onUnreadable = {});

    // Saves the description with createdAt (now when it has none) and
    // updatedAt = now, through the author guard; gives it with its id.
    [[nodiscard]] QCoro::Task<places::DeploymentSite> saveStamped(places::DeploymentSite site, DateTime now);

    void onUnreadable(const VeylDocument& document, const VeylFieldError& error) override;

private:
    UnreadableDocument m_onUnreadable;
};

} // namespace veyl
