#include "loading_gauge_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::loading_gauge {

QWidget* buildLademassBerechnungsForm(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("LademassBerechnungsForm"), buildLademassBerechnungsForm);
}

} // namespace veyl::legacy::loading_gauge
