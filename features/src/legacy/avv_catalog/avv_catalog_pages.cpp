#include "avv_catalog_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::avv_catalog {

QWidget* buildAvvSchadkatalogNeuPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("AvvSchadkatalogNeuPage"), buildAvvSchadkatalogNeuPage);
}

} // namespace veyl::legacy::avv_catalog
