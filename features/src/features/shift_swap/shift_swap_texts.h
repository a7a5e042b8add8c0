#pragma once

#include "swap/shift_swap.h"
#include "time/date_time.h"
#include "tokens/veyl_tokens.h"

#include <QString>

#include <QCoroTask>

#include <exception>
#include <memory>
#include <optional>

namespace veyl {
class VeylLocalizations;
struct VeylColors;
} // namespace veyl

namespace veyl::swap {
class ShiftSwapRepository;
}

namespace veyl::shift_swap {

// One debug line of the shift swap: "Schichttausch: " and the text
// (category "veyl.shiftSwap").
void shiftSwapLog(const QString& line);

// A swap repository over the registered store and session source; null when
// either is not registered. Every call builds a new repository.
std::unique_ptr<swap::ShiftSwapRepository> shiftSwapRepositoryFromDi();

// The name stored with the user's offer or take: the given display name
// trimmed when not blank, else the user's entry in the colleague directory
// (read over the repository's store and session), else empty. A failed read
// gives empty and a debug line: a name never blocks a swap. The repository
// must outlive the task.
[[nodiscard]] QCoro::Task<QString> shiftSwapOwnName(swap::ShiftSwapRepository* repository, QString displayName);

// How the shift swap's values and failures read, in the catalogue's language
// and locale. No state.
namespace ShiftSwapTexts {

// The title, a blank and the reason; logs "Schichttausch: <title> (<error>)".
QString failure(const QString& title, const VeylLocalizations& texts, std::exception_ptr error);
// The cause of a failure as the user reads it: a refusal of the swap, a
// locked or unremovable roster day, else the kind of store failure. Never
// fails.
QString reason(const VeylLocalizations& texts, std::exception_ptr error);
QString problem(const VeylLocalizations& texts, swap::ShiftSwapProblem problem);
// "<day> · 06:00–14:00".
QString slot(const VeylLocalizations& texts, const QString& dayKey, int startMinute, int endMinute);
QString shiftSlot(const VeylLocalizations& texts, const swap::ShiftSwapShift& shift);
QString offerSlot(const VeylLocalizations& texts, const swap::ShiftSwapOffer& offer);
// The day with abbreviated weekday, day, abbreviated month and year in the
// catalogue's locale ("Mi., 18. März 2026"); a key that names no real day is
// shown as it is.
QString day(const VeylLocalizations& texts, const QString& dayKey);
// Local numeric date and 24-hour time ("18.3.2026, 14:05").
QString dateTime(const VeylLocalizations& texts, const DateTime& time);
// Local numeric date ("18.3.2026").
QString numericDate(const VeylLocalizations& texts, const DateTime& date);
QString group(const VeylLocalizations& texts, swap::ShiftSwapGroup group);
// The colour role of a phase; none for withdrawn and expired (neutral pill).
std::optional<VeylColorRole> tone(const VeylColors& colors, swap::ShiftSwapPhase phase);
QString phase(const VeylLocalizations& texts, swap::ShiftSwapPhase phase);

} // namespace ShiftSwapTexts

} // namespace veyl::shift_swap
