#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::owner {

// The page factories of the operator's console for operations and updates, by page class. Until the pages are built
// they give the shared placeholder page; the catalogue reaches them only
// through the page factory registry.
QWidget* buildUpdateVeroeffentlichenPage(const VeylPageRequest& request, QWidget* parent);
QWidget* buildApiKostenPage(const VeylPageRequest& request, QWidget* parent);
QWidget* buildFehlerberichtePage(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerOperationsPages(VeylPageFactories& factories);

} // namespace veyl::owner
