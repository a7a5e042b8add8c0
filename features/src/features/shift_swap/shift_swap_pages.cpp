#include "shift_swap_pages.h"

#include "features/shift_swap/shift_swap_dispo_page.h"
#include "features/shift_swap/shift_swap_employee_view.h"

#include "swap/shift_swap_repository.h"

#include "home/catalog/page_factories.h"

namespace veyl::shift_swap {

QWidget* buildShiftSwapDispoPage(const VeylPageRequest&, QWidget* parent)
{
    return new ShiftSwapDispoPage(parent);
}

QWidget* buildShiftSwapEmployeeView(const VeylPageRequest& request, QWidget* parent)
{
    // The catalogue opens the view without a name: the stored name then
    // comes from the colleague directory.
    return new ShiftSwapEmployeeView(request.arguments.value(QStringLiteral("text")).toString(), nullptr, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("ShiftSwapDispoPage"), buildShiftSwapDispoPage);
    factories.add(QStringLiteral("ShiftSwapEmployeeView"), buildShiftSwapEmployeeView);
}

} // namespace veyl::shift_swap
