// Maps, hotel suggestions and calendar feeds over the callable client.

#include "firebase_place_services.h"

#include "case_name.h"
#include "run_task.h"

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::runTask;

namespace {

struct PlaceCall {
    QString name;
    VeylMap payload;
    std::optional<Duration> limit;
};

VeylCallable placeAnswer(PlaceCall& call, VeylMap answer)
{
    return [&call, answer](QString name, VeylMap payload, std::optional<Duration> limit) -> QCoro::Task<VeylMap> {
        call = {name, payload, limit};
        co_return answer;
    };
}

VeylCallable placeRefusal(const char* code, const char* message)
{
    return [code = QString::fromLatin1(code), message = QString::fromLatin1(message)](
               QString, VeylMap, std::optional<Duration>) -> QCoro::Task<VeylMap> {
        throw VeylCallableFailure(code, message);
    };
}

TEST(MapServiceAdapterTest, routes_count_only_when_complete)
{
    PlaceCall call;
    const VeylMap complete{{"found", true}, {"distanceInKm", 12.5}, {"durationSeconds", 900}, {"durationText", "15 Min."}};
    VeylRouteQuery query{"Halle", 51.5, 11.9, "Leipzig", std::nullopt, std::nullopt};
    EXPECT_EQ(runTask(FirebaseMapService(placeAnswer(call, complete)).route(query)), (VeylRoute{12.5, "15 Min."}));
    EXPECT_EQ(call.name, QStringLiteral("kartenRoute"));
    EXPECT_EQ(call.limit, std::optional<Duration>(std::chrono::seconds(25)));
    EXPECT_EQ(call.payload.keys(), (QStringList{"origin", "destination", "originLat", "originLng"}));
    VeylMap notFound = complete;
    notFound.insert(QStringLiteral("found"), false);
    EXPECT_FALSE(runTask(FirebaseMapService(placeAnswer(call, notFound)).route(query)));
    VeylMap withoutSeconds{{"found", true}, {"distanceInKm", 12.5}, {"durationText", "15 Min."}};
    EXPECT_FALSE(runTask(FirebaseMapService(placeAnswer(call, withoutSeconds)).route(query)));
}

TEST(MapServiceAdapterTest, geocoding_keeps_maps_and_images_need_data)
{
    PlaceCall call;
    const auto results = runTask(FirebaseMapService(placeAnswer(call, {{"results", VeylList{"text", VeylMap{{"a", 1}}}}}))
                                     .geocode(QStringLiteral("Halle"), QStringLiteral("de"), QStringLiteral("de")));
    EXPECT_EQ(results, (QList<VeylMap>{VeylMap{{"a", 1}}}));
    EXPECT_EQ(call.payload, (VeylMap{{"address", "Halle"}, {"region", "de"}, {"language", "de"}}));
    EXPECT_FALSE(runTask(FirebaseMapService(placeAnswer(call, {{"imageBase64", ""}})).staticMap({})));
    EXPECT_EQ(runTask(FirebaseMapService(placeAnswer(call, {{"imageBase64", "YWJj"}})).staticMap({})), QByteArray("abc"));
    EXPECT_EQ(call.name, QStringLiteral("kartenBild"));
    EXPECT_TRUE(runTask(UnavailableMapService().geocode({}, {}, {})).isEmpty());
}

TEST(HotelSuggestionAdapterTest, clamps_the_limit_and_reads_any_answer)
{
    PlaceCall call;
    FirebaseHotelSuggestionService service(placeAnswer(call, {}));
    runTask(service.nearby({51.5, 11.9}, HotelSearchRadius::km5, 0));
    EXPECT_EQ(call.payload.value(u"limit").toInt(), 1);
    EXPECT_EQ(call.payload.value(u"radiusKm").toInt(), 5);
    EXPECT_EQ(call.limit, std::optional<Duration>(std::chrono::seconds(30)));
    runTask(service.nearby({51.5, 11.9}, HotelSearchRadius::km1, 500));
    EXPECT_EQ(call.payload.value(u"limit").toInt(), 100);
    const HotelSuggestionResult empty = runTask(service.nearby({51.5, 11.9}, HotelSearchRadius::km1));
    EXPECT_EQ(call.payload.value(u"limit").toInt(), 50);
    EXPECT_TRUE(empty.items.isEmpty());
    EXPECT_EQ(empty.licenseUrl, QStringLiteral("https://www.openstreetmap.org/copyright"));
}

TEST(HotelSuggestionAdapterTest, maps_failures_and_reads_items_nearest_first)
{
    const auto failureOf = [](const char* code, const char* message) {
        try {
            runTask(FirebaseHotelSuggestionService(placeRefusal(code, message)).nearby({}, HotelSearchRadius::km1));
        } catch (const HotelSuggestionException& e) {
            return e.failure();
        }
        return HotelSuggestionFailure::server;
    };
    EXPECT_EQ(failureOf("internal", "HTTP 404 "), HotelSuggestionFailure::notDeployed);
    EXPECT_EQ(failureOf("not-found", ""), HotelSuggestionFailure::notDeployed);
    EXPECT_EQ(failureOf("permission-denied", ""), HotelSuggestionFailure::noTenant);
    EXPECT_EQ(failureOf("failed-precondition", ""), HotelSuggestionFailure::unavailable);
    EXPECT_EQ(failureOf("resource-exhausted", ""), HotelSuggestionFailure::quotaReached);
    const HotelSuggestionResult result = HotelSuggestionResult::fromResponse(
        {{"items", VeylList{VeylMap{{"name", "Fern"}, {"lat", 51.0}, {"lon", 11.0}, {"distanceKm", 4.0}},
                            VeylMap{{"name", " "}, {"lat", 51.0}, {"lon", 11.0}},
                            VeylMap{{"name", "Nah"}, {"lat", 51.0}, {"lon", 11.0}, {"distanceKm", 0.5}}}},
         {"total", 1},
         {"dataAsOf", " 2024-05 "}});
    ASSERT_EQ(result.items.size(), 2);
    EXPECT_EQ(result.items[0].name, QStringLiteral("Nah"));
    EXPECT_EQ(result.total, 2);
    EXPECT_EQ(result.dataAsOf, QStringLiteral("2024-05"));
    EXPECT_THROW(runTask(UnavailableHotelSuggestionService().nearby({}, HotelSearchRadius::km1)), HotelSuggestionException);
}

TEST(CalendarFeedAdapterTest, accepts_only_https_links_and_maps_failures)
{
    PlaceCall call;
    EXPECT_EQ(runTask(FirebaseCalendarFeedService(placeAnswer(call, {{"url", "https://feed/x.ics"}})).renew(true)).url,
              QStringLiteral("https://feed/x.ics"));
    EXPECT_EQ(call.payload, (VeylMap{{"includeNotes", true}}));
    EXPECT_EQ(call.limit, std::optional<Duration>(std::chrono::seconds(20)));
    const auto failureOf = [](VeylCallable callable) {
        try {
            runTask(FirebaseCalendarFeedService(std::move(callable)).renew(false));
        } catch (const CalendarFeedException& e) {
            return e.failure();
        }
        return CalendarFeedFailure::notAllowed;
    };
    EXPECT_EQ(failureOf(placeAnswer(call, {{"url", "http://feed/x.ics"}})), CalendarFeedFailure::unavailable);
    EXPECT_EQ(failureOf(placeRefusal("internal", "HTTP 404")), CalendarFeedFailure::notDeployed);
    EXPECT_EQ(failureOf(placeRefusal("unauthenticated", "")), CalendarFeedFailure::notAllowed);
    runTask(FirebaseCalendarFeedService(placeAnswer(call, {{"irgendwas", 1}})).revoke());
    EXPECT_EQ(call.name, QStringLiteral("kalenderAboWiderrufen"));
    EXPECT_THROW(runTask(UnavailableCalendarFeedService().renew(true)), CalendarFeedException);
}

} // namespace
