#pragma once

#include "time/date_time.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace veyl::roster {

// A train run that dispatch planned for the signed-in employee. Identity is
// the id.
struct PlannedTrainRun {
    QString id;
    QString trainNumber;
    QString locoId;
    DateTime scheduledDeparture;
    std::optional<DateTime> scheduledArrival;
    QString startStation;
    QString endStation;
    std::optional<QString> partnerId;

    // The roster day key of the run: yyyyMMdd of the departure.
    QString departureDayKey() const { return scheduledDeparture.dayKey(); }

    bool operator==(const PlannedTrainRun& other) const { return id == other.id; }
    QString toString() const
    {
        return QStringLiteral("PlannedTrainRun(") + id + QStringLiteral(", ") + trainNumber + u')';
    }
};

inline std::size_t qHash(const PlannedTrainRun& run, std::size_t seed = 0)
{
    return qHash(run.id, seed);
}

} // namespace veyl::roster
