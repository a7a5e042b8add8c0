#include "catalog_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::rechnung {

QWidget* buildCatalogScreen(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerCatalogPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("CatalogScreen"), buildCatalogScreen);
}

} // namespace veyl::legacy::rechnung
