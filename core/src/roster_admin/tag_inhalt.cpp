#include "tag_inhalt.h"

#include "day_document/shift_data.h"

namespace veyl::roster_admin::TagInhalt {

namespace {

bool belegt(const QString& text)
{
    return !text.trimmed().isEmpty();
}

bool belegt(const std::optional<QString>& text)
{
    return text && belegt(*text);
}

} // namespace

bool hatPlanInhalt(const day_document::ShiftSpecificData& shift)
{
    if (shift.isCancelled || shift.scheduleStartTime || shift.scheduleEndTime || shift.serviceType)
        return true;
    return belegt(shift.evuCustomer) || belegt(shift.locationDs100) || belegt(shift.dienstbeginnOrt)
           || belegt(shift.dienstendeOrt) || belegt(shift.clientName.text()) || belegt(shift.clientPhone.text())
           || belegt(shift.activity.text()) || belegt(shift.locationName.text()) || belegt(shift.contactName.text())
           || belegt(shift.contactPhone.text()) || belegt(shift.remarks.text());
}

} // namespace veyl::roster_admin::TagInhalt
