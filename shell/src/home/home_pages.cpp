#include "home_pages.h"

#include "app/page_factories.h"

namespace veyl {

QWidget* buildDashboardPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerHomePages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("DashboardPage"), buildDashboardPage);
}

} // namespace veyl
