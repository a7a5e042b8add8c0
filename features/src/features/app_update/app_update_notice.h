#pragma once

class QWidget;

namespace veyl::app_update {

// The home notice of an available application update; nothing while there
// is nothing to tell (the update service is not part of this build yet).
QWidget* appUpdateHomeNotice(QWidget* parent);

} // namespace veyl::app_update
