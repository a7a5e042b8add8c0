#include "roster_edit_policy.h"

#include <algorithm>

namespace veyl::roster {

QString code(RosterEditMode mode)
{
    switch (mode) {
    case RosterEditMode::locked:
        return QStringLiteral("locked");
    case RosterEditMode::withReason:
        return QStringLiteral("withReason");
    case RosterEditMode::selfEntry:
        return QStringLiteral("selfEntry");
    }
    return {};
}

RosterEditMode parseRosterEditMode(const std::optional<QString>& stored)
{
    if (stored) {
        for (RosterEditMode m : {RosterEditMode::locked, RosterEditMode::withReason, RosterEditMode::selfEntry}) {
            if (code(m) == *stored)
                return m;
        }
    }
    return RosterEditMode::withReason;
}

RosterEditPolicy RosterEditPolicy::of(const std::vector<RosterEditMode>& modes)
{
    std::vector<RosterEditMode> set = modes;
    if (set.empty())
        set.push_back(RosterEditMode::withReason);
    auto holds = [&](RosterEditMode m) { return std::find(set.begin(), set.end(), m) != set.end(); };
    return RosterEditPolicy{holds(RosterEditMode::locked) || holds(RosterEditMode::selfEntry),
                            !holds(RosterEditMode::locked)};
}

QString RosterEditPolicy::toString() const
{
    auto flag = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("RosterEditPolicy(dispoDayLocked: ") + flag(dispoDayLocked)
        + QStringLiteral(", ownShiftsAllowed: ") + flag(ownShiftsAllowed) + u')';
}

} // namespace veyl::roster
