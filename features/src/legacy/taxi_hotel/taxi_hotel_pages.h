#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::taxi_hotel {

// The page factories of the taxi and hotel cost-coverage letters, by page class. Until the pages are built
// they give the shared placeholder page; the catalogue reaches them only
// through the page factory registry.
QWidget* buildTaxiKostenuebernahmePage(const VeylPageRequest& request, QWidget* parent);
QWidget* buildHotelKostenuebernahmePage(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerPages(VeylPageFactories& factories);

} // namespace veyl::legacy::taxi_hotel
