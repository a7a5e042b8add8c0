#include "geo_position.h"

#include "number/veyl_number.h"
#include "value/veyl_value.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veyl::places {

namespace {

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

std::optional<GeoPosition> GeoPosition::tryParse(const VeylValue& latitude, const VeylValue& longitude)
{
    const auto lat = VeylNumber::tryParseDynamic(latitude);
    const auto lng = VeylNumber::tryParseDynamic(longitude);
    if (!lat || !lng || !std::isfinite(*lat) || !std::isfinite(*lng))
        return std::nullopt;
    if (std::abs(*lat) > 90 || std::abs(*lng) > 180)
        return std::nullopt;
    if (*lat == 0 && *lng == 0)
        return std::nullopt;
    return GeoPosition{*lat, *lng};
}

double GeoPosition::straightLineDistanceKm(const GeoPosition& other) const
{
    const double phi1 = radians(latitude);
    const double phi2 = radians(other.latitude);
    const double dPhi = radians(other.latitude - latitude);
    const double dLambda = radians(other.longitude - longitude);
    const double sinPhi = std::sin(dPhi / 2);
    const double sinLambda = std::sin(dLambda / 2);
    double a = sinPhi * sinPhi + std::cos(phi1) * std::cos(phi2) * sinLambda * sinLambda;
    a = std::clamp(a, 0.0, 1.0);
    return std::atan2(std::sqrt(a), std::sqrt(1 - a)) * kEarthDiameterKm;
}

QString GeoPosition::toString() const
{
    return QStringLiteral("GeoPosition(") + doubleTextForm(latitude) + QStringLiteral(", ")
           + doubleTextForm(longitude) + QLatin1Char(')');
}

} // namespace veyl::places
