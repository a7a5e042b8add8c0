#pragma once

#include "dispatch/train_run.h"
#include "personnel_file/train_driver.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>

#include <vector>

namespace veyl::compat {
class Ruduvuza;
}

namespace veyl::legacy::weekly_plan {

// What the weekly plan reads of the dispatch planning for a range.
struct WochenplanFahrten {
    QList<personnel_file::TrainDriver> akten;
    std::vector<dispatch::TrainRun> fahrten;
};

// The signed-in tenant's planned runs departing from `von` to `bis` (both
// included) and all its train-driver records. A failed run read passes on;
// records that cannot be read are logged ("Wochenplan: Lokfuehrerakten
// nicht lesbar: ") and come back as an empty list.
[[nodiscard]] QCoro::Task<WochenplanFahrten> wochenplanFahrtenAusVeylCommander(compat::Ruduvuza ruduvuza, DateTime von,
                                                                             DateTime bis);

} // namespace veyl::legacy::weekly_plan
