#include "wagon_list_screens_pages.h"

#include "gespeicherte_listen_page.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::wagon_list_pro {

QWidget* buildWagonListLightScreen(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerScreenPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("WagonListLightScreen"), buildWagonListLightScreen);
    registerSavedWagonListsPage(factories);
}

} // namespace veyl::legacy::wagon_list_pro
