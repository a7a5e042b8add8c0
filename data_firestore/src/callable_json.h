#pragma once

#include "value/veyl_value.h"

#include <nlohmann/json.hpp>

namespace veyl {

// The JSON form of callable payloads and answers. Only JSON values can
// travel: bytes, timestamps, geo points, references, markers and numbers
// that are not finite are refused with an ArgumentError naming "payload".
nlohmann::ordered_json callableJson(const VeylValue& value);
VeylMap callableMapOf(const nlohmann::ordered_json& object);
VeylValue callableValueOf(const nlohmann::ordered_json& json);

} // namespace veyl
