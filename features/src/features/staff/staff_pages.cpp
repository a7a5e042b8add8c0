#include "staff_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::staff_overview {

QWidget* buildStaffPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("StaffPage"), buildStaffPage);
}

} // namespace veyl::staff_overview
