#pragma once

#include <QString>
#include <QVariantMap>

class QWidget;

namespace veyl::app_manual {

// The handbook of the field application: file and chapters, as the manual
// page takes them ("handbook", "chapters").
QVariantMap fieldHandbook();
// The handbook of the dispatch and administration application.
QVariantMap dispoHandbook();

// The field application's help page: the manual with the field handbook,
// opened at the topic (a destination id).
QWidget* appManualHelp(QWidget* parent, const QString& topic);

} // namespace veyl::app_manual
