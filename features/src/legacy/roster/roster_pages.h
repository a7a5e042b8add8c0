#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::roster {

// The page factories of the employee's roster, by page class; the catalogue
// reaches them only through the page factory registry. "Dienstplan" opens
// the roster page on today, or on the date the route hands in as "datum".
QWidget* buildDienstplan(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerPages(VeylPageFactories& factories);

} // namespace veyl::legacy::roster
