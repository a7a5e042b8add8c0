#include "shift_swap_problem_texts.h"

#include "veyl_localizations.h"

namespace veyl::shift_swap {

QString problemText(const VeylLocalizations& texts, swap::ShiftSwapProblem problem)
{
    using swap::ShiftSwapProblem;
    switch (problem) {
    case ShiftSwapProblem::notInGroup:
        return texts.shiftSwapProblemNotInGroup();
    case ShiftSwapProblem::pastDay:
        return texts.shiftSwapProblemPastDay();
    case ShiftSwapProblem::duplicate:
        return texts.shiftSwapProblemDuplicate();
    case ShiftSwapProblem::gone:
        return texts.shiftSwapProblemGone();
    case ShiftSwapProblem::ownOffer:
        return texts.shiftSwapProblemOwnOffer();
    case ShiftSwapProblem::notPending:
        return texts.shiftSwapProblemNotPending();
    case ShiftSwapProblem::invalidShift:
        return texts.shiftSwapProblemInvalidShift();
    case ShiftSwapProblem::reasonMissing:
        return texts.shiftSwapProblemReasonMissing();
    case ShiftSwapProblem::shiftChanged:
        return texts.shiftSwapProblemShiftChanged();
    case ShiftSwapProblem::swapChanged:
        return texts.shiftSwapProblemSwapChanged();
    case ShiftSwapProblem::rosterUnreadable:
        return texts.shiftSwapProblemRosterUnreadable();
    }
    return {};
}

} // namespace veyl::shift_swap
