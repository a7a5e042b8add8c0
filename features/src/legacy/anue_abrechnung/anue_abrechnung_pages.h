#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::anue_abrechnung {

// The page factories of the temporary-staffing billing, by page class. Until the pages are built
// they give the shared placeholder page; the catalogue reaches them only
// through the page factory registry.
QWidget* buildBillingDashboardPage(const VeylPageRequest& request, QWidget* parent);
QWidget* buildUmsatzErtragPage(const VeylPageRequest& request, QWidget* parent);
QWidget* buildAccountingCockpitPage(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerPages(VeylPageFactories& factories);

} // namespace veyl::legacy::anue_abrechnung
