#include "rid_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::rid {

QWidget* buildRidSearch(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("RidSearch"), buildRidSearch);
}

} // namespace veyl::legacy::rid
