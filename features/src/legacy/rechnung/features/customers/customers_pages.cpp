#include "customers_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::rechnung {

QWidget* buildCustomersScreen(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerCustomersPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("CustomersScreen"), buildCustomersScreen);
}

} // namespace veyl::legacy::rechnung
