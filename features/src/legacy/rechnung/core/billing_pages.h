#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::rechnung {

// The page factories of the billing wrapper page, by page class. Until the pages are built
// they give the shared placeholder page; the catalogue reaches them only
// through the page factory registry.
// The wrapper of every billing screen; the screen to show is the argument "screen".
QWidget* buildBillingPage(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerBillingPages(VeylPageFactories& factories);

} // namespace veyl::legacy::rechnung
