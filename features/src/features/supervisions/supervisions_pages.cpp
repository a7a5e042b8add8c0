#include "supervisions_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::supervisions {

QWidget* buildSupervisionListPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("SupervisionListPage"), buildSupervisionListPage);
}

} // namespace veyl::supervisions
