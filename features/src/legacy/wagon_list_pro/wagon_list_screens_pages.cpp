#include "wagon_list_screens_pages.h"

#include "gespeicherte_listen_page.h"
#include "light_teile.h"
#include "wagon_list_light_screen.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::wagon_list_pro {

void registerScreenPages(VeylPageFactories& factories)
{
    lightTeileAnmelden();
    factories.add(QStringLiteral("WagonListLightScreen"), buildWagonListLightScreen);
    registerSavedWagonListsPage(factories);
}

} // namespace veyl::legacy::wagon_list_pro
