#include "shift_reports_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::shift_reports {

QWidget* buildShiftReportDashboardPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("ShiftReportDashboardPage"), buildShiftReportDashboardPage);
}

} // namespace veyl::legacy::shift_reports
