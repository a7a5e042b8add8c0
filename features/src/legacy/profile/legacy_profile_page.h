#pragma once

class QWidget;

namespace veyl::legacy::profile {

// The field application's own-profile page (the own-profile editor over the
// legacy facade), built through the page factory registry.
QWidget* legacyProfilePage(QWidget* parent);

} // namespace veyl::legacy::profile
