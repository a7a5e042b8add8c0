#include "rail/line_category.h"

#include <algorithm>

namespace veyl::rail {

QString WagonLoad::toString() const
{
    return QStringLiteral("WagonLoad(%1, %2 t, %3 axles)").arg(label).arg(grossTonnes).arg(axles);
}

QString LineCategory::toString() const
{
    return QStringLiteral("LineCategory(%1, %2 t, %3 t/m)").arg(name).arg(maxAxleLoad).arg(maxMetreLoad);
}

QString WagonWithoutLength::toString() const
{
    return QStringLiteral("WagonWithoutLength(%1, %2)").arg(position).arg(label);
}

const std::vector<LineCategory>& LineCategoryCalculator::categories()
{
    static const std::vector<LineCategory> kCategories = {
        {QStringLiteral("A"), 16.0, 5.0},  {QStringLiteral("B1"), 18.0, 5.0}, {QStringLiteral("B2"), 18.0, 6.4},
        {QStringLiteral("C2"), 20.0, 6.4}, {QStringLiteral("C3"), 20.0, 7.2}, {QStringLiteral("C4"), 20.0, 8.0},
        {QStringLiteral("D2"), 22.5, 6.4}, {QStringLiteral("D3"), 22.5, 7.2}, {QStringLiteral("D4"), 22.5, 8.0},
        {QStringLiteral("E4"), 25.0, 8.0}, {QStringLiteral("E5"), 25.0, 8.8},
    };
    return kCategories;
}

TrainLoadAnalysis LineCategoryCalculator::analyse(const std::vector<WagonLoad>& loads)
{
    double maxAxleLoad = 0;
    double maxMetreLoad = 0;
    std::vector<WagonWithoutLength> withoutLength;
    for (size_t i = 0; i < loads.size(); ++i) {
        const WagonLoad& load = loads[i];
        if (!(load.grossTonnes > 0)) continue;
        const int axles = load.axles < 1 ? 4 : load.axles;
        maxAxleLoad = std::max(maxAxleLoad, load.grossTonnes / axles);
        if (load.lengthM && *load.lengthM > 0) {
            maxMetreLoad = std::max(maxMetreLoad, load.grossTonnes / *load.lengthM);
        } else {
            withoutLength.push_back({int(i) + 1, load.label});
        }
    }
    return {fromLoads(maxAxleLoad, maxMetreLoad), std::move(withoutLength)};
}

LineCategoryResult LineCategoryCalculator::fromLoads(double maxAxleLoad, double maxMetreLoad)
{
    if (!(maxAxleLoad > 0)) return LineCategoryNoLoad{};
    for (const LineCategory& category : categories()) {
        if (category.maxAxleLoad >= maxAxleLoad && category.maxMetreLoad >= maxMetreLoad) {
            return LineCategoryFound{category};
        }
    }
    return LineCategoryAboveHighest{};
}

} // namespace veyl::rail
