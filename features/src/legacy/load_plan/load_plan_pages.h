#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::load_plan {

// The page factories of the load-plan interpolation, by page class. Until the pages are built
// they give the shared placeholder page; the catalogue reaches them only
// through the page factory registry.
QWidget* buildInterpolRechner(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerPages(VeylPageFactories& factories);

} // namespace veyl::legacy::load_plan
