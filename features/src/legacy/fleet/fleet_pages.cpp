#include "fleet_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::fleet {

QWidget* buildFleetDashboardPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("FleetDashboardPage"), buildFleetDashboardPage);
}

} // namespace veyl::legacy::fleet
