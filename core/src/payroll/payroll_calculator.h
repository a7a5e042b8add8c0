#pragma once

#include "surcharge_window.h"

#include "time/date_time.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace veyl::day_document {
class DayData;
}

namespace veyl::personnel_file {
struct HrEmployeeData;
}

namespace veyl::payroll {

// A working interval of a day: start included, end excluded.
using ZeitIntervall = std::pair<DateTime, DateTime>;

// The pay-relevant durations of one roster day. The minute counts are whole
// minutes; a public holiday that falls on a Sunday counts as holiday only,
// and a night minute counts as night and, on a Sunday or holiday, also in
// the matching night-on field.
struct DailyPayrollResult {
    Duration workedDuration{0};
    // Worked time above the planned time, never negative.
    Duration overtimeDuration{0};
    Duration nightDuration{0};
    Duration sundayDuration{0};
    Duration holidayDuration{0};
    Duration nightOnSundayDuration{0};
    Duration nightOnHolidayDuration{0};
    // Euros after the breakfast deduction.
    double perDiem = 0;
    // The working intervals the minutes were counted over, shift by shift;
    // their lengths add up to the worked time.
    std::vector<ZeitIntervall> intervals;
};

// What the callers pass besides the day: the day after, the break rule of
// the caller (billing passes the customer's, and it wins) or of the tenant,
// and how public holidays are told (none: no day is a holiday).
struct DayPayOptions {
    const day_document::DayData* nextDayData = nullptr;
    std::optional<bool> overridePayBreakTime;
    std::optional<bool> tenantPayBreakTime;
    IsPublicHoliday isPublicHoliday;
};

// The day pay calculator used by staffing billing (one shift per call) and
// by the payroll export (every roster day). Pure and synchronous.
//
// Two rules differ from a naive reading of the stored times: an end before
// its start (shift, planned time, pause entry) lies at the same clock time on
// the next calendar day, so a night across a clock change is 7 or 9 hours;
// and the pauses are deducted as their union clipped to the shift, so a pause
// partly outside the shift, or two overlapping pauses, never take more than
// the time they actually cover.
namespace PayrollCalculator {

DailyPayrollResult calculateDay(const day_document::DayData& day, const day_document::DayData* previousDay,
                                const DateTime& date, const personnel_file::HrEmployeeData& contract,
                                const QString& federalState, std::optional<int> tenantEndHour,
                                std::optional<int> tenantStartHour, const DayPayOptions& options = {});

// The parts of `range` outside every pause, in time order.
std::vector<ZeitIntervall> ohnePausen(const ZeitIntervall& range, const std::vector<ZeitIntervall>& pauses);

} // namespace PayrollCalculator

// Walks the minutes from `from` (cut to the whole minute) up to `to`
// (excluded) in local time, as a minute-by-minute walk would, but calls
// `visit` once per run of minutes that share their local hour and date:
// with the first minute of the run and how many minutes it has.
void jeLokaleStunde(const DateTime& from, const DateTime& to,
                    const std::function<void(const DateTime& step, int minutes)>& visit);

// Whether the hour lies in the night window from `startHour` to `endHour`
// (wrapping past midnight when the start is larger; empty when equal).
bool istNachtstunde(int hour, int startHour, int endHour);

} // namespace veyl::payroll
