#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

// Registers the light wagon-list editor ("WagonListLightScreen") and the
// saved-lists page ("SavedWagonListsPage"); the catalogue reaches them only
// through the page factory registry.
void registerScreenPages(VeylPageFactories& factories);

} // namespace veyl::legacy::wagon_list_pro
