#pragma once

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace veyl {

// A retention period as the rule states it. The three parts are kept as
// written: 24 months and 2 years print and serialise differently and are not
// equal, although they order as the same length.
class RetentionPeriod {
public:
    // Refuses a negative part with an ArgumentError.
    RetentionPeriod(int years, int months, int days);

    static RetentionPeriod ofYears(int years) { return RetentionPeriod(years, 0, 0); }
    static RetentionPeriod ofMonths(int months) { return RetentionPeriod(0, months, 0); }
    static RetentionPeriod ofDays(int days) { return RetentionPeriod(0, 0, days); }

    int years() const { return m_years; }
    int months() const { return m_months; }
    int days() const { return m_days; }

    // By total months (years × 12 + months) first, then by days.
    int compareTo(const RetentionPeriod& other) const;
    bool operator<(const RetentionPeriod& other) const { return compareTo(other) < 0; }
    // The same three parts.
    bool operator==(const RetentionPeriod& other) const = default;

    // "RetentionPeriod(1y 0m 0d)".
    QString toString() const;
    // "years", "months", "days" in this order, each only when not 0.
    VeylMap toJson() const;

    // A stored period: a map whose "years", "months" and "days" are whole
    // numbers (a floating-point number without fraction counts as one). A
    // missing, negative or unreadable part, or all three 0, give none; so
    // does a part above 2147483647.
    static std::optional<RetentionPeriod> tryParse(const VeylValue& stored);

    // When a period that begins at `start` ends: the months are counted on
    // the calendar (a day past the end of the target month becomes its last
    // day), the start's hour, minute and second are kept in the start's time
    // base with the fraction of a second dropped, then the days are added as
    // exact 24-hour steps. An end beyond the calendar's range is refused with
    // an ArgumentError.
    DateTime endFrom(const DateTime& start) const;

private:
    int m_years;
    int m_months;
    int m_days;
};

size_t qHash(const RetentionPeriod& period, size_t seed = 0);

// A tenant's own period for one collection, from the tenant's privacy data.
struct RetentionOverride {
    RetentionPeriod period;
};

// Whose period applies to a tenant. The order is the order of declaration.
enum class RetentionSource { table, tenant, statutoryMinimum };
QString retentionSourceName(RetentionSource source);

// The effective period of a collection for one tenant; none when the table
// has no period and the tenant set none.
struct RetentionResolution {
    std::optional<RetentionPeriod> period;
    RetentionSource source = RetentionSource::table;

    bool operator==(const RetentionResolution&) const = default;
};

} // namespace veyl
