#pragma once

#include "working_time/working_time_limits.h"

#include <QCoroTask>

namespace veyl {
class VeylSessionSource;
class VeylStore;
} // namespace veyl

namespace veyl::roster {

// Writes the tenant's working-time limits into its document
// ("tenants/<tenant>"). Only the owner or an admin of the session's tenant
// changes them; every refusal (WorkingTimeLimitsRejected) comes before
// anything is written. A statutory value is never stored: its key is
// removed instead.
class WorkingTimeLimitsRepository {
public:
    WorkingTimeLimitsRepository(VeylStore& store, const VeylSessionSource& sessions)
        : m_store(store), m_sessions(sessions)
    {
    }

    // The stored limits with this one value; `outOfRange` off the limit's
    // grid, `inconsistent` when it does not fit the stored partner.
    [[nodiscard]] QCoro::Task<working_time::WorkingTimeLimits> set(working_time::WorkingTimeLimit limit,
                                                                   Duration value);
    // The stored limits with this one back at its statutory value, and its
    // partner too when the pair would no longer fit.
    [[nodiscard]] QCoro::Task<working_time::WorkingTimeLimits> reset(working_time::WorkingTimeLimit limit);

private:
    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
};

} // namespace veyl::roster
