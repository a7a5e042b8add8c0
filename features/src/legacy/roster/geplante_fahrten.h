#pragma once

#include "roster/planned_train_run.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

#include <utility>

namespace veyl::day_document {
class DayData;
struct TrainRunEntry;
} // namespace veyl::day_document

namespace veyl::roster {
class PlannedTrainRunRepository;
struct RosterEditPolicy;
} // namespace veyl::roster

namespace veyl::legacy::roster {

// Planned runs by the day key (yyyyMMdd) of their departure, each day's runs
// in the order read.
using GeplanteFahrtenNachTag = QMap<QString, QList<veyl::roster::PlannedTrainRun>>;

GeplanteFahrtenNachTag nachAbfahrtstag(const QList<veyl::roster::PlannedTrainRun>& runs);

// The local midnight of the date's calendar day and the next day's local
// midnight (23 or 25 hours later on a clock-change day).
std::pair<DateTime, DateTime> tagesgrenzen(const DateTime& date);

// The user's runs departing from (inclusive) to (exclusive), by day; empty
// without a repository and on any failure (logged "Geplante Fahrten nicht
// lesbar: "). The repository must outlive the task.
[[nodiscard]] QCoro::Task<GeplanteFahrtenNachTag> ladeGeplanteFahrten(veyl::roster::PlannedTrainRunRepository* repository,
                                                                      DateTime from, DateTime to);

// A planned run as a recorded train run of a shift.
day_document::TrainRunEntry zugfahrtAus(const veyl::roster::PlannedTrainRun& run);

// Puts the day's planned runs into its shifts (a day without shifts gets
// one "Dienst" shift): each run goes to the shift whose start lies nearest
// to its departure among those whose span, widened by 90 minutes on both
// sides, holds it, else to the first; a train number the shift already
// holds is skipped. Where the policy leaves the plan free on this day, the
// shift's empty plan fields are filled from the run. Any failure ends the
// takeover silently with what was added so far. Changes the day in memory
// only.
void uebernehmeGeplanteFahrten(day_document::DayData& day, const QList<veyl::roster::PlannedTrainRun>& runs,
                               const veyl::roster::RosterEditPolicy& policy);

// Standby shifts ("bereitschaft" in customer, activity or remarks, any
// case) without any time get 08:00–16:00 of the date as actual times and
// manual entry, and as planned times where the policy leaves the plan free.
// Nothing in the driver view. True when a shift changed.
bool fuelleBereitschaftszeiten(day_document::DayData& day, const DateTime& date, bool isDriverView,
                               const veyl::roster::RosterEditPolicy& policy);

} // namespace veyl::legacy::roster
