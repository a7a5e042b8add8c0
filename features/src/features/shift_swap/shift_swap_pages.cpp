#include "shift_swap_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::shift_swap {

QWidget* buildShiftSwapDispoPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildShiftSwapEmployeeView(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("ShiftSwapDispoPage"), buildShiftSwapDispoPage);
    factories.add(QStringLiteral("ShiftSwapEmployeeView"), buildShiftSwapEmployeeView);
}

} // namespace veyl::shift_swap
