#pragma once

#include "rail/wagon.h"

#include <QString>

namespace veyl {
class VeylLocalizations;
}

namespace veyl::wagons {

// The label of the field that holds a requirement (the catalogue text of
// the same key).
QString wagonRequirementName(const VeylLocalizations& texts, rail::WagonRequirement requirement);

// The names of the wagon's missing requirements in requirement order,
// joined by ", "; empty when nothing is missing.
QString missingRequirementNames(const VeylLocalizations& texts, const rail::Wagon& wagon);

} // namespace veyl::wagons
