#include "roster_admin_pages.h"

#include "legacy/roster_admin/admin_confirmation_dashboard_page.h"
#include "legacy/roster_admin/admin_dienstplan_verwaltung_page.h"
#include "legacy/roster_admin/admin_requests_page.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::roster_admin {

QWidget* buildAdminDienstplanVerwaltungPage(const VeylPageRequest&, QWidget* parent)
{
    return new AdminDienstplanVerwaltungPage(DienstplanVerwaltungDaten(), parent);
}

QWidget* buildAdminConfirmationDashboardPage(const VeylPageRequest&, QWidget* parent)
{
    return new AdminConfirmationDashboardPage(DienstplanVerwaltungDaten(), std::nullopt, parent);
}

QWidget* buildAdminRequestsPage(const VeylPageRequest& request, QWidget* parent)
{
    return new AdminRequestsPage(request.arguments.value(QStringLiteral("tenantId")).toString(),
                                 DienstplanVerwaltungDaten(), parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("AdminDienstplanVerwaltungPage"), buildAdminDienstplanVerwaltungPage);
    factories.add(QStringLiteral("AdminConfirmationDashboardPage"), buildAdminConfirmationDashboardPage);
    factories.add(QStringLiteral("AdminRequestsPage"), buildAdminRequestsPage);
}

} // namespace veyl::legacy::roster_admin
