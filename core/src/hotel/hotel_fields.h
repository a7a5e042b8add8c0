#pragma once

#include "places/geo_position.h"
#include "places/operating_point.h"

#include <QString>

#include <optional>

namespace veyl {
class VeylMap;
}

namespace veyl::hotel {

// Readers of the fields of a stored hotel record.
namespace HotelFields {

// From "source": map data ("osm") or entered by a user.
places::HotelSource sourceOf(const VeylMap& record);
// From "lat" and "lon".
std::optional<places::GeoPosition> positionOf(const VeylMap& record);
// The record's "email" when it has that key, even when it holds no valid
// address; only records without the key fall back to an "E-Mail:" line of
// their notes, where older records kept the address.
std::optional<QString> emailOf(const VeylMap& record);
// The address of the first notes line that, trimmed, begins with "E-Mail:";
// none when that line holds no valid address or there is no such line.
std::optional<QString> legacyEmailOf(const QString& notes);

} // namespace HotelFields

} // namespace veyl::hotel
