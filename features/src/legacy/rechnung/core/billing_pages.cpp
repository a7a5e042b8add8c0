#include "billing_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::rechnung {

QWidget* buildBillingPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerBillingPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("BillingPage"), buildBillingPage);
}

} // namespace veyl::legacy::rechnung
