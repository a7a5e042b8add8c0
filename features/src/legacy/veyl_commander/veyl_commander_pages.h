#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::veyl_commander {

// The page factories of the dispatch planner, by page class; the catalogue
// reaches them only through the page factory registry.
QWidget* buildAdminTrainDispoPage(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerPages(VeylPageFactories& factories);

} // namespace veyl::legacy::veyl_commander
