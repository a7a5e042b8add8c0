#pragma once

#include "time/date_time.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace veyl::staff {

// The parts of a train-driver record ("train_drivers") that the assignment
// check works on.
struct TrainDriver {
    QString id;
    // The linked app account's user id, "" when none.
    QString firebaseUserId;
    std::optional<DateTime> licenseValidUntil;
    std::optional<DateTime> medicalFitnessUntil;
    QSet<QString> vehicleSeries;
    // "Elektrisch", "Diesel", "Dampf".
    QSet<QString> tractionTypes;

    bool operator==(const TrainDriver&) const = default;
};

// The ids under which an account's person can stand in planned runs: the
// trimmed account id and the ids of the train-driver records linked to it,
// in list order; empty for a blank account id.
QList<QString> personenKennungen(const QString& accountId, const QList<TrainDriver>& drivers);

} // namespace veyl::staff
