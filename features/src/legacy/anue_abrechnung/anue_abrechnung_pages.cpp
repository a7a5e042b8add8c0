#include "anue_abrechnung_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::anue_abrechnung {

QWidget* buildBillingDashboardPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildUmsatzErtragPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildAccountingCockpitPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("BillingDashboardPage"), buildBillingDashboardPage);
    factories.add(QStringLiteral("UmsatzErtragPage"), buildUmsatzErtragPage);
    factories.add(QStringLiteral("AccountingCockpitPage"), buildAccountingCockpitPage);
}

} // namespace veyl::legacy::anue_abrechnung
