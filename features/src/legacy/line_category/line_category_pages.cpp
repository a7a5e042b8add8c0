#include "line_category_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::line_category {

QWidget* buildStreckenklasseRechnerPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("StreckenklasseRechnerPage"), buildStreckenklasseRechnerPage);
}

} // namespace veyl::legacy::line_category
