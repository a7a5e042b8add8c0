#include "tax_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::rechnung {

QWidget* buildTaxScreen(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerTaxPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("TaxScreen"), buildTaxScreen);
}

} // namespace veyl::legacy::rechnung
