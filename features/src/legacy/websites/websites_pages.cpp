#include "websites_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::websites {

QWidget* buildWebsiteListPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("WebsiteListPage"), buildWebsiteListPage);
}

} // namespace veyl::legacy::websites
