#include "dashboard_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::rechnung {

QWidget* buildDashboardScreen(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerDashboardPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("DashboardScreen"), buildDashboardScreen);
}

} // namespace veyl::legacy::rechnung
