#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

// The page factories of the train preparation, by page class; the
// catalogue reaches them only through the page factory registry.
QWidget* buildMeldezettelZugvorbereitungPage(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerTrainPreparationPages(VeylPageFactories& factories);

} // namespace veyl::legacy::wagon_list_pro
