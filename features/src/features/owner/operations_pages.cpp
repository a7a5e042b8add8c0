#include "operations_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::owner {

QWidget* buildUpdateVeroeffentlichenPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildApiKostenPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildFehlerberichtePage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerOperationsPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("UpdateVeroeffentlichenPage"), buildUpdateVeroeffentlichenPage);
    factories.add(QStringLiteral("ApiKostenPage"), buildApiKostenPage);
    factories.add(QStringLiteral("FehlerberichtePage"), buildFehlerberichtePage);
}

} // namespace veyl::owner
