#include "tf_admin_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::tf_admin {

QWidget* buildTrainDriverManagementScreen(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("TrainDriverManagementScreen"), buildTrainDriverManagementScreen);
}

} // namespace veyl::legacy::tf_admin
