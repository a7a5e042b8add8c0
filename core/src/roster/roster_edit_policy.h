#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace veyl::roster {

// How employees may edit their roster; the tenant keeps one mode for train
// drivers ("rosterEditModeDriver") and one for wagon inspectors
// ("rosterEditModeKastelor"). The stored code is the value's own name.
enum class RosterEditMode {
    // Plan data are set by dispatch only, on every day.
    locked,
    // On dispatch days plan data change only with a reason (a report to
    // dispatch); other days are free.
    withReason,
    // Employees plan their own shifts; dispatch days are locked for them.
    selfEntry,
};

QString code(RosterEditMode mode);
// Exact match of the stored code; `withReason` for anything else.
RosterEditMode parseRosterEditMode(const std::optional<QString>& stored);

// What the edit modes that apply to a user allow.
struct RosterEditPolicy {
    // The plan data of a day planned by dispatch are locked for the employee.
    bool dispoDayLocked = false;
    // The employee may plan own shifts on days dispatch has not planned.
    bool ownShiftsAllowed = true;

    // Several modes combine: any locking mode locks dispatch days, `locked`
    // forbids own shifts. No mode means `withReason`.
    static RosterEditPolicy of(const std::vector<RosterEditMode>& modes);

    // Whether the employee's plan data of the day are free to write.
    bool planFreeOn(bool isDispoDay) const { return !isDispoDay && ownShiftsAllowed; }

    bool operator==(const RosterEditPolicy&) const = default;
    QString toString() const;
};

} // namespace veyl::roster
