#pragma once

#include "day_document/day_data.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QString>

#include <optional>
#include <utility>

namespace veyl::dispatch {

struct TrainRun;

// How a planned run is written into the roster days of its people. Pure
// changes of a day in memory; the planner service reads, changes and writes
// the day in one store transaction.
namespace RosterSync {

// The key tying a run taken over from a roster day to that day: the trimmed
// user id, "/", the day key.
QString berichtKennung(const QString& userId, const DateTime& date);
// The day and the user id of a report key; none unless it has exactly two
// parts, a non-empty first part and a valid day key as second.
std::optional<std::pair<DateTime, QString>> berichtAus(const std::optional<QString>& text);

// The roster entry of a planned run; it carries no link to the run.
day_document::TrainRunEntry entryOfRun(const TrainRun& run);

// The day's remark with the run's remark as its line "Zug <number>: <remark>":
// a line of the same train is replaced, else the line is appended; what the
// office wrote stays.
QString withRunRemark(const QString& dayRemark, const QString& trainNumber, const QString& runRemark);

// The driver's day with the run written into it: a new day when there is
// none, a day off becomes a working day, the run replaces the planned values
// of the first entry of its train number or goes into the first shift. What
// the employee recorded in a matching entry (times, mileage, loco, link)
// stays.
day_document::DayData withDriverRun(const std::optional<day_document::DayData>& stored, const TrainRun& run);

// The Kastelor's day with a preparation shift two hours before departure,
// unless a shift already prepares this train (activity containing
// "Wagenuntersuchung", remarks naming the train number as a whole word).
// The flag says whether a shift was added.
std::pair<day_document::DayData, bool> withKastelorPreparation(const std::optional<day_document::DayData>& stored,
                                                               const TrainRun& run);

// Whether a shift is this planner's untouched preparation shift for the
// train (nothing recorded in it since it was planned).
bool isUntouchedPreparation(const day_document::ShiftSpecificData& shift, const QString& trainNumber);

// Removes every entry of the train number from every shift; the count of
// entries removed.
int removeRun(day_document::DayData& day, const QString& trainNumber);

// The shifts with at most one entry linked to (or unlinked from) the run;
// none when no entry changed. An entry linked to another run is never taken.
std::optional<VeylList> linkReport(const VeylValue& shifts, const QString& trainNumber, const QString& runId,
                                   bool link = true);

// Whether two days differ in what is stored, the save time left aside.
bool differs(const day_document::DayData& before, const day_document::DayData& after);

// The messages for the people concerned.
QString driverMessage(const TrainRun& run);
QString kastelorMessage(const TrainRun& run);
QString removalMessage(const QString& trainNumber, const DateTime& date);

} // namespace RosterSync

} // namespace veyl::dispatch
