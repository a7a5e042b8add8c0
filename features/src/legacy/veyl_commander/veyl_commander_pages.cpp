#include "veyl_commander_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::veyl_commander {

QWidget* buildAdminTrainDispoPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("AdminTrainDispoPage"), buildAdminTrainDispoPage);
}

} // namespace veyl::legacy::veyl_commander
