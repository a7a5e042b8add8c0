#include "operating_points_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::operating_points {

QWidget* buildBetriebsstellenFinder(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildAdminBetriebsstellenFreigabenPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("BetriebsstellenFinder"), buildBetriebsstellenFinder);
    factories.add(QStringLiteral("AdminBetriebsstellenFreigabenPage"), buildAdminBetriebsstellenFreigabenPage);
}

} // namespace veyl::legacy::operating_points
