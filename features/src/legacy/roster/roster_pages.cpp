#include "roster_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::roster {

QWidget* buildDienstplan(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("Dienstplan"), buildDienstplan);
}

} // namespace veyl::legacy::roster
