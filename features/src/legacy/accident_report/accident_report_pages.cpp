#include "accident_report_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::accident_report {

QWidget* buildAccidentReportListPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("AccidentReportListPage"), buildAccidentReportListPage);
}

} // namespace veyl::legacy::accident_report
