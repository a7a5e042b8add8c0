#include "logbook_totals.h"

#include "number/veyl_number.h"

namespace veyl::logbook {

qint64 LogbookTotals::kmOf(TripKind kind) const
{
    const auto it = kmByKind.find(kind);
    return it == kmByKind.end() ? 0 : it->second;
}

LogbookTotals LogbookTotals::of(const QList<LogbookTrip>& trips)
{
    LogbookTotals totals;
    double cost = 0;
    for (const LogbookTrip& t : trips) {
        if (!t.isActive())
            continue;
        ++totals.tripCount;
        if (t.endKm && *t.endKm <= t.startKm)
            continue;
        const qint64 km = t.endKm ? *t.endKm - t.startKm : 0;
        totals.totalKm += km;
        totals.kmByKind[t.kind] += km;
        if (t.kind == TripKind::business)
            cost += t.costEur;
    }
    totals.businessCostEur = VeylNumber::round(2, cost);
    return totals;
}

std::map<int, LogbookTotals> LogbookTotals::byMonth(const QList<LogbookTrip>& trips)
{
    std::map<int, QList<LogbookTrip>> groups;
    for (const LogbookTrip& t : trips) {
        if (t.isActive())
            groups[t.start.year() * 100 + t.start.month()].append(t);
    }
    std::map<int, LogbookTotals> out;
    for (const auto& [key, group] : groups)
        out.emplace(key, of(group));
    return out;
}

} // namespace veyl::logbook
