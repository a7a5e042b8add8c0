#pragma once

#include "personnel_file/train_driver.h"

#include <QList>
#include <QString>

namespace veyl::staff {

// The train-driver record ("train_drivers") as the planner and the
// assignment check read it: the one record type of the personnel file.
using personnel_file::TrainDriver;

// The ids under which an account's person can stand in planned runs: the
// trimmed account id and the ids of the train-driver records linked to it,
// in list order; empty for a blank account id.
QList<QString> personenKennungen(const QString& accountId, const QList<TrainDriver>& drivers);

} // namespace veyl::staff
