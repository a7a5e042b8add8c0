#pragma once

#include "errors/errors.h"
#include "places/geo_position.h"
#include "value/veyl_value.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace veyl {

// Deep copy of a server answer: maps keep their (text) keys, lists their
// elements, every other value passes unchanged.
VeylValue deepCopyOfAnswer(const VeylValue& value);

struct VeylRoute {
    double distanceKm = 0;
    QString durationText;
    bool operator==(const VeylRoute&) const = default;
};

struct VeylRouteQuery {
    QString origin;
    std::optional<double> originLat;
    std::optional<double> originLng;
    QString destination;
    std::optional<double> destinationLat;
    std::optional<double> destinationLng;
};

struct VeylStaticMapQuery {
    QString center;
    int zoom = 14;
    int width = 600;
    int height = 400;
    QString maptype = QStringLiteral("roadmap");
    QString marker;
};

// Address look-up, driving routes and static map images.
class VeylMapService {
public:
    virtual ~VeylMapService() = default;
    [[nodiscard]] virtual QCoro::Task<QList<VeylMap>> geocode(QString address, QString language, QString region) = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<VeylRoute>> route(VeylRouteQuery query) = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<QByteArray>> staticMap(VeylStaticMapQuery query) = 0;
};

// Answers every question with nothing, without a call.
class UnavailableMapService final : public VeylMapService {
public:
    [[nodiscard]] QCoro::Task<QList<VeylMap>> geocode(QString address, QString language, QString region) override;
    [[nodiscard]] QCoro::Task<std::optional<VeylRoute>> route(VeylRouteQuery query) override;
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> staticMap(VeylStaticMapQuery query) override;
};

// --- Hotel suggestions ---------------------------------------------------

enum class HotelSearchRadius { km1, km2, km5, km10, km20, km30 };
int radiusKm(HotelSearchRadius radius);

enum class HotelSuggestionFailure { notSignedIn, noTenant, invalidRequest, quotaReached, unavailable, notDeployed, server };
QString hotelSuggestionFailureName(HotelSuggestionFailure failure);

// "HotelSuggestionException(" + name + ")".
class HotelSuggestionException : public VeylError {
public:
    explicit HotelSuggestionException(HotelSuggestionFailure failure);
    HotelSuggestionFailure failure() const noexcept { return m_failure; }

private:
    HotelSuggestionFailure m_failure;
};

// One hotel of a search: a name and a position; the distance from the
// searched place when the server gives it.
struct HotelSuggestion {
    QString name;
    places::GeoPosition position;
    std::optional<double> distanceKm;
    QString address;
    bool operator==(const HotelSuggestion&) const = default;
};

struct HotelSuggestionResult {
    QList<HotelSuggestion> items;
    int total = 0;
    QString dataAsOf;
    QString licenseUrl;

    // Items with a non-blank "name" and a readable "lat"/"lon", nearest
    // first (then by name); "total" not below the item count; the licence
    // page of the map data unless "licenseUrl" is a web address. Never fails.
    static HotelSuggestionResult fromResponse(const VeylMap& answer);
};

class VeylHotelSuggestionService {
public:
    virtual ~VeylHotelSuggestionService() = default;
    [[nodiscard]] virtual QCoro::Task<HotelSuggestionResult> nearby(places::GeoPosition position, HotelSearchRadius radius,
                                                                    int limit = 50) = 0;
};

class UnavailableHotelSuggestionService final : public VeylHotelSuggestionService {
public:
    [[nodiscard]] QCoro::Task<HotelSuggestionResult> nearby(places::GeoPosition position, HotelSearchRadius radius,
                                                            int limit = 50) override;
};

} // namespace veyl
