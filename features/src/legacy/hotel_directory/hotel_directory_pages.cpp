#include "hotel_directory_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::hotel_directory {

QWidget* buildHotelDirectoryPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("HotelDirectoryPage"), buildHotelDirectoryPage);
}

} // namespace veyl::legacy::hotel_directory
