#pragma once

#include "time/date_time.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace veyl::payroll {

// Minutes of one span that earn a night, Sunday or public-holiday surcharge.
struct ZuschlagZeitlage {
    int nacht = 0;
    int sonntag = 0;
    int feiertag = 0;

    bool operator==(const ZuschlagZeitlage&) const = default;
};

// Whether a calendar date is a public holiday of the federal state.
using IsPublicHoliday = std::function<bool(const QDate& date, const QString& federalState)>;

// The night window as whole hours: the first hour inside it and the first
// hour after it; it wraps past midnight when the end is below the start.
struct SurchargeWindow {
    int surchargeStartHour = 22;
    int surchargeEndHour = 6;

    // The employee's own window, else the tenant's, else 22 to 6; a window
    // counts only when both of its hours are given and lie in 0 to 23.
    static SurchargeWindow resolve(std::optional<int> employeeEndHour, std::optional<int> employeeStartHour,
                                   std::optional<int> tenantEndHour, std::optional<int> tenantStartHour);

    // "22:00–06:00".
    QString toString() const;
    bool operator==(const SurchargeWindow&) const = default;
};

// The window as stored for a tenant or an employee: each hour optional.
struct SurchargeWindowConfig {
    std::optional<int> surchargeStartHour;
    std::optional<int> surchargeEndHour;

    bool operator==(const SurchargeWindowConfig&) const = default;
};

// Counts the elapsed minutes from `start` to `end` outside the pauses (each
// a start/end pair, end excluded). A holiday minute is never also a Sunday
// minute; a night minute on a Sunday or holiday counts as night only when
// `cumulate` is set. The holiday question is asked once per calendar day.
ZuschlagZeitlage berechneZeitlage(const QString& federalState, const DateTime& end, bool cumulate,
                                  int windowEndHour, int windowStartHour,
                                  const std::vector<std::pair<DateTime, DateTime>>& pauses,
                                  const DateTime& start, const IsPublicHoliday& isPublicHoliday);

} // namespace veyl::payroll
