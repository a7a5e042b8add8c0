#include "incident_report_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::incident_report {

QWidget* buildIncidentReportListPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("IncidentReportListPage"), buildIncidentReportListPage);
}

} // namespace veyl::legacy::incident_report
