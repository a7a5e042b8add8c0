#pragma once

#include "value/veyl_value.h"

#include <QStringList>

#include <functional>

namespace veyl {

// The markers a written map may carry (the types themselves live with the
// stored values): VeylServerTime asks the store for the time of the write,
// VeylDelete for the removal of the field.
namespace server_time {
// "VeylServerTime.now"
QString debugText();
bool isServerTime(const VeylValue& value);
// The same map when no value is the marker; otherwise a copy with every
// marker, at any map depth, replaced by one local date-time, taken once (as
// the database does on a write).
VeylMap resolve(const VeylMap& map);
// The same with the time taken from `clock` (asked once, only when a marker
// is there).
VeylMap resolve(const VeylMap& map, const std::function<DateTime()>& clock);
} // namespace server_time

namespace field_delete {
// "VeylDelete.field"
QString debugText();

struct Split {
    VeylMap values;          // the top-level entries that are not the marker
    QStringList deletedKeys; // the top-level keys that are, in map order
};
Split split(const VeylMap& map);
} // namespace field_delete

// Whether a document exists. Unknown: the store cannot tell (no connection,
// or an answer from the offline cache only).
enum class VeylPresence { present, absent, unknown };

// "VeylPresence.present", …
QString presenceDebugText(VeylPresence presence);

} // namespace veyl
