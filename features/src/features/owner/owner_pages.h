#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::owner {

// The page factories of the operator's console for accounts and tenants, by page class. Until the pages are built
// they give the shared placeholder page; the catalogue reaches them only
// through the page factory registry.
QWidget* buildBenutzerverwaltungPage(const VeylPageRequest& request, QWidget* parent);
QWidget* buildBesitzerFreigabenPage(const VeylPageRequest& request, QWidget* parent);
QWidget* buildVorfuehrdatenPage(const VeylPageRequest& request, QWidget* parent);
QWidget* buildMandantKuendigenPage(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerPages(VeylPageFactories& factories);

} // namespace veyl::owner
