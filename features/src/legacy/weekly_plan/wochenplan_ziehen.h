#pragma once

#include "legacy/weekly_plan/wochenplan_aufrufe.h"

#include <optional>

class QMimeData;

namespace veyl::legacy::weekly_plan {

// The MIME type a dragged day entry travels under inside the program.
inline constexpr const char* kWochenplanZiehTyp = "application/x-veyl-wochenplan-tag";

// A day entry packed for a drag (the caller owns the result).
QMimeData* wochenplanZiehDaten(const ShiftDragData& daten);
// The day entry a drag carries; none for any other drag or a damaged payload.
std::optional<ShiftDragData> wochenplanZiehDatenLesen(const QMimeData* mime);

} // namespace veyl::legacy::weekly_plan
