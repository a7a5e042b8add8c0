#pragma once

#include "value/veyl_value.h"

#include <QMap>
#include <QString>

#include <optional>

namespace veyl::roster_admin {

// When a roster day counts as confirmed by the employee and as
// acknowledged by the office.
namespace Bestaetigung {
// The confirmation state of a day's plan as the weekly plan shows it:
// nothing to confirm, changed by dispatch and not confirmed, confirmed.
enum class Stand { keine, offen, bestaetigt };

// A day the office changed ("dispoRevision" an integer above 0) is
// confirmed when the employee's confirmed version for its day key (0 when
// none) is at least that revision; any other day when "confirmedByDriverAt"
// is present. So an older confirmation no longer counts after a change.
bool bestaetigt(const VeylMap& tag, const QString& tagSchluessel, const QMap<QString, int>& fassungen);
// "isAcknowledged" is the yes/no value yes; false for a missing day.
bool quittiert(const std::optional<VeylMap>& tag);
// Confirmed and not acknowledged.
bool offen(const VeylMap& tag, const QString& tagSchluessel, const QMap<QString, int>& fassungen);
} // namespace Bestaetigung

} // namespace veyl::roster_admin
