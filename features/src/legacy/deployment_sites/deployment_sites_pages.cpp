#include "deployment_sites_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::deployment_sites {

QWidget* buildLocationDescriptionListPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("LocationDescriptionListPage"), buildLocationDescriptionListPage);
}

} // namespace veyl::legacy::deployment_sites
