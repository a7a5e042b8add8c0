#pragma once

#include "value/veyl_value_order.h"

#include <QByteArray>

#include <optional>

namespace veyl::docdb {

// The order of stored values and the filter rule are the ones every store
// shares (value/veyl_value_order.h); the field index adds its byte keys.
namespace value_order {

using veyl::value_order::compare;
using veyl::value_order::compareText;
using veyl::value_order::equal;
using veyl::value_order::isNaN;
using veyl::value_order::kindRank;
using veyl::value_order::lookup;

// A byte string whose memcmp order is the shared value order, for values
// that the field index holds (everything but lists, maps and markers); none
// for the others. Equal values give equal keys.
std::optional<QByteArray> indexKey(const VeylValue& value);
// The first key of the value's kind, and the first key of the kind after
// it: keys of one kind lie in [lower, upper).
QByteArray kindLowerBound(const VeylValue& value);
QByteArray kindUpperBound(const VeylValue& value);

} // namespace value_order
} // namespace veyl::docdb
