#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::team_lead {

// The page factories of the certificates and trainings, by page class. Until the pages are built
// they give the shared placeholder page; the catalogue reaches them only
// through the page factory registry.
QWidget* buildRfuForm(const VeylPageRequest& request, QWidget* parent);
QWidget* buildRfuTemplateManagementPage(const VeylPageRequest& request, QWidget* parent);
QWidget* buildCertificateHistoryScreen(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerCertificatePages(VeylPageFactories& factories);

} // namespace veyl::legacy::team_lead
