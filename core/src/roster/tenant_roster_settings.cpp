#include "roster/tenant_roster_settings.h"

#include <vector>

namespace veyl::roster {

QString code(OvertimeBasis basis)
{
    switch (basis) {
    case OvertimeBasis::plannedBeyondMinimum:
        return QStringLiteral("plannedBeyondMinimum");
    case OvertimeBasis::actualBeyondPlanned:
        return QStringLiteral("actualBeyondPlanned");
    }
    return {};
}

std::optional<OvertimeBasis> parseOvertimeBasis(const std::optional<QString>& stored)
{
    if (!stored)
        return std::nullopt;
    for (OvertimeBasis basis : {OvertimeBasis::plannedBeyondMinimum, OvertimeBasis::actualBeyondPlanned})
        if (*stored == code(basis))
            return basis;
    return std::nullopt;
}

RosterEditPolicy TenantRosterSettings::editPolicyFor(bool isDriver, bool isKastelor) const
{
    std::vector<RosterEditMode> modes;
    if (isDriver)
        modes.push_back(driverEditMode);
    if (isKastelor || !isDriver)
        modes.push_back(kastelorEditMode);
    return RosterEditPolicy::of(modes);
}

WorkingTimeLimitsRejected::WorkingTimeLimitsRejected(working_time::WorkingTimeLimitsRejection reason)
    : StateError(QStringLiteral("WorkingTimeLimitsRejected(") + working_time::name(reason) + u')'), m_reason(reason)
{
}

QString WorkingTimeLimitsRejected::toString() const
{
    return QStringLiteral("WorkingTimeLimitsRejected(") + working_time::name(m_reason) + u')';
}

} // namespace veyl::roster
