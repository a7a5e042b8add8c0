#pragma once

#include "roster/planned_train_run.h"
#include "time/date_time.h"

#include <QList>
#include <QString>


namespace veyl::day_document {
class DayData;
struct TrainRunEntry;
} // namespace veyl::day_document

namespace veyl::roster {
struct RosterEditPolicy;
} // namespace veyl::roster

namespace veyl::legacy::roster {

struct DienstplanRegeln;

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

// Hands both steps to the roster view model: the takeover of the loaded
// day's runs and the standby times, each under the view model's edit
// policy (and view); a standby rule already given runs first.
void fahrtenRegelnEintragen(DienstplanRegeln& regeln);

} // namespace veyl::legacy::roster
