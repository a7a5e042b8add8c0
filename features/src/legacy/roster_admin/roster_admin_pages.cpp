#include "roster_admin_pages.h"

#include "legacy/roster_admin/admin_confirmation_dashboard_page.h"
#include "legacy/roster_admin/admin_dienstplan_settings_page.h"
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

QWidget* buildAdminDienstplanSettingsPage(const VeylPageRequest& request, QWidget* parent)
{
    QList<EvuContact> kontakte;
    for (const QString& name : request.arguments.value(QStringLiteral("evuNames")).toStringList())
        kontakte.append(EvuContact(QString(), name));
    const QVariant bereitschaft = request.arguments.value(QStringLiteral("standbyEvuName"));
    return new AdminDienstplanSettingsPage(
        kontakte, bereitschaft.isValid() ? std::optional<QString>(bereitschaft.toString()) : std::nullopt,
        compat::Ruduvuza(), nullptr, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("AdminDienstplanVerwaltungPage"), buildAdminDienstplanVerwaltungPage);
    factories.add(QStringLiteral("AdminConfirmationDashboardPage"), buildAdminConfirmationDashboardPage);
    factories.add(QStringLiteral("AdminRequestsPage"), buildAdminRequestsPage);
    factories.add(QStringLiteral("AdminDienstplanSettingsPage"), buildAdminDienstplanSettingsPage);
}

} // namespace veyl::legacy::roster_admin
