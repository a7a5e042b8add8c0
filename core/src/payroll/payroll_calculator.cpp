#include "payroll_calculator.h"

#include "vma_calculator.h"

#include "day_document/day_data.h"
#include "day_document/stored_reading.h"
#include "personnel_file/contract_record.h"
#include "personnel_file/tenant_record.h"

#include <QHash>

#include <algorithm>

namespace veyl::payroll {

namespace {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ShiftSpecificData;

constexpr Duration kLohnMinute = std::chrono::minutes(1);

// An end before its start lies on the next calendar day at the same clock
// time; an equal end stays (a span of length 0).
DateTime lohnEndeNachStart(const DateTime& start, const DateTime& end)
{
    return end.isBefore(start) ? day_document::amFolgetag(end) : end;
}

std::vector<ZeitIntervall> lohnPausenDerSchicht(const ShiftSpecificData& shift)
{
    std::vector<ZeitIntervall> pauses;
    if (!shift.pauseEntries.empty()) {
        for (const day_document::PauseEntry& entry : shift.pauseEntries) {
            if (!entry.startTime || !entry.endTime)
                continue;
            pauses.emplace_back(*entry.startTime, lohnEndeNachStart(*entry.startTime, *entry.endTime));
        }
        return pauses;
    }
    // The older flat form: start, end, start, end …; a last time without
    // partner and a pair that does not run forwards are left out.
    for (size_t i = 0; i + 1 < shift.pauseTimes.size(); i += 2) {
        const DateTime& begin = shift.pauseTimes[i];
        const DateTime& end = shift.pauseTimes[i + 1];
        if (end.isAfter(begin))
            pauses.emplace_back(begin, end);
    }
    return pauses;
}

// The start of the minute the instant lies in, in local time.
DateTime lohnMinutenAnfang(const DateTime& value)
{
    const qint64 into = qint64(value.second()) * 1000000 + qint64(value.millisecond()) * 1000 + value.microsecond();
    return value.subtract(Duration(into));
}

struct LohnMinuten {
    int nacht = 0;
    int sonntag = 0;
    int feiertag = 0;
    int nachtSonntag = 0;
    int nachtFeiertag = 0;
};

void lohnMinutenZaehlen(const ZeitIntervall& interval, const SurchargeWindow& window, const QString& state,
                        const IsPublicHoliday& isPublicHoliday, QHash<qint64, bool>& holidays, LohnMinuten& out)
{
    jeLokaleStunde(interval.first, interval.second, [&](const DateTime& step, int minutes) {
        const QDate date = step.date();
        auto cached = holidays.constFind(date.toJulianDay());
        if (cached == holidays.cend())
            cached = holidays.insert(date.toJulianDay(), isPublicHoliday && isPublicHoliday(date, state));
        const bool holiday = *cached;
        const bool sunday = !holiday && step.weekday() == 7;
        const bool night = istNachtstunde(step.hour(), window.surchargeStartHour, window.surchargeEndHour);
        if (night)
            out.nacht += minutes;
        if (sunday) {
            out.sonntag += minutes;
            if (night)
                out.nachtSonntag += minutes;
        }
        if (holiday) {
            out.feiertag += minutes;
            if (night)
                out.nachtFeiertag += minutes;
        }
    });
}

} // namespace

void jeLokaleStunde(const DateTime& from, const DateTime& to,
                    const std::function<void(const DateTime& step, int minutes)>& visit)
{
    const DateTime first = lohnMinutenAnfang(from);
    if (!first.isBefore(to))
        return;
    // Steps at first + k minutes while before `to`.
    const qint64 total = (to.difference(first).count() + kLohnMinute.count() - 1) / kLohnMinute.count();
    // Clock changes fall on full local hours, so the minutes of one local
    // hour share hour, date and weekday.
    for (qint64 k = 0; k < total;) {
        const DateTime step = first.add(k * kLohnMinute);
        const qint64 run = std::min<qint64>(60 - step.minute(), total - k);
        visit(step, int(run));
        k += run;
    }
}

bool istNachtstunde(int hour, int startHour, int endHour)
{
    if (startHour == endHour)
        return false;
    if (startHour > endHour)
        return hour >= startHour || hour < endHour;
    return startHour <= hour && hour < endHour;
}

namespace PayrollCalculator {

std::vector<ZeitIntervall> ohnePausen(const ZeitIntervall& range, const std::vector<ZeitIntervall>& pauses)
{
    std::vector<ZeitIntervall> pieces{range};
    for (const ZeitIntervall& pause : pauses) {
        std::vector<ZeitIntervall> next;
        for (const ZeitIntervall& piece : pieces) {
            const bool overlaps = piece.first.isBefore(pause.second) && pause.first.isBefore(piece.second);
            if (!overlaps) {
                next.push_back(piece);
                continue;
            }
            if (piece.first.isBefore(pause.first))
                next.emplace_back(piece.first, pause.first);
            if (piece.second.isAfter(pause.second))
                next.emplace_back(pause.second, piece.second);
        }
        pieces = std::move(next);
    }
    // A piece of length 0 (a shift whose end equals its start) is no interval.
    std::erase_if(pieces, [](const ZeitIntervall& piece) { return !piece.first.isBefore(piece.second); });
    return pieces;
}

DailyPayrollResult calculateDay(const DayData& day, const DayData* previousDay, const DateTime& date,
                                const personnel_file::HrEmployeeData& contract, const QString& federalState,
                                std::optional<int> tenantEndHour, std::optional<int> tenantStartHour,
                                const DayPayOptions& options)
{
    DailyPayrollResult result;
    const bool breaksPaid = options.overridePayBreakTime
                                ? *options.overridePayBreakTime
                                : personnel_file::Tenant::resolvePayBreakTime(options.tenantPayBreakTime,
                                                                              contract.payBreakTime);
    const bool ordinary = day.dayStatus == DayStatus::none;

    Duration planned{0};
    if (ordinary) {
        for (const ShiftSpecificData& shift : day.shifts) {
            const std::optional<DateTime> start = shift.startTime ? shift.startTime : shift.scheduleStartTime;
            const std::optional<DateTime> end = shift.endTime ? shift.endTime : shift.scheduleEndTime;
            if (start && end) {
                const ZeitIntervall span{*start, lohnEndeNachStart(*start, *end)};
                const std::vector<ZeitIntervall> pauses =
                    breaksPaid ? std::vector<ZeitIntervall>{} : lohnPausenDerSchicht(shift);
                for (const ZeitIntervall& piece : ohnePausen(span, pauses)) {
                    result.workedDuration += piece.second - piece.first;
                    result.intervals.push_back(piece);
                }
            }
            if (shift.scheduleStartTime && shift.scheduleEndTime)
                planned += lohnEndeNachStart(*shift.scheduleStartTime, *shift.scheduleEndTime) -
                           *shift.scheduleStartTime;
        }
    }
    result.overtimeDuration = std::max(Duration(0), result.workedDuration - planned);

    if (ordinary) {
        const SurchargeWindow window = SurchargeWindow::resolve(contract.surchargeEndHour, contract.surchargeStartHour,
                                                                tenantEndHour, tenantStartHour);
        QHash<qint64, bool> holidays;
        LohnMinuten minutes;
        for (const ZeitIntervall& interval : result.intervals)
            lohnMinutenZaehlen(interval, window, federalState, options.isPublicHoliday, holidays, minutes);
        result.nightDuration = minutes.nacht * kLohnMinute;
        result.sundayDuration = minutes.sonntag * kLohnMinute;
        result.holidayDuration = minutes.feiertag * kLohnMinute;
        result.nightOnSundayDuration = minutes.nachtSonntag * kLohnMinute;
        result.nightOnHolidayDuration = minutes.nachtFeiertag * kLohnMinute;
    }

    // Per diem, for every day status.
    const QString country = day.vmaDetails ? day.vmaDetails->country : QStringLiteral("Deutschland");
    const std::vector<day_document::VmaHotelAufenthalt> noStays;
    bool overnightAfter = VmaCalculator::overnightFromHotels(day.hotelName.text(), day.nextHotelName.text(),
                                                             day.showNextHotel);
    if (!overnightAfter)
        overnightAfter = VmaCalculator::overnightFromStays(date, noStays);
    const bool overnightBefore =
        previousDay && VmaCalculator::overnightFromHotels(previousDay->hotelName.text(),
                                                          previousDay->nextHotelName.text(), previousDay->showNextHotel)
            ? true
            : VmaCalculator::overnightFromStays(date.subtract(std::chrono::hours(24)), noStays);
    day_document::VmaDayInput input;
    input.hotelNightAfter = overnightAfter;
    input.hotelNightBefore = overnightBefore;
    input.awayFromHome = day.abwesenheitChecked;
    input.awayPreviousDay = previousDay && previousDay->abwesenheitChecked;
    input.awayNextDay = options.nextDayData && options.nextDayData->abwesenheitChecked;
    input.hoursWorked = double(std::chrono::duration_cast<std::chrono::minutes>(result.workedDuration).count()) / 60.0;
    input.breakfast = day.fruehstueckChecked;
    const std::optional<double> manual = day.vmaDetails ? std::optional<double>(day.vmaDetails->amount) : std::nullopt;
    const day_document::VmaSource source = day.vmaDetails ? day.vmaDetails->source : day_document::VmaSource::automatic;
    const std::optional<VmaRate> rate = country == QLatin1String("Deutschland")
                                            ? std::optional<VmaRate>(VmaRate{contract.perDiemLarge, contract.perDiemSmall})
                                            : std::nullopt;
    const bool eligible = contract.eligibleForPerDiem && ordinary;
    result.perDiem = VmaCalculator::calculate(country, eligible, input, manual, rate, source).netAmount;
    return result;
}

} // namespace PayrollCalculator

} // namespace veyl::payroll
