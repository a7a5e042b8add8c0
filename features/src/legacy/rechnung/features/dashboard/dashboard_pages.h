#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::rechnung {

// The page factories of the billing dashboard, by page class. Until the pages are built
// they give the shared placeholder page; the catalogue reaches them only
// through the page factory registry.
QWidget* buildDashboardScreen(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerDashboardPages(VeylPageFactories& factories);

} // namespace veyl::legacy::rechnung
