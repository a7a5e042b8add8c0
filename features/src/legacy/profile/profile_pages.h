#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::profile {

// The page factories of the own-profile editor, by page class; the catalogue
// reaches them only through the page factory registry.
QWidget* buildEditMyProfilePage(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerPages(VeylPageFactories& factories);

} // namespace veyl::legacy::profile
