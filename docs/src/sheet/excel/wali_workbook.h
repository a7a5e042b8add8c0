#pragma once

#include "braked_weight_deviation.h"
#include "wali_records.h"

#include "rail/brake_rules.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace veyl::rail {
struct Locomotive;
struct TrainCalculation;
struct TrainPosition;
} // namespace veyl::rail

namespace veyl::docs {

struct WaliWorkbookResult {
    QByteArray bytes;
    int damagedWagonsNotEntered = 0;
    int wagonsNotEntered = 0;
    // The braked weight of the form (its first 53 wagons, its deduction
    // bands) against the calculation's; none when they agree to 0.1 t.
    std::optional<BrakedWeightDeviation> deviation;
};

struct WaliWorkbookOptions {
    bool hasDangerousGoods = false;
    WaliWuProtocol protocol;
    bool roundLoad = false;
    bool roundTotal = false;
};

// The customer's wagon-list workbook: five sheets from the template layout,
// filled with the train, its formula results stored, saved and repaired.
// Asset reads and saving are synchronous; every failure propagates and no
// partial result is returned (the workbook lives only inside the call).
class WaliWorkbook {
public:
    WaliWorkbook() = delete;

    static WaliWorkbookResult buildWagonList(const rail::TrainCalculation& calculation, const WaliHeader& header,
                                             const rail::Locomotive& locomotive,
                                             const std::vector<rail::TrainPosition>& positions, bool shortClass,
                                             rail::TimetableBrakePosition timetableBrakePosition,
                                             const WaliWorkbookOptions& options = {});
};

} // namespace veyl::docs
