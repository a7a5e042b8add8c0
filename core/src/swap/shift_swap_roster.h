#pragma once

#include "dispatch/train_run.h"
#include "swap/shift_swap.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

namespace veyl::swap {

// The short label a shift is named by on shift papers and in swaps: the start
// time and the client, "06:00 · DB Cargo"; at most 80 code points.
namespace ShiftDocumentLabel {
std::optional<QString> of(const std::optional<QString>& clientName, const std::optional<DateTime>& start);
} // namespace ShiftDocumentLabel

// A planned run that belongs to a person's shift: as its driver, or else as
// its Kastelor.
struct LinkedRun {
    bool asDriver = false;
    ::veyl::dispatch::TrainRun run;
};

// The day with shifts taken out and added: the positions the added shifts got
// and the day's new shift fields.
struct RosterAfter {
    QList<int> addedIndexes;
    ::veyl::VeylMap fields;
};

// The rules of a swap on the raw maps of roster day documents. Shift maps are
// entries of a day's effective shift list; their position is the shift index.
namespace ShiftSwapRoster {
std::pair<std::optional<DateTime>, std::optional<DateTime>> planTimes(const ::veyl::VeylMap& shift);
std::optional<QString> label(const ::veyl::VeylMap& shift);
QList<std::optional<QString>> labels(const ::veyl::VeylMap& day);
std::optional<ShiftSwapShift> slotOf(const ::veyl::VeylMap& day, const QString& dayKey, int shiftIndex);
bool stillThere(const ::veyl::VeylMap& day, const ShiftSwapShift& slot);
bool hasActuals(const ::veyl::VeylMap& shift, const DateTime& day);
QSet<QString> trainNumbers(const ::veyl::VeylMap& shift);
QList<LinkedRun> linkedRuns(const ::veyl::VeylMap& shift, const DateTime& day,
                            const QList<::veyl::dispatch::TrainRun>& plannedRuns, const QSet<QString>& personIds);
RosterAfter after(const std::optional<::veyl::VeylMap>& day, const DateTime& date, const QList<::veyl::VeylMap>& add,
                  const QList<int>& remove);
} // namespace ShiftSwapRoster

} // namespace veyl::swap
