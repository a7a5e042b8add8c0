#include "axle_load_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::axle_load {

QWidget* buildRadsatzBerechnungsForm(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("RadsatzBerechnungsForm"), buildRadsatzBerechnungsForm);
}

} // namespace veyl::legacy::axle_load
