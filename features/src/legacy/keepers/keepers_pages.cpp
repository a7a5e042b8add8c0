#include "keepers_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::keepers {

QWidget* buildSearchPageSignaturen(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("SearchPageSignaturen"), buildSearchPageSignaturen);
}

} // namespace veyl::legacy::keepers
