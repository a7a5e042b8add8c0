#pragma once

class QWidget;

namespace veyl {

class VeylPageFactories;
struct VeylPageRequest;

// The pages of the home subsystem that the catalogue opens like features:
// the dashboard (the start page).
QWidget* buildDashboardPage(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerHomePages(VeylPageFactories& factories);

} // namespace veyl
