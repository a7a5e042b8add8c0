#pragma once

#include <QString>

#include <optional>

namespace veyl {
class VeylValue;
}

namespace veyl::places {

// A position in decimal degrees.
struct GeoPosition {
    double latitude = 0;
    double longitude = 0;

    // Earth diameter used for straight-line distances, in kilometres.
    static constexpr double kEarthDiameterKm = 12742.0176;

    // Each value a number or a text (trimmed, "," read as "."). Absent when a
    // value is missing, unreadable or not finite, when a coordinate is out of
    // range, or when both are 0 (a position that was never set).
    static std::optional<GeoPosition> tryParse(const VeylValue& latitude, const VeylValue& longitude);

    // Great-circle distance by the haversine formula, in kilometres.
    double straightLineDistanceKm(const GeoPosition& other) const;

    QString toString() const;
    bool operator==(const GeoPosition&) const = default;
};

} // namespace veyl::places
