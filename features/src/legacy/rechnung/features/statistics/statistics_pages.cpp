#include "statistics_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::rechnung {

QWidget* buildStatisticsScreen(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerStatisticsPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("StatisticsScreen"), buildStatisticsScreen);
}

} // namespace veyl::legacy::rechnung
