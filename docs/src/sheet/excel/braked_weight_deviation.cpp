#include "braked_weight_deviation.h"

#include "errors/errors.h"

#include <cmath>

namespace veyl::docs {

double round2(double x)
{
    if (!std::isfinite(x))
        throw ArgumentError(QStringLiteral("Keine endliche Zahl"), QStringLiteral("x"), x);
    return std::round(x * 100) / 100;
}

std::optional<BrakedWeightDeviation> brakedWeightDeviation(double workbookTonnes, double rulebookTonnes)
{
    const double a = round2(workbookTonnes);
    const double b = round2(rulebookTonnes);
    const double d = a - b;
    if (d == 0 || std::abs(d) < 0.1)
        return std::nullopt;
    return BrakedWeightDeviation{a, b};
}

} // namespace veyl::docs
