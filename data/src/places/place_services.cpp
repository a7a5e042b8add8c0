#include "places/place_services.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

namespace veyl {

VeylValue deepCopyOfAnswer(const VeylValue& value)
{
    if (value.isMap()) {
        VeylMap copy;
        for (const auto& [key, inner] : value.toMap())
            copy.insert(key, deepCopyOfAnswer(inner));
        return copy;
    }
    if (value.isList()) {
        VeylList copy;
        for (const VeylValue& inner : value.toList())
            copy.push_back(deepCopyOfAnswer(inner));
        return copy;
    }
    return value;
}

QCoro::Task<QList<VeylMap>> UnavailableMapService::geocode(QString, QString, QString) { co_return {}; }
QCoro::Task<std::optional<VeylRoute>> UnavailableMapService::route(VeylRouteQuery) { co_return std::nullopt; }
QCoro::Task<std::optional<QByteArray>> UnavailableMapService::staticMap(VeylStaticMapQuery) { co_return std::nullopt; }

int radiusKm(HotelSearchRadius radius)
{
    switch (radius) {
    case HotelSearchRadius::km1:
        return 1;
    case HotelSearchRadius::km2:
        return 2;
    case HotelSearchRadius::km5:
        return 5;
    case HotelSearchRadius::km10:
        return 10;
    case HotelSearchRadius::km20:
        return 20;
    case HotelSearchRadius::km30:
        break;
    }
    return 30;
}

QString hotelSuggestionFailureName(HotelSuggestionFailure failure)
{
    static const char* const names[] = {"notSignedIn", "noTenant",    "invalidRequest", "quotaReached",
                                        "unavailable", "notDeployed", "server"};
    return QString::fromLatin1(names[int(failure)]);
}

HotelSuggestionException::HotelSuggestionException(HotelSuggestionFailure failure)
    : VeylError(QStringLiteral("HotelSuggestionException(") + hotelSuggestionFailureName(failure) + u')'),
      m_failure(failure)
{
}

HotelSuggestionResult HotelSuggestionResult::fromResponse(const VeylMap& answer)
{
    HotelSuggestionResult result;
    const VeylValue& items = answer.value(u"items");
    if (items.isList()) {
        for (const VeylValue& item : items.toList()) {
            if (!item.isMap())
                continue;
            const VeylMap& map = item.toMap();
            const VeylValue& name = map.value(u"name");
            const std::optional<places::GeoPosition> position = places::GeoPosition::tryParse(map.value(u"lat"), map.value(u"lon"));
            if (!name.isText() || name.toText().trimmed().isEmpty() || !position)
                continue;
            HotelSuggestion hotel{name.toText().trimmed(), *position, std::nullopt,
                                  map.value(u"address").isText() ? map.value(u"address").toText().trimmed() : QString()};
            const VeylValue& distance = map.value(u"distanceKm");
            if (distance.isNumber() && std::isfinite(distance.toDouble()) && distance.toDouble() >= 0)
                hotel.distanceKm = distance.toDouble();
            result.items.append(hotel);
        }
    }
    std::stable_sort(result.items.begin(), result.items.end(), [](const HotelSuggestion& a, const HotelSuggestion& b) {
        const double da = a.distanceKm.value_or(INFINITY);
        const double db = b.distanceKm.value_or(INFINITY);
        if (da != db)
            return da < db;
        return a.name.toLower() < b.name.toLower();
    });
    const VeylValue& total = answer.value(u"total");
    const double count = total.isNumber() && std::isfinite(total.toDouble()) ? total.toDouble() : -1;
    result.total = count >= result.items.size() && count <= 1e9 ? int(count) : int(result.items.size());
    const VeylValue& asOf = answer.value(u"dataAsOf");
    result.dataAsOf = asOf.isText() ? asOf.toText().trimmed() : QString();
    const VeylValue& license = answer.value(u"licenseUrl");
    const QUrl url(license.isText() ? license.toText().trimmed() : QString());
    result.licenseUrl = url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty()
        ? url.toString()
        : QStringLiteral("https://www.openstreetmap.org/copyright");
    return result;
}

QCoro::Task<HotelSuggestionResult> UnavailableHotelSuggestionService::nearby(places::GeoPosition, HotelSearchRadius, int)
{
    throw HotelSuggestionException(HotelSuggestionFailure::unavailable);
    co_return HotelSuggestionResult();
}

} // namespace veyl
