#include "partner_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::partner {

QWidget* buildPartnerFreigabenPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("PartnerFreigabenPage"), buildPartnerFreigabenPage);
}

} // namespace veyl::partner
