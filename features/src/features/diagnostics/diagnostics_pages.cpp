#include "diagnostics_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::diagnostics {

QWidget* buildDataCheckPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("DataCheckPage"), buildDataCheckPage);
}

} // namespace veyl::diagnostics
