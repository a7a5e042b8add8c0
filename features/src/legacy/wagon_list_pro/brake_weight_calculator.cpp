#include "brake_weight_calculator.h"

#include "rail/brake_rules.h"

namespace veyl::legacy::wagon_list_pro {

QString Bremsergebnis::toString() const
{
    return QStringLiteral("Bremsergebnis(") + QString::number(bremsgewicht) + QStringLiteral(" t")
        + (umstellgewichtFehlt ? QStringLiteral(", Umstellgewicht fehlt") : QString()) + QStringLiteral(")");
}

Bremsergebnis BrakeWeightCalculator::berechne(const BremsEingabe& e)
{
    // Decided before the cut-off test: a cut-off wagon still reports it.
    bool fehlt = false;
    if (!e.automatischeLastabbremsung)
        fehlt = e.dreistufig ? !(e.dreiUmstell1 > 0 && e.dreiUmstell2 > 0) : !(e.umstellgewicht > 0);

    if (e.bremseAus)
        return {0, fehlt};
    if (fehlt)
        return {e.dreistufig ? e.dreiLeer : e.leer, true};

    rail::LoadBraking braking;
    if (e.automatischeLastabbremsung)
        braking = rail::AutomaticLoadBraking{e.maxBremsgewicht};
    else if (e.dreistufig)
        braking = rail::ThreeStageLoadBraking{e.dreiUmstell1, e.dreiUmstell2, e.dreiLeer, e.dreiTeil, e.dreiVoll};
    else
        braking =
            rail::TwoStageLoadBraking{e.leer, e.beladen, e.umstellgewicht, rail::MissingChangeoverRule::alwaysEmpty};
    // An automatic braking without a highest braked weight brakes with nothing.
    return {rail::BrakedWeight::of(braking, e.gesamtgewicht).value_or(0), false};
}

double BrakeWeightCalculator::calculate(const BremsEingabe& eingabe)
{
    return berechne(eingabe).bremsgewicht;
}

} // namespace veyl::legacy::wagon_list_pro
