#include "taxi_hotel_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::taxi_hotel {

QWidget* buildTaxiKostenuebernahmePage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

QWidget* buildHotelKostenuebernahmePage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("TaxiKostenuebernahmePage"), buildTaxiKostenuebernahmePage);
    factories.add(QStringLiteral("HotelKostenuebernahmePage"), buildHotelKostenuebernahmePage);
}

} // namespace veyl::legacy::taxi_hotel
