#pragma once

#include "staff/assignment_findings.h"
#include "staff/assignment_qualifications.h"
#include "time/date_time.h"

#include <QString>

namespace veyl {
class VeylLocalizations;
}

namespace veyl::personal_kern {

// The texts of the assignment check's hints in the reader's language.

// The date in the language's short numeric year-month-day form.
QString qualiDatum(const DateTime& date, const VeylLocalizations& texts);
// The name of a deadline; a document deadline is named by its label.
QString qualiFristName(const staff::StaffDeadline& deadline, const VeylLocalizations& texts);
QString qualiRolleName(staff::EinsatzRolle rolle, const VeylLocalizations& texts);
// The text of one hint for an assignment on `day`.
QString qualiHinweisText(const staff::AssignmentHint& hint, const VeylLocalizations& texts, const DateTime& day);
// Role name and hint text joined.
QString qualiRollenText(const staff::AssignmentHint& hint, staff::EinsatzRolle rolle, const DateTime& day,
                        const VeylLocalizations& texts);

} // namespace veyl::personal_kern
