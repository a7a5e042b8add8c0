#pragma once

#include "identity/identity.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace veyl {

class VeylValue;

// The two applications of the one code base. The code is what is stored and
// sent for an application (error reports, sign-in states, release records).
// Declaration order is the order of every list of applications.
enum class VeylAppId { nutzer, dispo };

namespace VeylAppIds {
// Both applications in declaration order.
const QList<VeylAppId>& all();
QString code(VeylAppId app);
// The application whose code equals the trimmed text exactly; none otherwise.
std::optional<VeylAppId> tryParse(const QString& text);
// A text value as above; any other kind of value counts as the empty text.
std::optional<VeylAppId> tryParse(const VeylValue& value);
// The applications a set of roles may enter, in declaration order: the field
// application always, the dispatch application only for the office roles.
QList<VeylAppId> admitting(const QSet<VeylRole>& roles);
} // namespace VeylAppIds

} // namespace veyl
