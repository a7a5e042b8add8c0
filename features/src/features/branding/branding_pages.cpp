#include "branding_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::branding {

QWidget* buildFirmenlogoPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildUnternehmensdatenPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("FirmenlogoPage"), buildFirmenlogoPage);
    factories.add(QStringLiteral("UnternehmensdatenPage"), buildUnternehmensdatenPage);
}

} // namespace veyl::branding
