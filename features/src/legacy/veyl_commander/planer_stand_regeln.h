#pragma once

#include "dispatch/train_run.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace veyl::personnel_file {
struct TrainDriver;
}

namespace veyl::dispatch {
struct PlannerDay;
}

namespace veyl::data_files {
struct OperatingPoint;
}

namespace veyl::veyl_commander {

// The planner's rules over its runs: the date window, the runs the drivers
// reported in their roster days, the merge of those with the planned runs and
// the status a run is shown with. Pure functions; the planner state
// (VeylCommanderProvider) applies them to what its live reads deliver.

// The fourteen calendar days around a chosen day: local midnight six days
// before it to the last instant of the seventh day after it, both included.
// Built from calendar days, so a window across a clock change still starts
// and ends at midnight.
struct PlanerFenster {
    DateTime start;
    DateTime ende;
};
PlanerFenster planerFenster(const QDate& tag);

// The status a run is shown with at `jetzt`: cancelled (also when the
// roster reports a cancellation), finished, the planned status before the
// departure, else running.
dispatch::TrainRunStatus angezeigterStatus(dispatch::TrainRunStatus status, const DateTime& abfahrt,
                                           const DateTime& ankunft, const DateTime& jetzt,
                                           bool ausfallImDienstplan = false);

// Local midnight of the plan day of a roster day document: the date value,
// else the document id, each only when it is an eight-digit text "yyyyMMdd"
// of a real calendar date.
std::optional<DateTime> planTagAusDokument(const VeylValue& datum, const QString& dokumentId);

// Whether a raw shift map of a day document counts as cancelled: the day is
// "storniert", the shift is flagged or of service type "ausfall", or all its
// runs with content are cancellations.
bool istAusfallSchicht(const VeylValue& schicht, const std::optional<VeylValue>& tagStatus = std::nullopt);
// Whether a raw shift map has a readable start and end time.
bool hatSchichtzeiten(const VeylValue& schicht);

// Links from a roster entry to the planned run it names: key "<user id>|<id
// of the reported run>", value the planned run's id.
using MeldeVerweise = QHash<QString, QString>;

// The runs the drivers reported in their roster days.
struct GemeldeteFahrten {
    std::vector<dispatch::TrainRun> fahrten;
    MeldeVerweise verweise;
    // Documents that could not be read (their runs read so far stay).
    QStringList unlesbareTage;
};
// Each train-run entry with a train number becomes a run "inherited_<day
// id>_<train number>" of the day's owner. Times fall back to the shift's,
// then to the plan day at 00:00; without an end the run lasts one hour. An
// entry with no time and no plan day is skipped.
GemeldeteFahrten gemeldeteFahrten(const QList<dispatch::PlannerDay>& tage, const DateTime& jetzt);

// The planned runs with the reported runs merged in, by departure. A
// reported run joins the planned run its entry links to, else the first
// planned run of the same person, train and departure day that no report has
// joined yet, else the first such planned run without driver (which then
// takes the reporter as driver); a planned run keeps its data, takes the
// reported times as actual times and is shown with the status these give.
// Planned runs with equal keys all stay in the list. A reported run that
// finds no planned run is listed itself. Driver-record ids translate to
// account ids through `fahrer`.
std::vector<dispatch::TrainRun> zusammenfuehren(const std::vector<dispatch::TrainRun>& geplant,
                                                const std::vector<dispatch::TrainRun>& gemeldet,
                                                const QList<personnel_file::TrainDriver>& fahrer,
                                                const DateTime& jetzt, const MeldeVerweise& verweise);

// The key of the tenant and the driver data the qualification basis depends
// on (ids, account ids, licence and fitness dates), independent of order.
QString qualiSchluessel(const QString& mandant, const QList<personnel_file::TrainDriver>& fahrer);

// The long name of a station short code (trimmed, any case); none when no
// entry has the code or its long name is blank.
std::optional<QString> langname(const QList<data_files::OperatingPoint>& stationen, const QString& code);

} // namespace veyl::veyl_commander
