#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::roster_admin {

// The page factories of the roster administration, by page class; the
// catalogue and the administration pages reach them only through the page
// factory registry.
QWidget* buildAdminDienstplanVerwaltungPage(const VeylPageRequest& request, QWidget* parent);
QWidget* buildAdminConfirmationDashboardPage(const VeylPageRequest& request, QWidget* parent);
QWidget* buildAdminRequestsPage(const VeylPageRequest& request, QWidget* parent);
// The roster settings page; arguments "evuNames" (the companies to choose
// the standby company from) and "standbyEvuName" (the one stored so far).
QWidget* buildAdminDienstplanSettingsPage(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerPages(VeylPageFactories& factories);

} // namespace veyl::legacy::roster_admin
