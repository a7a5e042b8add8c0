#pragma once

#include "firebase_callables.h"

#include "calendar/calendar_feed.h"
#include "places/place_services.h"

namespace veyl {

// Maps over "kartenAdresse" (20 s), "kartenRoute" (25 s) and "kartenBild"
// (30 s). Catches nothing; answers without the expected fields give nothing.
class FirebaseMapService final : public VeylMapService {
public:
    explicit FirebaseMapService(VeylCallable callable);
    [[nodiscard]] QCoro::Task<QList<VeylMap>> geocode(QString address, QString language, QString region) override;
    [[nodiscard]] QCoro::Task<std::optional<VeylRoute>> route(VeylRouteQuery query) override;
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> staticMap(VeylStaticMapQuery query) override;

private:
    VeylCallable m_callable;
};

// Hotels near a place over "hotelVorschlaege" (30 s); the limit is kept in
// 1..100; failed calls become HotelSuggestionException.
class FirebaseHotelSuggestionService final : public VeylHotelSuggestionService {
public:
    explicit FirebaseHotelSuggestionService(VeylCallable callable);
    [[nodiscard]] QCoro::Task<HotelSuggestionResult> nearby(places::GeoPosition position, HotelSearchRadius radius,
                                                            int limit = 50) override;
    static HotelSuggestionFailure failureOf(const VeylCallableFailure& failure);

private:
    VeylCallable m_callable;
};

// The calendar subscription link over "kalenderAboErneuern" and
// "kalenderAboWiderrufen" (20 s each); failed calls become
// CalendarFeedException.
class FirebaseCalendarFeedService final : public VeylCalendarFeedService {
public:
    explicit FirebaseCalendarFeedService(VeylCallable callable);
    [[nodiscard]] QCoro::Task<CalendarFeedLink> renew(bool includeNotes) override;
    [[nodiscard]] QCoro::Task<void> revoke() override;
    static CalendarFeedFailure failureOf(const VeylCallableFailure& failure);

private:
    VeylCallable m_callable;
};

} // namespace veyl
