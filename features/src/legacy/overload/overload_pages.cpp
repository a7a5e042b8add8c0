#include "overload_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::overload {

QWidget* buildUeberladungRechnerPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("UeberladungRechnerPage"), buildUeberladungRechnerPage);
}

} // namespace veyl::legacy::overload
