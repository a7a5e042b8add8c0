#pragma once

#include <QDate>

namespace veyl::day_document {
class DayData;
struct ShiftSpecificData;
enum class DayStatus;
} // namespace veyl::day_document

namespace veyl::roster {

// The day status and the standard absence times (08:00 to 16:00 of the day,
// manual entry) that vacation and sickness put into an empty first shift.
// No state: the employee's roster and the roster administration share them.
// Only the first shift is ever touched, planned times never.
namespace Tagesstatus {

// Sets the status; entering vacation or sickness fills the standard times,
// leaving both takes exactly them away again. True when the first shift's
// times changed.
bool setzen(day_document::DayData& day, day_document::DayStatus status, const QDate& date);
// Into an existing first shift without actual times; creates no shift.
bool standardzeitSetzen(day_document::DayData& day, const QDate& date);
// Only when the first shift holds exactly the standard times.
bool standardzeitEntfernen(day_document::DayData& day, const QDate& date);
// Manual entry, 08:00 and 16:00 of the date to the microsecond, and no
// standby remark.
bool istUrlaubKrankStandardzeit(const day_document::ShiftSpecificData& shift, const QDate& date);
// Any shift with real content: times other than the standard absence
// times, a plan, runs, travel, or one of the texts.
bool hatSchichten(const day_document::DayData& day, const QDate& date);

} // namespace Tagesstatus

} // namespace veyl::roster
