#include "route_knowledge_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::route_knowledge {

QWidget* buildRouteKnowledgePage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("RouteKnowledgePage"), buildRouteKnowledgePage);
}

} // namespace veyl::legacy::route_knowledge
