#pragma once

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace veyl::dispatch {

// The status of a planned run; the order is used for comparisons.
enum class TrainRunStatus { draft, requested, approved, running, finished, cancelled };

// The stored name: the value's own name.
QString storedName(TrainRunStatus status);
// The label the planner shows ("Entwurf" …).
QString label(TrainRunStatus status);
// Exact, case-sensitive match of a stored name; draft for anything else.
TrainRunStatus trainRunStatusFrom(const VeylValue& stored);

// One intermediate stop of a run.
struct RouteWaypoint {
    // The operating point, as its short name when picked; "" when unknown.
    QString station;
    std::optional<DateTime> scheduledArrival;
    std::optional<DateTime> scheduledDeparture;
    // "Halt", "Durchfahrt" or "Betriebshalt".
    QString type = QStringLiteral("Halt");

    // Throws FieldTypeError when a key holds a value of the wrong kind.
    static RouteWaypoint fromJson(const VeylMap& map, const QString& path = {});
    // "station", "scheduledArrival", "scheduledDeparture", "type".
    VeylMap toJson() const;
    bool operator==(const RouteWaypoint&) const = default;
};

// The fields `TrainRun::copyWith` can replace; an absent one keeps the
// current value, so a copy can set but never clear a field.
struct TrainRunChanges {
    std::optional<QString> id;
    std::optional<DateTime> scheduledDeparture;
    std::optional<DateTime> scheduledArrival;
    std::optional<DateTime> actualDeparture;
    std::optional<DateTime> actualArrival;
    std::optional<QString> driverId;
    std::optional<QString> driverName;
    std::optional<QString> locoId;
    std::optional<TrainRunStatus> status;
    std::optional<DateTime> createdAt;
    std::optional<QString> kastelorId;
    std::optional<bool> isInherited;
};

// One planned train run of a tenant, stored as a document of "train_runs"
// (the document id is `id`, not a field). A plain value: changes are made by
// building a new one.
struct TrainRun {
    QString id;
    QString tenantId;
    QString trainNumber;
    std::optional<QString> trainPathNumber;
    // The partner train operating company; "" when none.
    QString partnerId;
    QString startStation;
    QString endStation;
    DateTime scheduledDeparture;
    DateTime scheduledArrival;
    std::optional<DateTime> actualDeparture;
    std::optional<DateTime> actualArrival;
    // The driver's user account id or train-driver record id.
    std::optional<QString> driverId;
    std::optional<QString> driverName;
    // The locomotive number, and its series number.
    std::optional<QString> locoId;
    std::optional<QString> locoSeries;
    TrainRunStatus status = TrainRunStatus::draft;
    // The chosen hotel of the tenant's hotel list.
    std::optional<QString> lodgingId;
    std::optional<QString> remarks;
    DateTime createdAt = DateTime::now();
    QString trainCategory = QStringLiteral("G");
    std::optional<double> grossWeightT;
    std::optional<double> brakeWeightT;
    // "G" when a run is built without one; a stored run without the key has none.
    std::optional<QString> brakePosition = QStringLiteral("G");
    std::optional<double> lengthM;
    std::optional<int> axleCount;
    std::vector<RouteWaypoint> routeWaypoints;
    QStringList requiredRouteKnowledge;
    QStringList requiredLocoSeries;
    std::optional<QString> wagonListId;
    // "userId/yyyyMMdd" of the roster day the run was taken over from.
    std::optional<QString> shiftReportId;
    std::optional<QString> delayCode;
    std::optional<QString> cancelReason;
    bool isQualiOverridden = false;
    std::optional<double> startMileage;
    std::optional<double> endMileage;
    std::optional<QString> kastelorId;
    std::optional<QString> kastelorName;
    // Derived from, or merged with, a run recorded in a roster day.
    bool isInherited = false;
    // "name", "phone", "address", "arrivalDate", "departureDate".
    std::optional<VeylMap> hotelDetails;

    // Missing keys and unreadable dates take their defaults; a value of the
    // wrong kind for a number, flag, list or map fails with FieldTypeError.
    static TrainRun fromMap(const QString& id, const VeylMap& data);
    // The 38 stored keys in their order, absent values as null.
    VeylMap toMap() const;
    TrainRun copyWith(const TrainRunChanges& changes) const;

    bool operator==(const TrainRun&) const = default;
};

// The 38 keys of a stored run, in their order.
const QStringList& trainRunKeys();

} // namespace veyl::dispatch
