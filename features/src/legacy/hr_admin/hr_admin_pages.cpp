#include "hr_admin_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::hr_admin {

QWidget* buildHrRecordsListPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildHrDeadlinesDashboard(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("HrRecordsListPage"), buildHrRecordsListPage);
    factories.add(QStringLiteral("HrDeadlinesDashboard"), buildHrDeadlinesDashboard);
}

} // namespace veyl::legacy::hr_admin
