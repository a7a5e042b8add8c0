#include "logbook_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::logbook {

QWidget* buildFahrtenbuchPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("FahrtenbuchPage"), buildFahrtenbuchPage);
}

} // namespace veyl::legacy::logbook
