#pragma once

#include <optional>

namespace veyl::docs {

// The braked weight a customer form computes against the rulebook's, both
// rounded to two decimals. The forms' own deduction bands differ from the
// rulebook in places (and they hold only so many wagons), so every export
// that writes such a form shows this deviation to the user.
struct BrakedWeightDeviation {
    double workbookTonnes = 0;
    double rulebookTonnes = 0;
    bool operator==(const BrakedWeightDeviation&) const = default;
};

// x × 100 rounded to the nearest whole number (halves away from zero), / 100,
// on the binary value as it is: 2.675 gives 2.68, 1.005 gives 1.0 (its
// product lies just under 100.5). ArgumentError for a non-finite x.
double round2(double x);

// None when both round to values less than 0.1 t apart.
std::optional<BrakedWeightDeviation> brakedWeightDeviation(double workbookTonnes, double rulebookTonnes);

} // namespace veyl::docs
