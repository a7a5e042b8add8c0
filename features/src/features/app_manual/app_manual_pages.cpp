#include "app_manual_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::app_manual {

QWidget* buildAppManualPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("AppManualPage"), buildAppManualPage);
}

} // namespace veyl::app_manual
