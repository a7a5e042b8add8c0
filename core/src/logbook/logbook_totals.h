#pragma once

#include "logbook/logbook_trip.h"

#include <QList>

#include <map>

namespace veyl::logbook {

// The kilometre and cost totals of the logbook's reports, over active trips.
struct LogbookTotals {
    qint64 totalKm = 0;
    std::map<TripKind, qint64> kmByKind;
    int tripCount = 0;
    // Euro, rounded to cents.
    double businessCostEur = 0;

    // 0 for a kind without trips.
    qint64 kmOf(TripKind kind) const;

    // Every active trip counts; one whose end reading is not above its start
    // reading adds no kilometres and no cost.
    static LogbookTotals of(const QList<LogbookTrip>& trips);
    // The totals per month of the trips' start, keyed year × 100 + month
    // (202503), in ascending order.
    static std::map<int, LogbookTotals> byMonth(const QList<LogbookTrip>& trips);

    bool operator==(const LogbookTotals&) const = default;
};

} // namespace veyl::logbook
