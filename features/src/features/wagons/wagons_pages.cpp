#include "wagons_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::wagons {

QWidget* buildWagonDatabasePage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("WagonDatabasePage"), buildWagonDatabasePage);
}

} // namespace veyl::wagons
