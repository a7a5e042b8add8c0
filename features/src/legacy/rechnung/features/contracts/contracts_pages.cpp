#include "contracts_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::rechnung {

QWidget* buildContractsScreen(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerContractsPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("ContractsScreen"), buildContractsScreen);
}

} // namespace veyl::legacy::rechnung
