#pragma once

#include "value/veyl_value.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace veyl::docdb {

// The one order of stored values that queries, orderings and the field index
// share. Kinds order as null, yes/no, numbers, timestamps, texts, bytes,
// references, geo points, lists, maps; inside a kind values compare by
// value: numbers numerically across int and double (NaN before every other
// number), texts by code point (the order of their UTF-8 bytes), maps by
// their sorted keys.
namespace value_order {

int kindRank(const VeylValue& value);
// Negative, zero or positive as a orders before, with or after b.
int compare(const VeylValue& a, const VeylValue& b);
int compareText(QStringView a, QStringView b);
inline bool equal(const VeylValue& a, const VeylValue& b) { return compare(a, b) == 0; }

// A byte string whose memcmp order is the order above, for values that the
// field index holds (everything but lists, maps and markers); none for the
// others. Equal values give equal keys.
std::optional<QByteArray> indexKey(const VeylValue& value);
// The first key of the kind after this value's kind: keys of one kind lie
// in [rank byte, next rank byte).
QByteArray kindLowerBound(const VeylValue& value);
QByteArray kindUpperBound(const VeylValue& value);

// Follows a field path through nested maps; null when a step is missing.
const VeylValue* lookup(const VeylMap& map, const QStringList& segments);

} // namespace value_order
} // namespace veyl::docdb
