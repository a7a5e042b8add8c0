#include "firebase_place_services.h"

#include <chrono>

namespace veyl {

namespace place_calls {

bool isNotDeployed(const VeylCallableFailure& failure)
{
    return failure.code() == u"not-found" || failure.message().trimmed() == u"HTTP 404";
}

QCoro::Task<QList<VeylMap>> geocodeWith(VeylCallable callable, VeylMap payload)
{
    const VeylMap answer = co_await callable(QStringLiteral("kartenAdresse"), std::move(payload), std::chrono::seconds(20));
    QList<VeylMap> results;
    const VeylValue& list = answer.value(u"results");
    if (!list.isList())
        co_return results;
    for (const VeylValue& element : list.toList()) {
        const VeylValue copy = deepCopyOfAnswer(element);
        if (copy.isMap())
            results.append(copy.toMap());
    }
    co_return results;
}

QCoro::Task<std::optional<VeylRoute>> routeWith(VeylCallable callable, VeylMap payload)
{
    const VeylMap answer = co_await callable(QStringLiteral("kartenRoute"), std::move(payload), std::chrono::seconds(25));
    if (!answer.value(u"found").isTrue() || !answer.value(u"distanceInKm").isNumber()
        || !answer.value(u"durationSeconds").isNumber() || !answer.value(u"durationText").isText())
        co_return std::nullopt;
    co_return VeylRoute{answer.value(u"distanceInKm").toDouble(), answer.value(u"durationText").toText()};
}

QCoro::Task<std::optional<QByteArray>> imageWith(VeylCallable callable, VeylMap payload)
{
    const VeylMap answer = co_await callable(QStringLiteral("kartenBild"), std::move(payload), std::chrono::seconds(30));
    const VeylValue& image = answer.value(u"imageBase64");
    if (!image.isText() || image.toText().isEmpty())
        co_return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(image.toText().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw StateError(QStringLiteral("Kartenbild nicht lesbar."));
    co_return decoded.decoded;
}

QCoro::Task<HotelSuggestionResult> nearbyWith(VeylCallable callable, VeylMap payload)
{
    std::optional<HotelSuggestionFailure> failure;
    VeylMap answer;
    try {
        answer = co_await callable(QStringLiteral("hotelVorschlaege"), std::move(payload), std::chrono::seconds(30));
    } catch (const VeylCallableFailure& e) {
        failure = FirebaseHotelSuggestionService::failureOf(e);
    }
    if (failure)
        throw HotelSuggestionException(*failure);
    const VeylValue copy = deepCopyOfAnswer(answer);
    co_return HotelSuggestionResult::fromResponse(copy.isMap() ? copy.toMap() : VeylMap());
}

QCoro::Task<VeylMap> callFeed(VeylCallable callable, QString name, VeylMap payload)
{
    std::optional<CalendarFeedFailure> failure;
    try {
        co_return co_await callable(std::move(name), std::move(payload), std::chrono::seconds(20));
    } catch (const VeylCallableFailure& e) {
        failure = FirebaseCalendarFeedService::failureOf(e);
    }
    throw CalendarFeedException(*failure);
}

QCoro::Task<CalendarFeedLink> renewWith(VeylCallable callable, VeylMap payload)
{
    const VeylMap answer = co_await callFeed(std::move(callable), QStringLiteral("kalenderAboErneuern"), std::move(payload));
    const std::optional<CalendarFeedLink> link = CalendarFeedLink::fromResponse(answer);
    if (!link)
        throw CalendarFeedException(CalendarFeedFailure::unavailable);
    co_return *link;
}

QCoro::Task<void> revokeWith(VeylCallable callable)
{
    co_await callFeed(std::move(callable), QStringLiteral("kalenderAboWiderrufen"), {});
}

} // namespace place_calls

FirebaseMapService::FirebaseMapService(VeylCallable callable) : m_callable(std::move(callable)) {}

QCoro::Task<QList<VeylMap>> FirebaseMapService::geocode(QString address, QString language, QString region)
{
    VeylMap payload;
    payload.insert(QStringLiteral("address"), address);
    payload.insert(QStringLiteral("region"), region);
    payload.insert(QStringLiteral("language"), language);
    return place_calls::geocodeWith(m_callable, std::move(payload));
}

QCoro::Task<std::optional<VeylRoute>> FirebaseMapService::route(VeylRouteQuery query)
{
    VeylMap payload;
    payload.insert(QStringLiteral("origin"), query.origin);
    payload.insert(QStringLiteral("destination"), query.destination);
    const auto add = [&payload](const char* key, const std::optional<double>& value) {
        if (value)
            payload.insert(QString::fromLatin1(key), *value);
    };
    add("originLat", query.originLat);
    add("originLng", query.originLng);
    add("destinationLat", query.destinationLat);
    add("destinationLng", query.destinationLng);
    return place_calls::routeWith(m_callable, std::move(payload));
}

QCoro::Task<std::optional<QByteArray>> FirebaseMapService::staticMap(VeylStaticMapQuery query)
{
    VeylMap payload;
    payload.insert(QStringLiteral("center"), query.center);
    payload.insert(QStringLiteral("zoom"), query.zoom);
    payload.insert(QStringLiteral("width"), query.width);
    payload.insert(QStringLiteral("height"), query.height);
    payload.insert(QStringLiteral("maptype"), query.maptype);
    payload.insert(QStringLiteral("marker"), query.marker);
    return place_calls::imageWith(m_callable, std::move(payload));
}

FirebaseHotelSuggestionService::FirebaseHotelSuggestionService(VeylCallable callable) : m_callable(std::move(callable))
{
}

QCoro::Task<HotelSuggestionResult> FirebaseHotelSuggestionService::nearby(places::GeoPosition position,
                                                                          HotelSearchRadius radius, int limit)
{
    VeylMap payload;
    payload.insert(QStringLiteral("lat"), position.latitude);
    payload.insert(QStringLiteral("lon"), position.longitude);
    payload.insert(QStringLiteral("radiusKm"), radiusKm(radius));
    payload.insert(QStringLiteral("limit"), std::clamp(limit, 1, 100));
    return place_calls::nearbyWith(m_callable, std::move(payload));
}

HotelSuggestionFailure FirebaseHotelSuggestionService::failureOf(const VeylCallableFailure& failure)
{
    const QString& code = failure.code();
    if (place_calls::isNotDeployed(failure))
        return HotelSuggestionFailure::notDeployed;
    if (code == u"unauthenticated")
        return HotelSuggestionFailure::notSignedIn;
    if (code == u"permission-denied")
        return HotelSuggestionFailure::noTenant;
    if (code == u"invalid-argument")
        return HotelSuggestionFailure::invalidRequest;
    if (code == u"resource-exhausted")
        return HotelSuggestionFailure::quotaReached;
    if (code == u"unavailable" || code == u"deadline-exceeded" || code == u"failed-precondition")
        return HotelSuggestionFailure::unavailable;
    return HotelSuggestionFailure::server;
}

FirebaseCalendarFeedService::FirebaseCalendarFeedService(VeylCallable callable) : m_callable(std::move(callable)) {}

QCoro::Task<CalendarFeedLink> FirebaseCalendarFeedService::renew(bool includeNotes)
{
    VeylMap payload;
    payload.insert(QStringLiteral("includeNotes"), includeNotes);
    return place_calls::renewWith(m_callable, std::move(payload));
}

QCoro::Task<void> FirebaseCalendarFeedService::revoke() { return place_calls::revokeWith(m_callable); }

CalendarFeedFailure FirebaseCalendarFeedService::failureOf(const VeylCallableFailure& failure)
{
    if (place_calls::isNotDeployed(failure))
        return CalendarFeedFailure::notDeployed;
    if (failure.code() == u"unauthenticated" || failure.code() == u"permission-denied")
        return CalendarFeedFailure::notAllowed;
    return CalendarFeedFailure::unavailable;
}

} // namespace veyl
