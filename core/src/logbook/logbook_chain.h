#pragma once

#include "logbook/logbook_trip.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace veyl::logbook {

// One active trip in its vehicle's chain of trips.
struct LogbookChainEntry {
    LogbookTrip trip;
    // Running number within the calendar year of the trip's start, from 1.
    int number = 1;
    // The trip before it in the chain, across years; absent for the first.
    std::optional<LogbookTrip> previous;

    // This trip starts before the previous one ends (its start when it has
    // no end).
    bool overlapsTime() const;
    // This trip's start reading is below the previous end reading.
    bool overlapsKm() const;
};

// The per-vehicle chain of active trips in time order, from which the next
// trip's start place and start reading are suggested.
namespace LogbookChain {

// By start time, then start reading, then id. Negative, 0 or positive.
int compare(const LogbookTrip& a, const LogbookTrip& b);
// The vehicle's active trips in chain order.
QList<LogbookTrip> tripsOf(const QList<LogbookTrip>& trips, const QString& vehicleId);
// The vehicle's chain, numbered anew from 1 in each calendar year.
QList<LogbookChainEntry> build(const QList<LogbookTrip>& trips, const QString& vehicleId);
// The chains of every vehicle in the trips, by trip id.
QHash<QString, LogbookChainEntry> index(const QList<LogbookTrip>& trips);

// The last trip of the chain that starts at or before `time`, leaving out the
// trip being edited.
std::optional<LogbookTrip> previousTrip(const QList<LogbookTrip>& trips, const QString& vehicleId,
                                        const DateTime& time, const std::optional<QString>& excludeId = std::nullopt);
// The first trip of the chain that starts after `time`.
std::optional<LogbookTrip> nextTrip(const QList<LogbookTrip>& trips, const QString& vehicleId, const DateTime& time);

// The previous trip's destination, or the empty text.
QString suggestStartPlace(const QList<LogbookTrip>& trips, const QString& vehicleId, const DateTime& time,
                          const std::optional<QString>& excludeId = std::nullopt);
// The previous trip's end reading, or the vehicle's own start reading.
qint64 suggestStartKm(const QList<LogbookTrip>& trips, const LogbookVehicle& vehicle, const DateTime& time,
                      const std::optional<QString>& excludeId = std::nullopt);
// The highest of the vehicle's start reading and its active trips' end readings.
qint64 currentKm(const QList<LogbookTrip>& trips, const LogbookVehicle& vehicle);

} // namespace LogbookChain

} // namespace veyl::logbook
