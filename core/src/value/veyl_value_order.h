#pragma once

#include "value/veyl_value.h"

#include <QStringList>
#include <QStringView>

#include <vector>

namespace veyl {

// The one order of stored values and the one rule of query filters, shared
// by every store (the document database and the in-memory store), so a query
// finds the same documents whichever store answers it. They follow the cloud
// document database the system was designed for:
//
// - Kinds order as null, yes/no, numbers, timestamps, texts, bytes,
//   references, geo points, lists, maps. Inside a kind values compare by
//   value: numbers numerically across int and double (NaN before every other
//   number and equal to itself, -0.0 equal to 0.0), texts by code point (the
//   order of their UTF-8 bytes), lists item by item, maps by their sorted
//   keys, geo points by latitude, then longitude.
// - A document that lacks a filtered field never matches. `!=` also skips
//   null; `<`, `<=`, `>`, `>=` match only values of the filter value's kind
//   (numbers count as one kind) and never NaN. `in` takes a list (a single
//   value counts as a list of one) and may hold null; `array-contains`
//   matches lists holding the value. Equality is the order's.
// - Documents lacking an ordered field are left out; the others sort by the
//   orders, most significant first, then by id in the direction of the last
//   order (without orders: by id).
namespace value_order {

// Negative, zero or positive as a orders before, with or after b.
int kindRank(const VeylValue& value);
int compare(const VeylValue& a, const VeylValue& b);
int compareText(QStringView a, QStringView b);
inline bool equal(const VeylValue& a, const VeylValue& b) { return compare(a, b) == 0; }
inline bool textLess(QStringView a, QStringView b) { return compareText(a, b) < 0; }
bool isNaN(const VeylValue& value);

// Follows a field path through nested maps; null when a step is missing or
// runs through a value that is not a map.
const VeylValue* lookup(const VeylMap& map, const QStringList& segments);

// The filter operators, in the numbering of the stores' own operator enums.
enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, In, ArrayContains };

// Whether a document's field passes one filter; `field` is null when the
// document lacks it.
bool matches(const VeylValue* field, Comparison op, const VeylValue& operand);

// One order of a query, most significant first.
struct SortField {
    QStringList segments;
    bool descending = false;
};

// One document to be sorted: its id and its fields.
struct SortItem {
    QStringView id;
    const VeylMap* fields = nullptr;
};

// The positions of the items in result order: items lacking an ordered
// field are left out, the others are sorted by the fields, then by id.
std::vector<qsizetype> sortedPositions(const std::vector<SortItem>& items, const std::vector<SortField>& orders);

} // namespace value_order
} // namespace veyl
