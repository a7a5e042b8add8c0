#include "shift_reports_pages.h"

#include "shift_report_dashboard_page.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::shift_reports {

QWidget* buildShiftReportDashboardPage(const VeylPageRequest&, QWidget* parent)
{
    return new ShiftReportDashboardPage({}, {}, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("ShiftReportDashboardPage"), buildShiftReportDashboardPage);
}

} // namespace veyl::legacy::shift_reports
