#include "home_pages.h"

#include "home/catalog/page_factories.h"
#include "home/dashboard/dashboard_page.h"

namespace veyl {

QWidget* buildDashboardPage(const VeylPageRequest&, QWidget* parent)
{
    // The start page takes everything it shows from the home page above it.
    return new DashboardPage(parent);
}

void registerHomePages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("DashboardPage"), buildDashboardPage);
}

} // namespace veyl
