#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

// The page factories of the light wagon-list editor, by page class. Until the pages are built
// they give the shared placeholder page; the catalogue reaches them only
// through the page factory registry.
QWidget* buildWagonListLightScreen(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above and the saved-lists page ("SavedWagonListsPage").
void registerScreenPages(VeylPageFactories& factories);

} // namespace veyl::legacy::wagon_list_pro
