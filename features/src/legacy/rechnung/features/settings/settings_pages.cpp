#include "settings_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::rechnung {

QWidget* buildBillingSettingsScreen(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerSettingsPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("BillingSettingsScreen"), buildBillingSettingsScreen);
}

} // namespace veyl::legacy::rechnung
