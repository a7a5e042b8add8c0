#include "train_list_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::train_list {

QWidget* buildTrainListPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("TrainListPage"), buildTrainListPage);
}

} // namespace veyl::train_list
