#include "features/shift_swap/shift_swap_problem_texts.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

using swap::ShiftSwapProblem;

struct ProblemCase {
    ShiftSwapProblem problem;
    const char* german;
};

TEST(ShiftSwapProblemTextsTest, each_problem_has_its_own_message)
{
    const ProblemCase cases[] = {
        {ShiftSwapProblem::notInGroup, "Schichttausch gibt es nur innerhalb Ihrer Gruppe (Lokführer bzw. Kastelor)."},
        {ShiftSwapProblem::pastDay, "Der Tag ist vorbei."},
        {ShiftSwapProblem::duplicate, "Für diese Schicht läuft schon ein Angebot."},
        {ShiftSwapProblem::gone, "Das Angebot ist nicht mehr offen."},
        {ShiftSwapProblem::ownOffer, "Das ist Ihr eigenes Angebot."},
        {ShiftSwapProblem::notPending, "Der Tausch ist schon entschieden oder zurückgezogen."},
        {ShiftSwapProblem::invalidShift, "Die Schicht hat keine vollständigen Planzeiten."},
        {ShiftSwapProblem::reasonMissing, "Bitte eine Begründung eingeben."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shift_swap::problemText(veylGermanTexts(), c.problem), QString::fromUtf8(c.german)) << c.german;

    QSet<QString> texts;
    for (auto p : {ShiftSwapProblem::notInGroup, ShiftSwapProblem::pastDay, ShiftSwapProblem::duplicate,
                   ShiftSwapProblem::gone, ShiftSwapProblem::ownOffer, ShiftSwapProblem::notPending,
                   ShiftSwapProblem::invalidShift, ShiftSwapProblem::reasonMissing, ShiftSwapProblem::shiftChanged,
                   ShiftSwapProblem::swapChanged, ShiftSwapProblem::rosterUnreadable})
        texts.insert(shift_swap::problemText(veylGermanTexts(), p));
    EXPECT_EQ(texts.size(), 11);
}

} // namespace
} // namespace veyl
