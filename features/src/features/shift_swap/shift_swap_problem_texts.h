#pragma once

#include "swap/shift_swap.h"

#include <QString>

namespace veyl {
class VeylLocalizations;
}

namespace veyl::shift_swap {

// The message that tells the user why a swap action was refused.
QString problemText(const VeylLocalizations& texts, swap::ShiftSwapProblem problem);

} // namespace veyl::shift_swap
