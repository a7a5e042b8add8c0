#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::shift_swap {

// The page factories of the shift swap, by page class; the catalogue reaches
// them only through the page factory registry.
QWidget* buildShiftSwapDispoPage(const VeylPageRequest& request, QWidget* parent);
QWidget* buildShiftSwapEmployeeView(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerPages(VeylPageFactories& factories);

} // namespace veyl::shift_swap
