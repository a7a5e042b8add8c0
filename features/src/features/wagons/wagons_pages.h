#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::wagons {

// The page factory of the wagon database, by page class; the catalogue reaches it only
// through the page factory registry.
QWidget* buildWagonDatabasePage(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerPages(VeylPageFactories& factories);

} // namespace veyl::wagons
