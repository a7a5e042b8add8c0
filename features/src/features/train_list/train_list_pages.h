#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::train_list {

// The page factory of the train list, by page class; the catalogue reaches it only
// through the page factory registry.
QWidget* buildTrainListPage(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerPages(VeylPageFactories& factories);

} // namespace veyl::train_list
