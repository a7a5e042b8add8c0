#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::operating_points {

// The page factories of the operating-point finder and its approvals, by page class. Until the pages are built
// they give the shared placeholder page; the catalogue reaches them only
// through the page factory registry.
QWidget* buildBetriebsstellenFinder(const VeylPageRequest& request, QWidget* parent);
QWidget* buildAdminBetriebsstellenFreigabenPage(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerPages(VeylPageFactories& factories);

} // namespace veyl::legacy::operating_points
