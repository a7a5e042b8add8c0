#pragma once

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace veyl::rail {

// The figures of one wagon that decide the line category it needs.
struct WagonLoad {
    double grossTonnes = 0;
    int axles = 0;                  // below 1 counts as 4
    std::optional<double> lengthM;  // metres; absent or not above zero: unknown
    QString label;

    QString toString() const;
    bool operator==(const WagonLoad&) const = default;
};

// A line category (after EN 15528) with the highest axle load (t) and the
// highest load per metre (t/m) it admits.
struct LineCategory {
    QString name;
    double maxAxleLoad = 0;
    double maxMetreLoad = 0;

    QString toString() const;
    bool operator==(const LineCategory&) const = default;
};

struct LineCategoryNoLoad {
    bool operator==(const LineCategoryNoLoad&) const = default;
};
struct LineCategoryFound {
    LineCategory category;
    bool operator==(const LineCategoryFound&) const = default;
};
struct LineCategoryAboveHighest {
    bool operator==(const LineCategoryAboveHighest&) const = default;
};

// No wagon carries weight / the lowest category that admits the loads /
// loads beyond every category.
using LineCategoryResult = std::variant<LineCategoryNoLoad, LineCategoryFound, LineCategoryAboveHighest>;

// A loaded wagon whose load per metre could not be computed.
struct WagonWithoutLength {
    int position = 0;  // 1-based, in the list of loads
    QString label;

    // "WagonWithoutLength(position, label)", for logs.
    QString toString() const;
    bool operator==(const WagonWithoutLength&) const = default;
};

struct TrainLoadAnalysis {
    LineCategoryResult result;
    std::vector<WagonWithoutLength> wagonsWithoutLength;

    bool operator==(const TrainLoadAnalysis&) const = default;
};

class LineCategoryCalculator {
public:
    LineCategoryCalculator() = delete;

    // The categories from the lowest to the highest, A … E5.
    static const std::vector<LineCategory>& categories();

    // Highest axle load and highest load per metre over the wagons that carry
    // weight (gross above zero), then fromLoads. A wagon without length still
    // counts for the axle load and is listed as without length.
    static TrainLoadAnalysis analyse(const std::vector<WagonLoad>& loads);

    // No load when the axle load is not above zero; else the first category
    // that admits both loads; else above the highest.
    static LineCategoryResult fromLoads(double maxAxleLoad, double maxMetreLoad);
};

} // namespace veyl::rail
