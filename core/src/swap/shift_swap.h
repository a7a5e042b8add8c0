#pragma once

#include "errors/errors.h"
#include "time/date_time.h"
#include "working_time/time_span.h"

#include <QString>

#include <optional>

namespace veyl::swap {

// The local date of a day key of exactly eight digits (yyyyMMdd); none for any
// other text and for a key that names no real day (30 February).
std::optional<DateTime> shiftSwapDayOf(const QString& dayKey);

// Names and labels are trimmed and cut to this many characters.
inline constexpr int kShiftSwapNameLimit = 80;
// Reasons are trimmed and cut to this many characters.
inline constexpr int kShiftSwapReasonLimit = 200;

// A cleaned name; empty for none or blank text.
QString shiftSwapName(const std::optional<QString>& text);
// A cleaned reason; none for none or blank text.
std::optional<QString> shiftSwapReason(const std::optional<QString>& text);

// One shift of a roster day. Times are minutes after midnight.
struct ShiftSwapShift {
    QString dayKey;
    // Position of the shift in the day's shift list, 0–9.
    int shiftIndex = 0;
    int startMinuteOfDay = 0;
    int endMinuteOfDay = 0;
    std::optional<QString> label;

    // A shift from entered times: the minutes are the times of day of the two
    // instants (their dates are ignored, so 22:00–06:00 is a valid shift);
    // none unless both are given and the result is valid.
    static std::optional<ShiftSwapShift> fromTimes(const QString& dayKey, int shiftIndex,
                                                   const std::optional<DateTime>& start,
                                                   const std::optional<DateTime>& end,
                                                   const std::optional<QString>& label = std::nullopt);

    std::optional<DateTime> day() const { return shiftSwapDayOf(dayKey); }
    bool isValid() const;
    QString startClock() const;
    QString endClock() const;
    // The same day, index and times; the label does not matter.
    bool sameSlot(const ShiftSwapShift& other) const;

    bool operator==(const ShiftSwapShift&) const = default;
    QString toString() const;
};

std::size_t qHash(const ShiftSwapShift& shift, std::size_t seed = 0);

// Swaps happen only inside one group; the codes are those of the user roles.
enum class ShiftSwapGroup { trainDriver, kastelor };

QString code(ShiftSwapGroup group);
QString name(ShiftSwapGroup group);
std::optional<ShiftSwapGroup> shiftSwapGroupFromCode(const std::optional<QString>& stored);

// Stored under its own name.
enum class ShiftSwapStatus { open, taken, approved, rejected, withdrawn };

QString code(ShiftSwapStatus status);
std::optional<ShiftSwapStatus> shiftSwapStatusFromCode(const std::optional<QString>& stored);

// The phase the board shows: the status, or `expired` for an open or taken
// offer whose day is over.
enum class ShiftSwapPhase { open, taken, approved, rejected, withdrawn, expired };

QString name(ShiftSwapPhase phase);

// Why a swap action is refused. A locked day concerned is no problem of this
// kind but a `RosterDayLocked` refusal.
enum class ShiftSwapProblem {
    notInGroup,
    pastDay,
    duplicate,
    gone,
    ownOffer,
    notPending,
    invalidShift,
    reasonMissing,
    shiftChanged,
    swapChanged,
    rosterUnreadable,
};

QString name(ShiftSwapProblem problem);

// Refusal of a swap action, with the reason the screens show.
class ShiftSwapRefused : public StateError {
public:
    explicit ShiftSwapRefused(ShiftSwapProblem problem);
    ShiftSwapProblem problem() const { return m_problem; }
    // "ShiftSwapRefused(pastDay)".
    QString toString() const;

private:
    ShiftSwapProblem m_problem;
};

using working_time::ShiftSpanProblem;

// The part of a swap every member of the group may read.
struct ShiftSwapOffer {
    QString id;
    ShiftSwapGroup group = ShiftSwapGroup::trainDriver;
    QString dayKey;
    int startMinuteOfDay = 0;
    int endMinuteOfDay = 0;
    ShiftSwapStatus status = ShiftSwapStatus::open;
    // After this instant the record may be removed.
    std::optional<DateTime> deleteAfter;

    // The offer's day sorts before the given day.
    bool isPastOn(const DateTime& day) const;
    ShiftSwapPhase phaseOn(const DateTime& day) const;

    // Over id, group, day key, minutes and status.
    bool operator==(const ShiftSwapOffer& other) const;
    QString toString() const;
};

std::size_t qHash(const ShiftSwapOffer& offer, std::size_t seed = 0);

// The part of a swap only the persons concerned and dispatch read.
struct ShiftSwapDetails {
    QString id;
    QString offererId;
    QString offererName;
    int shiftIndex = 0;
    std::optional<QString> shiftLabel;
    // Absent when empty.
    std::optional<QString> takerId;
    std::optional<QString> takerName;
    std::optional<DateTime> takenAt;
    // The shift the taker gives back, if any.
    std::optional<ShiftSwapShift> counter;
    std::optional<QString> decidedBy;
    std::optional<DateTime> decidedAt;
    std::optional<QString> rejectionReason;

    bool isTaken() const { return takerId && !takerId->isEmpty(); }

    // Over id, offerer, shift index, taker, counter-shift, decider and reason.
    bool operator==(const ShiftSwapDetails& other) const;
    QString toString() const;
};

std::size_t qHash(const ShiftSwapDetails& details, std::size_t seed = 0);

// An offer and its details.
struct ShiftSwap {
    ShiftSwapOffer offer;
    ShiftSwapDetails details;

    // The offered shift.
    ShiftSwapShift shift() const;
    ShiftSwapPhase phaseOn(const DateTime& day) const { return offer.phaseOn(day); }
    bool mayApproveOn(const DateTime& day) const;
    bool mayReject() const;
    bool mayWithdraw(const QString& userId) const;
    bool mayReleaseTake(const QString& userId) const;
    // The same offer, taker and counter-shift slot: what an approval checks
    // to be sure the dispatcher decides on the deal they saw.
    bool sameDealAs(const ShiftSwap& other) const;

    bool operator==(const ShiftSwap&) const = default;
    QString toString() const;
};

} // namespace veyl::swap
