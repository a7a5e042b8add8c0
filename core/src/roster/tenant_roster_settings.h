#pragma once

#include "roster/roster_edit_policy.h"
#include "working_time/working_time_limits.h"

#include "errors/errors.h"

#include <QString>

#include <optional>

namespace veyl::roster {

// How payroll counts overtime; stored under the value's own name.
enum class OvertimeBasis { plannedBeyondMinimum, actualBeyondPlanned };

QString code(OvertimeBasis basis);
// Exact match of the stored code; none for any other or an absent text.
std::optional<OvertimeBasis> parseOvertimeBasis(const std::optional<QString>& stored);

// How the tenant pays working time. Every field is absent while the tenant
// has not set it.
struct WorkTimePolicy {
    std::optional<bool> payBreakTime;
    // Hours paid per shift at least; never negative.
    std::optional<double> minimumShiftHours;
    std::optional<OvertimeBasis> overtimeBasis;
    std::optional<bool> plannedTimeCountsWithoutActual;

    bool operator==(const WorkTimePolicy&) const = default;
};

// The roster settings of a tenant as the roster features read them from the
// tenant document. The default is what a tenant without a document has.
struct TenantRosterSettings {
    bool knowledgeVisibleToManagement = false;
    working_time::WorkingTimeLimits workingTimeLimits;
    RosterEditMode kastelorEditMode = RosterEditMode::withReason;
    RosterEditMode driverEditMode = RosterEditMode::withReason;
    WorkTimePolicy workTimePolicy;
    QString accountingContactName;
    QString accountingContactPhone;
    QString accountingEmail;

    // The driver mode applies to drivers, the Kastelor mode to Kastelor
    // employees and to everybody who is not a driver; a user in both groups
    // gets both modes combined.
    RosterEditPolicy editPolicyFor(bool isDriver, bool isKastelor) const;
    // Breaks count as paid unless the tenant said otherwise.
    bool paysBreakTime() const { return workTimePolicy.payBreakTime.value_or(true); }

    bool operator==(const TenantRosterSettings&) const = default;
};

// Refusal of a change of the tenant's working-time limits.
class WorkingTimeLimitsRejected : public StateError {
public:
    explicit WorkingTimeLimitsRejected(working_time::WorkingTimeLimitsRejection reason);
    working_time::WorkingTimeLimitsRejection reason() const { return m_reason; }
    QString toString() const;

private:
    working_time::WorkingTimeLimitsRejection m_reason;
};

} // namespace veyl::roster
