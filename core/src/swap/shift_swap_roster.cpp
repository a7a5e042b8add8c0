#include "swap/shift_swap_roster.h"

// Interim definitions so that users of these rules link until the rules land.
namespace veyl::swap {

std::optional<QString> ShiftDocumentLabel::of(const std::optional<QString>&, const std::optional<DateTime>&)
{
    return std::nullopt;
}

std::pair<std::optional<DateTime>, std::optional<DateTime>> ShiftSwapRoster::planTimes(const VeylMap&)
{
    return {};
}
std::optional<QString> ShiftSwapRoster::label(const VeylMap&) { return std::nullopt; }
QList<std::optional<QString>> ShiftSwapRoster::labels(const VeylMap&) { return {}; }
std::optional<ShiftSwapShift> ShiftSwapRoster::slotOf(const VeylMap&, const QString&, int) { return std::nullopt; }
bool ShiftSwapRoster::stillThere(const VeylMap&, const ShiftSwapShift&) { return false; }
bool ShiftSwapRoster::hasActuals(const VeylMap&, const DateTime&) { return false; }
QSet<QString> ShiftSwapRoster::trainNumbers(const VeylMap&) { return {}; }
QList<LinkedRun> ShiftSwapRoster::linkedRuns(const VeylMap&, const DateTime&, const QList<dispatch::TrainRun>&,
                                             const QSet<QString>&)
{
    return {};
}
RosterAfter ShiftSwapRoster::after(const std::optional<VeylMap>&, const DateTime&, const QList<VeylMap>&,
                                   const QList<int>&)
{
    return {};
}

} // namespace veyl::swap
