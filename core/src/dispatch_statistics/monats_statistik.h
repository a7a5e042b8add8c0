#pragma once

#include "revenue_estimate.h"

#include "payroll/surcharge_window.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <utility>
#include <vector>

namespace veyl::day_document {
class DayData;
struct ShiftSpecificData;
} // namespace veyl::day_document

namespace veyl::dispatch {
struct TrainRun;
}

namespace veyl::dispatch_statistics {

class AbrechnungsMonat;

// Euros per hour of a shift or run that no price list covers.
inline constexpr double kFallbackRateEur = 55.0;
// The most kilometres one train run counts with.
inline constexpr double kKilometreCap = 10000.0;

// The figures of one employee (keyed by name) in a month.
struct DriverBucket {
    double km = 0;
    double hours = 0;
    double revenue = 0;
    qint64 runs = 0;
    double nightHours = 0;
    double sundayHours = 0;
    qint64 workDays = 0;
    // Timed shifts by service-type label.
    QMap<QString, qint64> serviceTypes;
    // Euros by customer key.
    QMap<QString, double> customers;
    // Counted runs by route text.
    QMap<QString, qint64> routes;

    VeylMap toMap() const;
};

// The figures of one locomotive: roster runs add kilometres and runs,
// planner runs also hours.
struct LocoBucket {
    double km = 0;
    qint64 runs = 0;
    double hours = 0;

    VeylMap toMap() const;
};

// The thirteen figures of one month.
struct StatistikZahlen {
    double totalKm = 0;
    // Estimated roster shifts and planner runs, plus the billed hours.
    double totalHours = 0;
    // Euros: estimated plus billed.
    double totalRevenue = 0;
    double totalNightHours = 0;
    double totalSundayHours = 0;
    qint64 runCount = 0;
    // (account, roster day) pairs with at least one timed shift.
    qint64 workDays = 0;
    QMap<QString, DriverBucket> driverStats;
    QMap<QString, LocoBucket> locoStats;
    QMap<QString, double> customerRevenue;
    QMap<QString, qint64> customerRuns;
    QMap<QString, qint64> routeCounts;
    QMap<QString, qint64> serviceTypeCounts;

    // The stored form: the thirteen keys "totalKm" … "serviceTypeCounts".
    VeylMap toFigures() const;
};

// Sources left out because they could not be read; each counted, none
// hiding the others.
struct UebersprungeneQuellen {
    int konten = 0;
    int tage = 0;
    int fahrten = 0;

    bool operator==(const UebersprungeneQuellen&) const = default;
};

// One month of dispatch statistics.
struct VeylStatistik {
    StatistikZahlen figures;
    RevenueEstimate estimate;
    // The session may read price lists (owner, admin, accounting).
    bool mayOpenPriceLists = false;
    UebersprungeneQuellen uebersprungen;
};

// One month of the six-month trend.
struct TrendEintrag {
    // German short month name ("Jan.").
    QString label;
    // The first day of the month, local midnight.
    DateTime month;
    double km = 0;
    double hours = 0;
    double revenue = 0;
    bool revenueEstimated = false;
};

// The first days of the six months ending with the month of `month`,
// oldest first.
QList<QDate> trendMonate(const QDate& month);
TrendEintrag trendEintrag(const QDate& firstOfMonth, const VeylStatistik& statistik);

// The revenue customer of a roster shift: its customer, else its client
// name, else the customer of its first train run that names one; trimmed,
// empty when there is none.
QString effectiveCustomer(const day_document::ShiftSpecificData& shift);

// The kilometres of one run: end minus start mileage clamped to 0 …
// 10,000; 0 when a reading is missing.
double kilometresOf(const std::optional<double>& startMileage, const std::optional<double>& endMileage);

// The computation of one month over sources read elsewhere: feed the
// accounts one after another, then the planner's runs, then take the
// result once. Without a billing month every shift and run is estimated.
//
// Spans whose end lies before their start end at the same clock time on
// the next calendar day (a night across a clock change has 7 or 9 hours).
// Cancelled planner runs count neither as runs nor as kilometres.
class MonatsRechnung {
public:
    // `billing` (may be null) must outlive the computation.
    MonatsRechnung(int year, int month, const AbrechnungsMonat* billing);

    DateTime monthStart() const { return m_monthStart; }
    // The last second of the month.
    DateTime monthEnd() const { return m_monthEnd; }
    DateTime nextMonthStart() const { return m_nextMonthStart; }

    // One account's roster days of the month (day key, day) in key order.
    void konto(const QString& userId, const QString& name, const payroll::SurchargeWindow& window,
               const std::vector<std::pair<QString, day_document::DayData>>& days);
    // The tenant's planner runs of the month; runs outside it are left out.
    void planerFahrten(const QList<dispatch::TrainRun>& runs);
    void uebersprungen(const UebersprungeneQuellen& counts);

    // Adds the billed part and hands the result over; call once.
    VeylStatistik ergebnis(bool mayOpenPriceLists);

private:
    DriverBucket& bucket(const QString& name);
    void schicht(const QString& userId, const QString& name, const QString& dayKey, const day_document::DayData& day,
                 const day_document::ShiftSpecificData& shift, const payroll::SurchargeWindow& window, bool& worked);

    const AbrechnungsMonat* m_billing;
    DateTime m_monthStart;
    DateTime m_monthEnd;
    DateTime m_nextMonthStart;
    QSet<QString> m_billedRunKeys;
    QSet<QString> m_runKeys;
    EstimateLedger m_ledger;
    VeylStatistik m_result;
};

} // namespace veyl::dispatch_statistics
