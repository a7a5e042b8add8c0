#pragma once

#include <QString>

namespace veyl::legacy::wagon_list_pro {

// The braked weight of one wagon and whether its brake kind lacks the
// change-over weight it needs. Tonnes.
struct Bremsergebnis {
    // 0 when the brake is cut off.
    double bremsgewicht = 0;
    // Unless the brake is cut off, the braked weight was then taken from the
    // empty setting.
    bool umstellgewichtFehlt = false;

    // "Bremsergebnis(40 t)" or "Bremsergebnis(22 t, Umstellgewicht fehlt)".
    QString toString() const;
    bool operator==(const Bremsergebnis&) const = default;
};

// The inputs of the calculation, in the order of the wagon entry form.
// Weights in tonnes.
struct BremsEingabe {
    bool automatischeLastabbremsung = false;
    bool bremseAus = false;
    bool dreistufig = false;
    double beladen = 0;         // two-stage: loaded
    double leer = 0;            // two-stage: empty
    double dreiLeer = 0;        // three-stage: empty
    double dreiTeil = 0;        // three-stage: partial
    double dreiVoll = 0;        // three-stage: full
    double gesamtgewicht = 0;   // tare plus load
    double maxBremsgewicht = 0; // automatic load braking: highest braked weight
    double dreiUmstell1 = 0;    // three-stage: empty to partial
    double dreiUmstell2 = 0;    // three-stage: partial to full
    double umstellgewicht = 0;  // two-stage
};

// The braked weight of a wagon from its brake inscriptions and its total
// weight. Automatic load braking wins over the three-stage flag. A total
// weight equal to a change-over weight counts as the heavier setting; the
// stages themselves are core's load-braking rules.
class BrakeWeightCalculator {
public:
    BrakeWeightCalculator() = delete;

    static Bremsergebnis berechne(const BremsEingabe& eingabe);
    // The braked weight of berechne.
    static double calculate(const BremsEingabe& eingabe);
};

} // namespace veyl::legacy::wagon_list_pro
