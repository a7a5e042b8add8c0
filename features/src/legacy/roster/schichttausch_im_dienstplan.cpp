#include "legacy/roster/schichttausch_im_dienstplan.h"

#include "day_document/day_data.h"
#include "roster/day_keys.h"
#include "shift_documents/shift_document_check.h"
#include "store/veyl_store.h"
#include "swap/shift_swap_repository.h"

namespace veyl::legacy::roster {

using day_document::DayData;
using day_document::ShiftSpecificData;

bool schichttauschAnbietbar(const swap::ShiftSwapRepository* repository, const DateTime& date, const DayData& day,
                            int shiftIndex, const DateTime& today)
{
    // Without a session the user has no groups.
    if (!repository || repository->myGroups().isEmpty())
        return false;
    if (day.isAcknowledged || day.dayStatus != day_document::DayStatus::none || shiftIndex < 0)
        return false;
    if (shiftIndex >= int(day.shifts.size()) || day.shifts[std::size_t(shiftIndex)].isCancelled)
        return false;
    return veyl::roster::day_keys::dayKeyOf(date) >= veyl::roster::day_keys::dayKeyOf(today);
}

std::optional<swap::ShiftSwapShift> schichttauschSchicht(const DateTime& date, const DayData& day, int shiftIndex)
{
    if (shiftIndex < 0 || shiftIndex >= int(day.shifts.size()))
        return std::nullopt;
    const ShiftSpecificData& shift = day.shifts[std::size_t(shiftIndex)];
    return swap::ShiftSwapShift::fromTimes(
        veyl::roster::day_keys::dayKeyOf(date), shiftIndex, shift.scheduleStartTime, shift.scheduleEndTime,
        shift_documents::ShiftDocumentLabel::of(shift.clientName.text(), shift.scheduleStartTime));
}

} // namespace veyl::legacy::roster
