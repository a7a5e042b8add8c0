#include "securing_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::securing {

QWidget* buildZugSichern(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("ZugSichern"), buildZugSichern);
}

} // namespace veyl::legacy::securing
