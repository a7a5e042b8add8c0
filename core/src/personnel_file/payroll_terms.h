#pragma once

#include "value/veyl_value.h"

#include <QString>

#include <optional>

namespace veyl::personnel_file {

// The basis of the work-train allowance, stored by its name.
enum class WorkTrainRateBasis { perShift, perHour };

namespace WorkTrainRateBases {
QString name(WorkTrainRateBasis basis);
// The basis whose name equals the stored value; anything else gives none.
std::optional<WorkTrainRateBasis> tryParse(const VeylValue& value);
} // namespace WorkTrainRateBases

// An allowance for work-train shifts on top of the hourly wage, in whole cents.
struct WorkTrainRate {
    WorkTrainRateBasis basis = WorkTrainRateBasis::perShift;
    qint64 cents = 0;

    // Both given and more than 0 cents; else none.
    static std::optional<WorkTrainRate> of(std::optional<WorkTrainRateBasis> basis, std::optional<qint64> cents);
    bool operator==(const WorkTrainRate&) const = default;
};

// Rule for hours below the monthly target.
namespace MinusstundenRegel {
inline constexpr auto sollBezahlen = u"sollBezahlen";
bool isValid(const std::optional<QString>& value);
} // namespace MinusstundenRegel

// How travel time is paid.
namespace TravelPayMode {
bool isValid(const std::optional<QString>& value);
} // namespace TravelPayMode

// Travel-time pay as the tenant and the contract settle it.
struct TravelPayRule {
    QString mode;
    double value = 0; // euros per hour ("fixed") or a fraction of the hourly wage ("percent")
    bool surcharges = false;
    bool payOnFixedSalary = false;
    bool billable = true;
    std::optional<int> windowStartHour;
    std::optional<int> windowEndHour;

    bool operator==(const TravelPayRule&) const = default;
};

// Kinds of the bonus and advance items: "praemie", "abschlag".
namespace LohnPostenArt {
bool isValid(const QString& value);
} // namespace LohnPostenArt

// Reasons of a time-account booking: "auszahlung", "freizeitausgleich", "korrektur".
namespace OvertimeReason {
bool isValid(const std::optional<QString>& value);
} // namespace OvertimeReason

} // namespace veyl::personnel_file
