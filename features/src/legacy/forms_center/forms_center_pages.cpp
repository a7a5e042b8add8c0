#include "forms_center_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::forms_center {

QWidget* buildFormsCenterPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("FormsCenterPage"), buildFormsCenterPage);
}

} // namespace veyl::legacy::forms_center
