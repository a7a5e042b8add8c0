#include "accompanied_runs_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::accompanied_runs {

QWidget* buildAccompaniedRunListPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("AccompaniedRunListPage"), buildAccompaniedRunListPage);
}

} // namespace veyl::accompanied_runs
