#pragma once

#include "dispatch/train_run.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace veyl::personnel_file {
struct TrainDriver;
}

namespace veyl::veyl_commander {

// Pure rules of the shift-report detail: which day a report belongs to,
// which driver record a lane name means, which planned run a reported run
// is, and the run a report is taken over as.

// The report day at local midnight: the day document's "date" when it is a
// real calendar day "yyyyMMdd" (the 31st of February is refused), else the
// calendar day of the shift's start (recorded, else planned); none when
// neither reads.
std::optional<DateTime> berichtTagAus(const VeylMap& tag, const VeylMap& schicht);

// The first record whose first name, a blank and last name equal the name.
std::optional<personnel_file::TrainDriver> fahrerZuName(const QList<personnel_file::TrainDriver>& fahrer,
                                                        const QString& name);

// The driver of a lane: by its user id when one is given and a record has
// it (trimmed), else by the lane name.
std::optional<personnel_file::TrainDriver> fahrerDerSpur(const QList<personnel_file::TrainDriver>& fahrer,
                                                         const std::optional<QString>& userId, const QString& name);

// The driver's trimmed user id and record id, each when not empty.
QSet<QString> fahrerKennungen(const std::optional<personnel_file::TrainDriver>& fahrer);

// The planned run a reported run stands for: its linked run ("trainRunId")
// on any day; else the first run of the same number departing on the report
// day (or on the reported departure's day) assigned to one of the driver's
// ids; else the first such run without a driver. Copies of reported runs
// ("inherited_…") and runs of other drivers never match.
std::optional<dispatch::TrainRun> geplanteFahrtZuMeldung(const VeylMap& meldung, const QSet<QString>& fahrerIds,
                                                         const QList<dispatch::TrainRun>& geplant,
                                                         const std::optional<DateTime>& berichtTag);

// The new run a reported run is taken over as: pre-filled from the report
// and the shift, assigned to the driver and linked back to his roster day
// (when he has an account).
dispatch::TrainRun vorlageAusMeldung(const VeylMap& meldung, const std::optional<personnel_file::TrainDriver>& fahrer,
                                     const QString& mandant, const VeylMap& schicht, const DateTime& berichtTag);

// A stored time as "HH:mm", or "--:--" when absent, empty or unreadable.
QString isoZeitText(const VeylValue* wert);

// A text that reads as a date-time; none for anything else.
std::optional<DateTime> isoOderNull(const VeylValue* wert);

} // namespace veyl::veyl_commander
