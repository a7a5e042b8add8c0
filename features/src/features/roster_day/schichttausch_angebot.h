#pragma once

#include "time/date_time.h"

#include <QString>

#include <functional>

class QWidget;

namespace veyl::day_document {
class DayData;
}

namespace veyl::roster_day {

// The swap offer of the shift status dialog: the shift swap's offer button
// (key "schichttausch-anbieten-" and the position) when the shift may be
// offered, else null. Reads the repository from the service locator at
// every call. `today`: the first day that may be offered.
QWidget* schichttauschAnbieten(const DateTime& date, const day_document::DayData& day, int shift,
                               const QString& displayName, std::function<void()> done,
                               const DateTime& today = DateTime::now());

} // namespace veyl::roster_day
