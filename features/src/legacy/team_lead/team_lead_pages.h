#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::team_lead {

// The page factories of the team leads' proof forms and histories, by page class. Until the pages are built
// they give the shared placeholder page; the catalogue reaches them only
// through the page factory registry.
QWidget* buildSupervisionHistoryScreen(const VeylPageRequest& request, QWidget* parent);
QWidget* buildAccompaniedRunHistoryScreen(const VeylPageRequest& request, QWidget* parent);
QWidget* buildFreigabeHistoryScreen(const VeylPageRequest& request, QWidget* parent);
QWidget* buildDamageProtocolOverviewPage(const VeylPageRequest& request, QWidget* parent);
QWidget* buildAdminAllWagonListsPage(const VeylPageRequest& request, QWidget* parent);
QWidget* buildNachschulungsPlanForm(const VeylPageRequest& request, QWidget* parent);
// The host of a proof form; the form to host is the argument "form".
QWidget* buildGenericFormHostScreen(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerPages(VeylPageFactories& factories);

} // namespace veyl::legacy::team_lead
