#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::shift_reports {

// The page factory of the shift-report dashboard, by page class; the
// catalogue reaches it only through the page factory registry.
QWidget* buildShiftReportDashboardPage(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerPages(VeylPageFactories& factories);

} // namespace veyl::legacy::shift_reports
