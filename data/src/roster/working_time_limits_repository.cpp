#include "roster/working_time_limits_repository.h"

#include "roster/roster_settings_repository.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "store/veyl_store.h"

#include "value/veyl_value.h"

#include <vector>

namespace veyl::roster {

using working_time::WorkingTimeLimit;
using working_time::WorkingTimeLimits;
using working_time::WorkingTimeLimitsRejection;

namespace {

VeylSession limitsEditor(const VeylSessionSource& sessions)
{
    const VeylSession session = sessions.requireSession();
    if (!session.hasAnyRole({VeylRole::owner, VeylRole::admin}))
        throw WorkingTimeLimitsRejected(WorkingTimeLimitsRejection::role);
    return session;
}

bool isBreakLevel(WorkingTimeLimit limit)
{
    return working_time::partner(limit).has_value();
}

// The limit's own key, or all four keys of the two break levels, each with
// its whole minutes or removed when statutory.
VeylMap limitFields(WorkingTimeLimit changed, const WorkingTimeLimits& limits)
{
    std::vector<WorkingTimeLimit> written;
    if (isBreakLevel(changed))
        written = {WorkingTimeLimit::firstBreakAfter, WorkingTimeLimit::firstBreak,
                   WorkingTimeLimit::secondBreakAfter, WorkingTimeLimit::secondBreak};
    else
        written = {changed};
    VeylMap fields;
    for (WorkingTimeLimit limit : written) {
        const QString key = WorkingTimeLimitsCodec::fieldOf(limit);
        if (limits.isStatutory(limit))
            fields.insert(key, VeylDelete{});
        else
            fields.insert(key, qint64(std::chrono::duration_cast<std::chrono::minutes>(limits[limit]).count()));
    }
    return fields;
}

QCoro::Task<WorkingTimeLimits> storedLimits(VeylStore* store, VeylSession session)
{
    const QString tenantId = session.tenant().value();
    const std::optional<VeylDocument> tenant = co_await store->read(collections::tenants, tenantId, session);
    const VeylMap fields = tenant ? tenant->data() : VeylMap();
    WorkingTimeLimits limits = WorkingTimeLimitsCodec::read(fields);
    co_return limits;
}

} // namespace

QCoro::Task<WorkingTimeLimits> WorkingTimeLimitsRepository::set(WorkingTimeLimit limit, Duration value)
{
    VeylStore* store = &m_store;
    const VeylSession session = limitsEditor(m_sessions);
    if (!working_time::allows(limit, value))
        throw WorkingTimeLimitsRejected(WorkingTimeLimitsRejection::outOfRange);
    const WorkingTimeLimits stored = co_await storedLimits(store, session);
    if (!stored.fits(limit, value))
        throw WorkingTimeLimitsRejected(WorkingTimeLimitsRejection::inconsistent);
    WorkingTimeLimits changed = stored.withValue(limit, value);
    VeylMap fields = limitFields(limit, changed);
    const QString tenantId = session.tenant().value();
    co_await store->write(collections::tenants, tenantId, std::move(fields), session);
    co_return changed;
}

QCoro::Task<WorkingTimeLimits> WorkingTimeLimitsRepository::reset(WorkingTimeLimit limit)
{
    VeylStore* store = &m_store;
    const VeylSession session = limitsEditor(m_sessions);
    const WorkingTimeLimits stored = co_await storedLimits(store, session);
    WorkingTimeLimits changed = stored.resetting(limit);
    VeylMap fields = limitFields(limit, changed);
    const QString tenantId = session.tenant().value();
    co_await store->write(collections::tenants, tenantId, std::move(fields), session);
    co_return changed;
}

} // namespace veyl::roster
