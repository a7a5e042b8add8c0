#pragma once

#include "value/veyl_value.h"

// The JSON form of callable payloads and answers.

namespace veyl {

// Only JSON values travel to and from a server function: bytes, timestamps,
// geo points, references, markers and numbers that are not finite are
// refused with an ArgumentError naming "payload".
void requireCallableJson(const VeylValue& value);

// The payload as the function receives it: checked, then written as JSON
// text and read back, exactly as it would travel over the network.
VeylMap callableCopy(const VeylMap& payload);

} // namespace veyl
