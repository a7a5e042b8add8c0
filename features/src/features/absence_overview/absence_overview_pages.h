#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::absence_overview {

// The page factory of the absence overview; the catalogue reaches it only
// through the page factory registry.
QWidget* buildAbsenceOverviewPage(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerPages(VeylPageFactories& factories);

} // namespace veyl::absence_overview
