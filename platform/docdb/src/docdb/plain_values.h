#pragma once

#include "value/veyl_value.h"

namespace veyl::docdb {

// The fields of a stored document as the store hands them to readers:
// timestamps as local date-times, references as their path texts, geo points
// as maps with "latitude" and "longitude", nested maps and lists converted
// item by item; texts, numbers, yes/no, null and bytes unchanged. The
// database itself keeps every kind; this is the store's view of it.
VeylValue plainValue(const VeylValue& stored);
VeylMap plainData(const VeylMap& stored);

} // namespace veyl::docdb
