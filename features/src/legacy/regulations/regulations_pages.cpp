#include "regulations_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::regulations {

QWidget* buildRegulationsListPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("RegulationsListPage"), buildRegulationsListPage);
}

} // namespace veyl::legacy::regulations
