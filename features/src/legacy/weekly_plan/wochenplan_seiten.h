#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::weekly_plan {

// The weekly plan by page class; the hub, the dashboard and the month
// editor reach it only through the page factory registry. Argument
// "initialDate": the date to open at (today when missing).
QWidget* buildAdminShiftOverviewPage(const VeylPageRequest& request, QWidget* parent);

// Registers the factory above under "AdminShiftOverviewPage".
void registerPages(VeylPageFactories& factories);

} // namespace veyl::legacy::weekly_plan
