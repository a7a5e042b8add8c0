#include "evu_directory_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::evu_directory {

QWidget* buildEvuDirectoryPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("EvuDirectoryPage"), buildEvuDirectoryPage);
}

} // namespace veyl::legacy::evu_directory
