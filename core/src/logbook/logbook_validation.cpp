#include "logbook_validation.h"

#include "logbook/logbook_chain.h"

#include <cmath>

namespace veyl::logbook {

namespace {

using Code = LogbookIssueCode;

void add(QList<LogbookIssue>& out, Code code, std::optional<qint64> value = std::nullopt,
         std::optional<QString> field = std::nullopt)
{
    out.append(LogbookIssue{code, value, std::move(field)});
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

QString nameOf(LogbookIssueCode code)
{
    switch (code) {
    case Code::noVehicle: return QStringLiteral("noVehicle");
    case Code::vehicleArchived: return QStringLiteral("vehicleArchived");
    case Code::endKmMissing: return QStringLiteral("endKmMissing");
    case Code::endKmNotAfterStart: return QStringLiteral("endKmNotAfterStart");
    case Code::endBeforeStart: return QStringLiteral("endBeforeStart");
    case Code::startInFuture: return QStringLiteral("startInFuture");
    case Code::destinationMissing: return QStringLiteral("destinationMissing");
    case Code::purposeMissing: return QStringLiteral("purposeMissing");
    case Code::kindUnknown: return QStringLiteral("kindUnknown");
    case Code::textTooLong: return QStringLiteral("textTooLong");
    case Code::partnerRequired: return QStringLiteral("partnerRequired");
    case Code::partnerMissing: return QStringLiteral("partnerMissing");
    case Code::distanceVeryLong: return QStringLiteral("distanceVeryLong");
    case Code::speedImplausible: return QStringLiteral("speedImplausible");
    case Code::overlapsKmBefore: return QStringLiteral("overlapsKmBefore");
    case Code::overlapsKmAfter: return QStringLiteral("overlapsKmAfter");
    case Code::overlapsTime: return QStringLiteral("overlapsTime");
    case Code::gapBefore: return QStringLiteral("gapBefore");
    }
    return {};
}

LogbookIssueSeverity severityOf(LogbookIssueCode code)
{
    switch (code) {
    case Code::partnerMissing:
    case Code::distanceVeryLong:
    case Code::speedImplausible:
    case Code::overlapsKmBefore:
    case Code::overlapsKmAfter:
    case Code::overlapsTime:
    case Code::gapBefore: return LogbookIssueSeverity::warning;
    default: return LogbookIssueSeverity::error;
    }
}

QString LogbookIssue::toString() const
{
    return QStringLiteral("LogbookIssue(") + nameOf(code) + QStringLiteral(", ")
           + (value ? QString::number(*value) : QString()) + QStringLiteral(", ") + field.value_or(QString())
           + QLatin1Char(')');
}

namespace LogbookValidation {

QList<LogbookIssue> check(const LogbookTrip& trip, bool partnerRequired, const DateTime& now,
                          const QList<LogbookTrip>& trips, const std::optional<LogbookVehicle>& vehicle)
{
    QList<LogbookIssue> out;
    const bool hasVehicleId = trip.vehicleId && !trip.vehicleId->isEmpty();
    const bool finished = trip.status != TripStatus::open;

    // 1. vehicle
    if (!vehicle || !hasVehicleId)
        add(out, Code::noVehicle);
    else if (vehicle->archivedAt)
        add(out, Code::vehicleArchived);

    // 2.–4. kind and times
    if (trip.kind == TripKind::unknown)
        add(out, Code::kindUnknown);
    if (trip.start.isAfter(now.add(std::chrono::seconds(kFutureToleranceSeconds))))
        add(out, Code::startInFuture);
    if (trip.end && trip.end->isBefore(trip.start))
        add(out, Code::endBeforeStart);

    // 5. readings
    if (finished) {
        if (!trip.endKm)
            add(out, Code::endKmMissing, std::nullopt, QStringLiteral("kmStand"));
        else if (trip.startKm >= *trip.endKm)
            add(out, Code::endKmNotAfterStart, std::nullopt, QStringLiteral("kmStand"));
    }

    // 6. business details
    if (finished && trip.kind == TripKind::business) {
        if (isBlank(trip.destination))
            add(out, Code::destinationMissing, std::nullopt, QStringLiteral("zielOrt"));
        if (isBlank(trip.tripPurpose))
            add(out, Code::purposeMissing, std::nullopt, QStringLiteral("tripPurpose"));
        if (isBlank(trip.businessPartner))
            add(out, partnerRequired ? Code::partnerRequired : Code::partnerMissing, std::nullopt,
                QStringLiteral("businessPartner"));
    }

    // 7. text limits, counted untrimmed
    const struct {
        const QString& text;
        qint64 limit;
        const char* field;
    } limits[] = {
        {trip.startPlace, 300, "startOrt"},     {trip.destination, 300, "zielOrt"},
        {trip.tripPurpose, 500, "tripPurpose"}, {trip.businessPartner, 300, "businessPartner"},
        {trip.route, 500, "route"},             {trip.note, 500, "note"},
        {trip.licensePlate, 40, "fahrzeugKennzeichen"},
    };
    for (const auto& l : limits) {
        if (l.text.size() > l.limit)
            add(out, Code::textTooLong, l.limit, QString::fromLatin1(l.field));
    }

    // 8.–9. distance and speed
    const qint64 distance = trip.endKm ? *trip.endKm - trip.startKm : 0;
    if (finished && trip.endKm && distance > kVeryLongKm)
        add(out, Code::distanceVeryLong, distance);
    if (finished && trip.end && distance > 0) {
        const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(trip.end->difference(trip.start)).count();
        if (minutes > 0) {
            const double speed = double(distance) * 60.0 / double(minutes);
            if (speed > double(kMaxPlausibleKmh))
                add(out, Code::speedImplausible, qint64(std::round(speed)));
        }
    }

    // 10.–14. neighbours in the vehicle's chain
    if (!hasVehicleId)
        return out;
    QList<LogbookTrip> others;
    for (const LogbookTrip& t : trips) {
        if (t.id != trip.id)
            others.append(t);
    }
    const auto previous = LogbookChain::previousTrip(others, *trip.vehicleId, trip.start);
    const auto next = LogbookChain::nextTrip(others, *trip.vehicleId, trip.start);

    bool timeOverlapReported = false;
    if (previous && previous->endKm) {
        if (trip.startKm < *previous->endKm)
            add(out, Code::overlapsKmBefore, *previous->endKm);
        else if (trip.startKm > *previous->endKm)
            add(out, Code::gapBefore, trip.startKm - *previous->endKm);
        if (trip.start.isBefore(previous->end.value_or(previous->start))) {
            add(out, Code::overlapsTime);
            timeOverlapReported = true;
        }
    } else if (!previous && vehicle && trip.startKm < vehicle->startKm) {
        add(out, Code::overlapsKmBefore, vehicle->startKm);
    }
    if (next && trip.endKm && next->startKm < *trip.endKm)
        add(out, Code::overlapsKmAfter, next->startKm);
    if (next && !timeOverlapReported && trip.end.value_or(trip.start).isAfter(next->start))
        add(out, Code::overlapsTime);
    return out;
}

bool canSave(const QList<LogbookIssue>& issues)
{
    for (const LogbookIssue& issue : issues) {
        if (issue.severity() == LogbookIssueSeverity::error)
            return false;
    }
    return true;
}

} // namespace LogbookValidation

} // namespace veyl::logbook
