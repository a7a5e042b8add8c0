#include "tagesstatus.h"

#include "day_document/day_data.h"

namespace veyl::roster::Tagesstatus {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ShiftSpecificData;

namespace {

DateTime at(const QDate& date, int hour)
{
    return DateTime::local(date.year(), date.month(), date.day(), hour);
}

bool isAbsence(DayStatus status)
{
    return status == DayStatus::urlaub || status == DayStatus::krank;
}

bool hatInhalt(const ShiftSpecificData& shift, const QDate& date)
{
    if ((shift.startTime || shift.endTime) && !istUrlaubKrankStandardzeit(shift, date))
        return true;
    if (shift.scheduleStartTime || shift.scheduleEndTime || !shift.trainRuns.empty() || shift.travelBefore
        || shift.travelAfter)
        return true;
    for (const auto* text : {&shift.clientName, &shift.activity, &shift.locationName, &shift.remarks,
                             &shift.employeeRemarks}) {
        if (!text->text().trimmed().isEmpty())
            return true;
    }
    return false;
}

} // namespace

bool setzen(DayData& day, DayStatus status, const QDate& date)
{
    const DayStatus old = day.dayStatus;
    day.dayStatus = status;
    if (isAbsence(status))
        return standardzeitSetzen(day, date);
    if (isAbsence(old))
        return standardzeitEntfernen(day, date);
    return false;
}

bool standardzeitSetzen(DayData& day, const QDate& date)
{
    if (day.shifts.empty())
        return false;
    ShiftSpecificData& first = day.shifts.front();
    if (first.startTime || first.endTime)
        return false;
    first.startTime = at(date, 8);
    first.endTime = at(date, 16);
    first.isManualEntryMode = true;
    day.updateLegacyFieldsFromShifts();
    return true;
}

bool standardzeitEntfernen(DayData& day, const QDate& date)
{
    if (day.shifts.empty() || !istUrlaubKrankStandardzeit(day.shifts.front(), date))
        return false;
    ShiftSpecificData& first = day.shifts.front();
    first.startTime.reset();
    first.endTime.reset();
    first.isManualEntryMode = false;
    day.updateLegacyFieldsFromShifts();
    return true;
}

bool istUrlaubKrankStandardzeit(const ShiftSpecificData& shift, const QDate& date)
{
    if (!shift.isManualEntryMode || !shift.startTime || !shift.endTime)
        return false;
    if ((shift.remarks.text() + u' ' + shift.employeeRemarks.text()).toLower().contains(u"bereitschaft"))
        return false;
    return shift.startTime->isAtSameMomentAs(at(date, 8)) && shift.endTime->isAtSameMomentAs(at(date, 16));
}

bool hatSchichten(const DayData& day, const QDate& date)
{
    for (const ShiftSpecificData& shift : day.shifts) {
        if (hatInhalt(shift, date))
            return true;
    }
    return false;
}

} // namespace veyl::roster::Tagesstatus
