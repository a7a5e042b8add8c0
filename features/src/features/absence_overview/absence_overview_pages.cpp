#include "absence_overview_pages.h"

#include "features/absence_overview/absence_overview_page.h"

#include "home/catalog/page_factories.h"

namespace veyl::absence_overview {

QWidget* buildAbsenceOverviewPage(const VeylPageRequest& request, QWidget* parent)
{
    // The catalogue opens the page inside its own frame ("showAppBar" false);
    // the time-off requests page pushes it with a title bar ("ownTitleBar").
    const bool eigeneLeiste = request.arguments.value(QStringLiteral("ownTitleBar")).toBool() ||
                              request.arguments.value(QStringLiteral("showAppBar")).toBool();
    return new AbsenceOverviewPage(eigeneLeiste, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("AbsenceOverviewPage"), buildAbsenceOverviewPage);
}

} // namespace veyl::absence_overview
