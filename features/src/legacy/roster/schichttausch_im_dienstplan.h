#pragma once

#include "features/shift_swap/shift_swap_texts.h"

#include "swap/shift_swap.h"
#include "time/date_time.h"

#include <memory>
#include <optional>

namespace veyl::day_document {
class DayData;
}

namespace veyl::swap {
class ShiftSwapRepository;
}

namespace veyl::legacy::roster {

// A swap repository over the registered store and session source; null
// when either is not registered.
using shift_swap::shiftSwapRepositoryFromDi;

// Whether the shift may be offered for a swap: a repository and a user in
// at least one swap group, a day that is not acknowledged with the status
// `none`, an existing shift that is not cancelled, and a day not before
// today (today itself counts).
bool schichttauschAnbietbar(const swap::ShiftSwapRepository* repository, const DateTime& date,
                            const day_document::DayData& day, int shiftIndex,
                            const DateTime& today = DateTime::now());

// The swap slot of the shift from its planned times and its label; none for
// an index outside the shifts and for a shift without both planned times.
std::optional<swap::ShiftSwapShift> schichttauschSchicht(const DateTime& date, const day_document::DayData& day,
                                                         int shiftIndex);

} // namespace veyl::legacy::roster
