#include "intermodal_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::intermodal {

QWidget* buildIntermodalProfileCalculatorPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("IntermodalProfileCalculatorPage"), buildIntermodalProfileCalculatorPage);
}

} // namespace veyl::legacy::intermodal
