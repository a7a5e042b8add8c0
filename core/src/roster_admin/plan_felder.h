#pragma once

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <optional>
#include <vector>

namespace veyl::day_document {
enum class DayStatus;
}

namespace veyl::roster_admin {

// The rules that tell a roster day's plan (dispatch's part: status, hotel,
// planned times, customer, place, activity of each shift) from what the
// employee recorded (actual times, pauses, runs, waiting times, expenses,
// attachments, confirmations), on raw day maps. Dispatch reads, copies,
// moves, clears, merges and compares plans with them without touching the
// employee's entries. Pure: no store, no state, the given maps are never
// changed; a missing day is passed as none; dates count by their local
// calendar day. Values of unexpected types count as empty instead of
// failing.
namespace PlanFelder {

// The status whose stored name equals the day's "dayStatus" (as text);
// `none` for anything else and for a missing day.
day_document::DayStatus statusVon(const std::optional<VeylMap>& tag);
// The day's shifts with the older flat keys folded in (first shift: times,
// pauses, place, customer, travel; second shift: times and pauses). A day
// without a "shifts" list is read as a day document, which builds its shifts
// from the flat keys; a map that does not read as one fails (FieldTypeError).
std::vector<VeylMap> wirksameSchichten(const std::optional<VeylMap>& tag);
// The flat keys that mirror the first two shifts for older readers, with
// "shifts" itself.
VeylMap schichtFelder(const std::vector<VeylMap>& schichten);
// Filled: text not blank, yes, a number other than 0, a non-empty list or
// map, any other value; none is not.
bool belegt(const VeylValue& wert);
// Any of the shift's plan keys is filled.
bool schichtHatPlan(const VeylMap& schicht);
bool hatSchichtPlan(const std::optional<VeylMap>& tag);
// A status other than `none`, a filled day plan key, or a shift plan.
bool hatPlan(const std::optional<VeylMap>& tag);
// The shift's actual times are the standard absence times (manual entry,
// 08:00–16:00 of the date, no standby); a shift that does not read is not.
bool standardzeit(const VeylMap& schicht, const DateTime& datum);
// The shift carries something of the employee's: any filled key other than
// the plan keys and the manual-entry flag (the standard absence times do
// not count).
bool schichtHatIst(const VeylMap& schicht, const DateTime& datum);
// A filled billing key, or a shift with actual content.
bool hatIstOderAbrechnung(const VeylMap& tag, const DateTime& datum);
// The plan of the day as a new map: the eleven day plan keys ("dayStatus"
// as the recognised status's name) and "shifts" with the fifteen plan keys
// of each shift, trailing shifts without plan left out.
VeylMap planAus(const std::optional<VeylMap>& tag);
// The keys to write for setting the status, none when the day has it
// already. Entering vacation or sickness puts the standard times into an
// empty first shift, leaving them takes exactly those away; then the shift
// mirror comes with it.
std::optional<VeylMap> statusAenderung(const std::optional<VeylMap>& tag, day_document::DayStatus status,
                                       const DateTime& datum);
// The keys to write over the target day so that it takes the source day's
// plan and keeps its own actual data: plan keys replaced or cleared, shifts
// beyond the plan's dropped from the end while they hold nothing of the
// employee's.
VeylMap zusammenfuehren(const std::optional<VeylMap>& ziel, const VeylMap& quelle, const DateTime& datum);
// A copy with "dayStatus" set to the status's name.
VeylMap mitStatus(const VeylMap& tag, day_document::DayStatus status);
// The plan of a standby day: 08:00–16:30 at the home place for the EVU,
// "Dienstbeginn / -ende nach Bedarf.", without hotel; arrival, departure
// and the next hotel of the existing day stay.
VeylMap bereitschaft(const DateTime& datum, const QString& evu, const std::optional<VeylMap>& tag);
// A copy whose shifts' planned times are moved by the calendar days from
// `von` to `bis`, keeping the wall-clock time across clock changes.
VeylMap planAufDatum(const VeylMap& plan, const DateTime& von, const DateTime& bis);
// A time value (date-time or its ISO text) moved by that many calendar
// days; anything else, and 0 days, leaves it.
VeylValue verschoben(const VeylValue& wert, int tage);

} // namespace PlanFelder

} // namespace veyl::roster_admin
