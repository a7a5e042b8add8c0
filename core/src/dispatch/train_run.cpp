#include "train_run.h"

#include "day_document/legacy_store_values.h"
#include "day_document/stored_reading.h"

#include <array>
#include <cmath>

namespace veyl::dispatch {

using day_document::FieldTypeError;
using day_document::StoredReader;
namespace SafeDateParser = day_document::SafeDateParser;

namespace {

struct StatusRow {
    TrainRunStatus status;
    const char* name;
    const char* label;
};

constexpr std::array<StatusRow, 6> kStatuses{{
    {TrainRunStatus::draft, "draft", "Entwurf"},
    {TrainRunStatus::requested, "requested", "Beantragt"},
    {TrainRunStatus::approved, "approved", "Fahrbereit"},
    {TrainRunStatus::running, "running", "Unterwegs"},
    {TrainRunStatus::finished, "finished", "Beendet"},
    {TrainRunStatus::cancelled, "cancelled", "Ausgefallen"},
}};

// The text form of any value; the fallback for a missing key or null.
QString textOf(const VeylMap& map, const QString& key, const QString& fallback = {})
{
    return map.value(key).textForm().value_or(fallback);
}

std::optional<QString> optionalTextOf(const VeylMap& map, const QString& key)
{
    return map.value(key).textForm();
}

VeylValue dateValue(const std::optional<DateTime>& value)
{
    return value ? day_document::Timestamp::fromDate(*value).toValue() : VeylValue();
}

QStringList textsOf(const StoredReader& reader, const QString& key)
{
    QStringList result;
    const VeylList* values = reader.list(key);
    if (!values)
        return result;
    for (size_t i = 0; i < values->size(); ++i) {
        const VeylValue& value = (*values)[i];
        if (!value.isText())
            throw FieldTypeError(reader.elementPath(key, i), QStringLiteral("Text"), value);
        result.append(value.toText());
    }
    return result;
}

VeylList textList(const QStringList& texts)
{
    VeylList list;
    list.reserve(texts.size());
    for (const QString& text : texts)
        list.emplace_back(text);
    return list;
}

} // namespace

QString storedName(TrainRunStatus status)
{
    return QString::fromLatin1(kStatuses[size_t(status)].name);
}

QString label(TrainRunStatus status)
{
    return QString::fromUtf8(kStatuses[size_t(status)].label);
}

TrainRunStatus trainRunStatusFrom(const VeylValue& stored)
{
    if (!stored.isText())
        return TrainRunStatus::draft;
    const QString text = stored.toText();
    for (const StatusRow& row : kStatuses) {
        if (text == QLatin1String(row.name))
            return row.status;
    }
    return TrainRunStatus::draft;
}

RouteWaypoint RouteWaypoint::fromJson(const VeylMap& map, const QString& path)
{
    const StoredReader r(map, path);
    RouteWaypoint w;
    w.station = r.text(QStringLiteral("station"));
    w.scheduledArrival = SafeDateParser::parseNullable(map.value(u"scheduledArrival"));
    w.scheduledDeparture = SafeDateParser::parseNullable(map.value(u"scheduledDeparture"));
    w.type = r.text(QStringLiteral("type"), QStringLiteral("Halt"));
    return w;
}

VeylMap RouteWaypoint::toJson() const
{
    return {
        {QStringLiteral("station"), station},
        {QStringLiteral("scheduledArrival"), dateValue(scheduledArrival)},
        {QStringLiteral("scheduledDeparture"), dateValue(scheduledDeparture)},
        {QStringLiteral("type"), type},
    };
}

const QStringList& trainRunKeys()
{
    static const QStringList keys{
        QStringLiteral("tenantId"),          QStringLiteral("trainNumber"),
        QStringLiteral("trainPathNumber"),   QStringLiteral("partnerId"),
        QStringLiteral("startStation"),      QStringLiteral("endStation"),
        QStringLiteral("scheduledDeparture"), QStringLiteral("scheduledArrival"),
        QStringLiteral("actualDeparture"),   QStringLiteral("actualArrival"),
        QStringLiteral("driverId"),          QStringLiteral("driverName"),
        QStringLiteral("locoId"),            QStringLiteral("locoSeries"),
        QStringLiteral("status"),            QStringLiteral("lodgingId"),
        QStringLiteral("remarks"),           QStringLiteral("createdAt"),
        QStringLiteral("trainCategory"),     QStringLiteral("grossWeightT"),
        QStringLiteral("brakeWeightT"),      QStringLiteral("brakePosition"),
        QStringLiteral("lengthM"),           QStringLiteral("axleCount"),
        QStringLiteral("routeWaypoints"),    QStringLiteral("requiredRouteKnowledge"),
        QStringLiteral("requiredLocoSeries"), QStringLiteral("wagonListId"),
        QStringLiteral("shiftReportId"),     QStringLiteral("delayCode"),
        QStringLiteral("cancelReason"),      QStringLiteral("isQualiOverridden"),
        QStringLiteral("startMileage"),      QStringLiteral("endMileage"),
        QStringLiteral("kastelorId"),        QStringLiteral("kastelorName"),
        QStringLiteral("isInherited"),       QStringLiteral("hotelDetails"),
    };
    return keys;
}

TrainRun TrainRun::fromMap(const QString& id, const VeylMap& data)
{
    const StoredReader r(data);
    TrainRun run;
    run.id = id;
    run.tenantId = textOf(data, QStringLiteral("tenantId"));
    run.trainNumber = textOf(data, QStringLiteral("trainNumber"), QStringLiteral("Zug-???"));
    run.trainPathNumber = optionalTextOf(data, QStringLiteral("trainPathNumber"));
    run.partnerId = textOf(data, QStringLiteral("partnerId"));
    run.startStation = textOf(data, QStringLiteral("startStation"));
    run.endStation = textOf(data, QStringLiteral("endStation"));
    run.scheduledDeparture = SafeDateParser::parse(data.value(u"scheduledDeparture"));
    run.scheduledArrival = SafeDateParser::parse(data.value(u"scheduledArrival"));
    run.actualDeparture = SafeDateParser::parseNullable(data.value(u"actualDeparture"));
    run.actualArrival = SafeDateParser::parseNullable(data.value(u"actualArrival"));
    run.driverId = optionalTextOf(data, QStringLiteral("driverId"));
    run.driverName = optionalTextOf(data, QStringLiteral("driverName"));
    run.locoId = optionalTextOf(data, QStringLiteral("locoId"));
    run.locoSeries = optionalTextOf(data, QStringLiteral("locoSeries"));
    run.status = trainRunStatusFrom(data.value(u"status"));
    run.lodgingId = optionalTextOf(data, QStringLiteral("lodgingId"));
    run.remarks = optionalTextOf(data, QStringLiteral("remarks"));
    run.createdAt = SafeDateParser::parse(data.value(u"createdAt"));
    run.trainCategory = textOf(data, QStringLiteral("trainCategory"), QStringLiteral("G"));
    run.grossWeightT = r.number(QStringLiteral("grossWeightT"));
    run.brakeWeightT = r.number(QStringLiteral("brakeWeightT"));
    run.brakePosition = optionalTextOf(data, QStringLiteral("brakePosition"));
    run.lengthM = r.number(QStringLiteral("lengthM"));
    if (const std::optional<double> axles = r.number(QStringLiteral("axleCount")))
        run.axleCount = int(std::trunc(*axles));
    run.routeWaypoints = r.listOfMaps<RouteWaypoint>(QStringLiteral("routeWaypoints"), &RouteWaypoint::fromJson);
    run.requiredRouteKnowledge = textsOf(r, QStringLiteral("requiredRouteKnowledge"));
    run.requiredLocoSeries = textsOf(r, QStringLiteral("requiredLocoSeries"));
    run.wagonListId = optionalTextOf(data, QStringLiteral("wagonListId"));
    run.shiftReportId = optionalTextOf(data, QStringLiteral("shiftReportId"));
    run.delayCode = optionalTextOf(data, QStringLiteral("delayCode"));
    run.cancelReason = optionalTextOf(data, QStringLiteral("cancelReason"));
    run.isQualiOverridden = r.flag(QStringLiteral("isQualiOverridden"));
    run.startMileage = r.number(QStringLiteral("startMileage"));
    run.endMileage = r.number(QStringLiteral("endMileage"));
    run.kastelorId = optionalTextOf(data, QStringLiteral("kastelorId"));
    run.kastelorName = optionalTextOf(data, QStringLiteral("kastelorName"));
    run.isInherited = r.flag(QStringLiteral("isInherited"));
    if (const VeylMap* hotel = r.map(QStringLiteral("hotelDetails")))
        run.hotelDetails = *hotel;
    return run;
}

VeylMap TrainRun::toMap() const
{
    using day_document::numberValue;
    using day_document::textValue;
    VeylList waypoints;
    waypoints.reserve(routeWaypoints.size());
    for (const RouteWaypoint& waypoint : routeWaypoints)
        waypoints.emplace_back(waypoint.toJson());
    return {
        {QStringLiteral("tenantId"), tenantId},
        {QStringLiteral("trainNumber"), trainNumber},
        {QStringLiteral("trainPathNumber"), textValue(trainPathNumber)},
        {QStringLiteral("partnerId"), partnerId},
        {QStringLiteral("startStation"), startStation},
        {QStringLiteral("endStation"), endStation},
        {QStringLiteral("scheduledDeparture"), dateValue(scheduledDeparture)},
        {QStringLiteral("scheduledArrival"), dateValue(scheduledArrival)},
        {QStringLiteral("actualDeparture"), dateValue(actualDeparture)},
        {QStringLiteral("actualArrival"), dateValue(actualArrival)},
        {QStringLiteral("driverId"), textValue(driverId)},
        {QStringLiteral("driverName"), textValue(driverName)},
        {QStringLiteral("locoId"), textValue(locoId)},
        {QStringLiteral("locoSeries"), textValue(locoSeries)},
        {QStringLiteral("status"), storedName(status)},
        {QStringLiteral("lodgingId"), textValue(lodgingId)},
        {QStringLiteral("remarks"), textValue(remarks)},
        {QStringLiteral("createdAt"), dateValue(createdAt)},
        {QStringLiteral("trainCategory"), trainCategory},
        {QStringLiteral("grossWeightT"), numberValue(grossWeightT)},
        {QStringLiteral("brakeWeightT"), numberValue(brakeWeightT)},
        {QStringLiteral("brakePosition"), textValue(brakePosition)},
        {QStringLiteral("lengthM"), numberValue(lengthM)},
        {QStringLiteral("axleCount"), axleCount ? VeylValue(qint64(*axleCount)) : VeylValue()},
        {QStringLiteral("routeWaypoints"), std::move(waypoints)},
        {QStringLiteral("requiredRouteKnowledge"), textList(requiredRouteKnowledge)},
        {QStringLiteral("requiredLocoSeries"), textList(requiredLocoSeries)},
        {QStringLiteral("wagonListId"), textValue(wagonListId)},
        {QStringLiteral("shiftReportId"), textValue(shiftReportId)},
        {QStringLiteral("delayCode"), textValue(delayCode)},
        {QStringLiteral("cancelReason"), textValue(cancelReason)},
        {QStringLiteral("isQualiOverridden"), isQualiOverridden},
        {QStringLiteral("startMileage"), numberValue(startMileage)},
        {QStringLiteral("endMileage"), numberValue(endMileage)},
        {QStringLiteral("kastelorId"), textValue(kastelorId)},
        {QStringLiteral("kastelorName"), textValue(kastelorName)},
        {QStringLiteral("isInherited"), isInherited},
        {QStringLiteral("hotelDetails"), hotelDetails ? VeylValue(*hotelDetails) : VeylValue()},
    };
}

TrainRun TrainRun::copyWith(const TrainRunChanges& c) const
{
    TrainRun copy = *this;
    if (c.id) copy.id = *c.id;
    if (c.scheduledDeparture) copy.scheduledDeparture = *c.scheduledDeparture;
    if (c.scheduledArrival) copy.scheduledArrival = *c.scheduledArrival;
    if (c.actualDeparture) copy.actualDeparture = c.actualDeparture;
    if (c.actualArrival) copy.actualArrival = c.actualArrival;
    if (c.driverId) copy.driverId = c.driverId;
    if (c.driverName) copy.driverName = c.driverName;
    if (c.locoId) copy.locoId = c.locoId;
    if (c.status) copy.status = *c.status;
    if (c.createdAt) copy.createdAt = *c.createdAt;
    if (c.kastelorId) copy.kastelorId = c.kastelorId;
    if (c.isInherited) copy.isInherited = *c.isInherited;
    return copy;
}

} // namespace veyl::dispatch
