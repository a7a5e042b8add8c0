#include "logbook_chain.h"

#include <QSet>

#include <algorithm>

namespace veyl::logbook {

bool LogbookChainEntry::overlapsTime() const
{
    if (!previous)
        return false;
    const DateTime previousEnd = previous->end.value_or(previous->start);
    return trip.start.isBefore(previousEnd);
}

bool LogbookChainEntry::overlapsKm() const
{
    return previous && previous->endKm && trip.startKm < *previous->endKm;
}

namespace LogbookChain {

int compare(const LogbookTrip& a, const LogbookTrip& b)
{
    if (!a.start.isAtSameMomentAs(b.start))
        return a.start.isBefore(b.start) ? -1 : 1;
    if (a.startKm != b.startKm)
        return a.startKm < b.startKm ? -1 : 1;
    return a.id.compare(b.id);
}

QList<LogbookTrip> tripsOf(const QList<LogbookTrip>& trips, const QString& vehicleId)
{
    QList<LogbookTrip> out;
    for (const LogbookTrip& t : trips) {
        if (t.isActive() && t.vehicleId == vehicleId)
            out.append(t);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const LogbookTrip& a, const LogbookTrip& b) { return compare(a, b) < 0; });
    return out;
}

QList<LogbookChainEntry> build(const QList<LogbookTrip>& trips, const QString& vehicleId)
{
    QList<LogbookChainEntry> out;
    const QList<LogbookTrip> chain = tripsOf(trips, vehicleId);
    for (qsizetype i = 0; i < chain.size(); ++i) {
        LogbookChainEntry entry;
        entry.trip = chain.at(i);
        if (i > 0) {
            entry.previous = chain.at(i - 1);
            const bool sameYear = chain.at(i - 1).start.year() == entry.trip.start.year();
            entry.number = sameYear ? out.last().number + 1 : 1;
        }
        out.append(entry);
    }
    return out;
}

QHash<QString, LogbookChainEntry> index(const QList<LogbookTrip>& trips)
{
    QList<QString> vehicleIds;
    for (const LogbookTrip& t : trips) {
        if (t.vehicleId && !vehicleIds.contains(*t.vehicleId))
            vehicleIds.append(*t.vehicleId);
    }
    QHash<QString, LogbookChainEntry> out;
    for (const QString& vehicleId : vehicleIds) {
        for (const LogbookChainEntry& entry : build(trips, vehicleId))
            out.insert(entry.trip.id, entry);
    }
    return out;
}

std::optional<LogbookTrip> previousTrip(const QList<LogbookTrip>& trips, const QString& vehicleId,
                                        const DateTime& time, const std::optional<QString>& excludeId)
{
    std::optional<LogbookTrip> found;
    for (const LogbookTrip& t : tripsOf(trips, vehicleId)) {
        if (excludeId && t.id == *excludeId)
            continue;
        if (t.start.isAfter(time))
            break;
        found = t;
    }
    return found;
}

std::optional<LogbookTrip> nextTrip(const QList<LogbookTrip>& trips, const QString& vehicleId, const DateTime& time)
{
    for (const LogbookTrip& t : tripsOf(trips, vehicleId)) {
        if (t.start.isAfter(time))
            return t;
    }
    return std::nullopt;
}

QString suggestStartPlace(const QList<LogbookTrip>& trips, const QString& vehicleId, const DateTime& time,
                          const std::optional<QString>& excludeId)
{
    const auto previous = previousTrip(trips, vehicleId, time, excludeId);
    return previous ? previous->destination : QString();
}

qint64 suggestStartKm(const QList<LogbookTrip>& trips, const LogbookVehicle& vehicle, const DateTime& time,
                      const std::optional<QString>& excludeId)
{
    const auto previous = previousTrip(trips, vehicle.id, time, excludeId);
    return previous && previous->endKm ? *previous->endKm : vehicle.startKm;
}

qint64 currentKm(const QList<LogbookTrip>& trips, const LogbookVehicle& vehicle)
{
    qint64 highest = vehicle.startKm;
    for (const LogbookTrip& t : trips) {
        if (t.isActive() && t.vehicleId == vehicle.id && t.endKm)
            highest = std::max(highest, *t.endKm);
    }
    return highest;
}

} // namespace LogbookChain

} // namespace veyl::logbook
