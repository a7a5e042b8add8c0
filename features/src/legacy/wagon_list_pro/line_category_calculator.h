#pragma once

#include <QList>
#include <QString>

namespace veyl {
class VeylMap;
}

namespace veyl::legacy::wagon_list_pro {

struct WagonData;

// The line category one wagon or a train needs, with the loads it was
// found from (unrounded): t per axle, t per metre.
struct UicResult {
    QString klasse; // a category name, "> E5" beyond the table, "-" when not computable
    double achslast = 0;
    double meterlast = 0;

    bool operator==(const UicResult&) const = default;
};

// Line categories of wagon records. The categories and the classification
// of a pair of loads are core's; a wagon counts when it carries weight and
// has axles and a length.
class UicCalculator {
public:
    UicCalculator() = delete;

    // The category table as maps with "name", "axle" and "meter", A … E5.
    static const QList<VeylMap>& classes();

    // "-" with 0 and 0 without weight, axles or length.
    static UicResult berechneFuerWagen(const WagonData& wagen);
    // The greatest axle load and the greatest metre load over the wagons
    // that count (they may come from different wagons); "A" with 0 and 0
    // when none counts, "-" for an empty train.
    static UicResult berechneFuerZug(const QList<WagonData>& wagen);
};

// The category of the wagon lists' summary bar from loads the caller
// computed: "A" for an axle load not above 0, else the category or "> E5".
class LineCategoryCalculator {
public:
    LineCategoryCalculator() = delete;

    static QString fromLoads(double achslast, double meterlast);
};

} // namespace veyl::legacy::wagon_list_pro
