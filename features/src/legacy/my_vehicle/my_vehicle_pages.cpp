#include "my_vehicle_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::my_vehicle {

QWidget* buildMyVehiclePage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("MyVehiclePage"), buildMyVehiclePage);
}

} // namespace veyl::legacy::my_vehicle
