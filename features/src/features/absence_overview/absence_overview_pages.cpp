#include "absence_overview_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::absence_overview {

QWidget* buildAbsenceOverviewPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("AbsenceOverviewPage"), buildAbsenceOverviewPage);
}

} // namespace veyl::absence_overview
